// The About window: picture, version, date, credits and the home-page link.
#pragma once

#include <functional>
#include <string>

#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"

namespace orvalink {

class TAboutF : public winui::Dialog {
public:
    static constexpr const char* kHomePage = "https://orvalink.example/";
    enum : int { kPictureId = 101, kVersionId, kDateId, kCreditsId, kHomePageId };

    // openUrl opens an address in the default browser (the shell in the program).
    explicit TAboutF(std::function<void(const std::string&)> openUrl) : openUrl_(std::move(openUrl)) {}

    bool HasPicture() const { return static_cast<bool>(picture_); }
    std::string LabelText(int id) const;

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    std::function<void(const std::string&)> openUrl_;
    winui::Label pictureBox_, version_, date_, credits_, homePage_;
    winui::Bitmap picture_;
    winui::Font linkFont_;
};

}  // namespace orvalink
