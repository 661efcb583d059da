// The main window's tool bar (ToolBar1): weather reports by ICAO code, the
// ICAO codes browser, the world clock, the notification options and the
// column widths, each a small picture drawn here, with its hint; one Tab stop
// whose buttons the arrows walk. While data are processed the whole bar is
// off; while a network activity or a weather download runs the weather button
// is off too, as the menu item it stands for.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "winui/ImageList.h"
#include "winui/ToolBar.h"

namespace orvalink {

class TMainToolBar {
public:
    enum : int { kToolBar1Id = 1201, kMetarBtn, kIcaoBtn, kClockBtn, kNotifyBtn, kOptColBtn };
    static constexpr int kHeight = 26;

    // What the buttons run; the main window's menu commands.
    struct Commands {
        std::function<void()> metar, icaoCodes, worldClock, optimizeColumns;
    };

    bool Create(HWND parent, Commands commands);
    // Width of the shown buttons, for the main window's layout.
    int Width() const { return bar_.ButtonsWidth(); }
    void SetBounds(int x, int y, int width, int height) { bar_.SetBounds(x, y, width, height); }

    // The notification options: the button shows once it has something to
    // run, and goes again with an empty handler.
    void SetNotifyHandler(std::function<void()> handler);
    // BeginDataProcessing (true) and EndDataProcessing (false).
    void SetDataProcessing(bool processing);
    // False while a network activity or a weather download runs.
    void SetNetworkIdle(bool idle);

    winui::ToolBar& ToolBar1() { return bar_; }
    const winui::ToolBar& ToolBar1() const { return bar_; }

private:
    void Run(int command);
    void ApplyStates();

    winui::ToolBar bar_;
    winui::ImageList images_;
    Commands commands_;
    std::function<void()> notify_;
    bool processing_ = false;
    bool idle_ = true;
};

}  // namespace orvalink
