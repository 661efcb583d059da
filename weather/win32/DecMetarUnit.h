// The map's decoded-report pop-up (TDecMetarF): a small grey window with
// the decoded lines of one station in maroon, sized to its text and placed
// beside the clicked point, away from the nearer screen edges. A click on
// it or any key closes it.
#pragma once

#include <string>
#include <vector>

#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"

namespace orvalink {

class TDecMetarF : public winui::Dialog {
public:
    enum : int { kLabel1Id = 301 };
    // station: the caption's code; lines: the decoded report; (x, y): the
    // screen point it opens from.
    TDecMetarF(const std::string& station, const std::vector<std::string>& lines, int x, int y, bool openLeft,
               bool openUp);
    std::string LabelText() const { return text_; }

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void Place();

    std::string caption_, text_;
    int x_, y_;
    bool openLeft_, openUp_;
    winui::Label label1_;
    winui::Font font_;
    winui::Brush background_;
};

}  // namespace orvalink
