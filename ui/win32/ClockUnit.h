// "World Clock": up to six views stacked one under another (UTC, the
// computer's local time, three airports of the user's choice and the airport
// of the main window's airport edit), each with its time, date and zone,
// ticking once a second while the window is shown. The View menu switches
// views on and off; the "Change" buttons pick another user airport. Created
// when first shown and kept; shown without being modal.
#pragma once

#include <array>
#include <string>

#include "base/Clock.h"
#include "base/Help.h"
#include "base/InputQuery.h"
#include "base/Prompt.h"
#include "data/Settings.h"
#include "ui/WorldClock.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"
#include "winui/Menu.h"
#include "winui/Timer.h"

namespace orvalink {

struct ClockWindowParts {
    TSettings& settings;
    const IClock& clock;
    IInputQuery& input;
    IPrompt& prompt;
    IHelp& help;
};

class TClockF : public winui::Dialog {
public:
    // View menu items by view (tag 1-6), the help item, and the controls of
    // view v at kViewIdBase + 10 v.
    enum : int { kViewCmd = 2500, kHelp1Cmd = 2510, kViewIdBase = 2400 };
    enum : int { kGroupBox = 0, kTimeLbl, kDateLbl, kZoneLbl, kChangeBtn };
    static constexpr int ControlId(int view, int part) { return kViewIdBase + 10 * view + part; }

    explicit TClockF(ClockWindowParts parts) : parts_(std::move(parts)), model_(parts_.settings) {}

    // Creates the window hidden, unless it exists.
    bool CreateHidden(HWND owner);
    // The menu item and the tool button: the airport of the airport edit,
    // then the window is shown.
    void WorldClock1Click(const std::string& airportEdit);
    // The airport edit changed: a four-character code replaces the current
    // airport while the window is on show.
    void AirportEChange(const std::string& airportEdit);
    bool IsVisible() const;
    void Hide();

    // The handlers.
    void FormShow();
    void UpdateClockTimes();
    void UTCtime1Click(int tag);
    void Button1Click(int tag);

    // What tests read back.
    const TWorldClock& Model() const { return model_; }
    std::string ViewText(int view, int part) const;
    bool ViewVisible(int view) const;
    int ViewTop(int view) const;
    winui::Menu ViewMenu() const { return viewMenu_; }
    bool TimerRunning() const { return timer1_.Running(); }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool OnClose() override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    struct View {
        winui::GroupBox box;
        winui::Label time, date, zone;
        winui::Button change;
    };
    void ArrangeClockViews();
    void ShowClockZones();
    void SetTexts(int view, const TClockViewTexts& texts);
    void ShowHelp();

    ClockWindowParts parts_;
    TWorldClock model_;
    std::array<View, kClockViewCount> views_;
    winui::Menu viewMenu_;
    winui::Font timeFont_;
    winui::Timer timer1_{1000};
    int minHeight_ = 0;
};

}  // namespace orvalink
