// The About window: picture, version, date, credits and the home-page link.
#pragma once

#include <functional>
#include <string>

#include "winui/Window.h"

namespace orvalink {

class TAboutF : public winui::Window {
public:
    static constexpr const char* kHomePage = "https://orvalink.example/";
    enum : int { kPictureId = 101, kVersionId, kDateId, kCreditsId, kHomePageId };

    // openUrl opens an address in the default browser (the shell in the program).
    explicit TAboutF(std::function<void(const std::string&)> openUrl) : openUrl_(std::move(openUrl)) {}

    bool CreateWindowFor(HWND owner);
    // Shows the window modally; returns when it was closed.
    void ShowModal(HWND owner);
    bool Closed() const { return closed_; }
    bool HasPicture() const { return picture_ != nullptr; }
    std::string LabelText(int id) const;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Close();
    std::function<void(const std::string&)> openUrl_;
    HBITMAP picture_ = nullptr;
    HFONT linkFont_ = nullptr;
    bool closed_ = false;
};

}  // namespace orvalink
