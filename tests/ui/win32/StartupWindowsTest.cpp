#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/win32/AboutUnit.h"
#include "ui/win32/SplashUnit.h"
#include "ui/win32/WelUnit.h"

namespace orvalink {
namespace {

TEST(TSplashF, ShowsCaptionDateAndProgress) {
    TSplashF splash;
    ASSERT_TRUE(splash.CreateAndShow());
    EXPECT_EQ(splash.Caption(), "OL");
    EXPECT_EQ(splash.Progress(), "");
    EXPECT_EQ(splash.DateLabel(), "December 2003");
    RECT rect{};
    GetWindowRect(splash.Handle(), &rect);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 174);
    splash.SetProgress(" Reading ICAO codes...");
    EXPECT_EQ(splash.Progress(), " Reading ICAO codes...");
}

TEST(TAboutF, PictureLabelsAndClicks) {
    std::vector<std::string> opened;
    TAboutF about([&](const std::string& url) { opened.push_back(url); });
    ASSERT_TRUE(about.CreateModeless(nullptr));
    EXPECT_EQ(about.Caption(), "About Orvalink");
    EXPECT_TRUE(about.HasPicture());
    EXPECT_EQ(about.LabelText(TAboutF::kVersionId), "Orvalink 2.02");
    EXPECT_EQ(about.LabelText(TAboutF::kDateId), "December 2003");

    // The home-page label opens its own text and keeps the window open.
    SendMessageA(about.Handle(), WM_COMMAND, MAKEWPARAM(TAboutF::kHomePageId, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(about.Handle(), TAboutF::kHomePageId)));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], about.LabelText(TAboutF::kHomePageId));
    EXPECT_FALSE(about.Ended());
    // Any other label closes it.
    SendMessageA(about.Handle(), WM_COMMAND, MAKEWPARAM(TAboutF::kDateId, STN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(about.Handle(), TAboutF::kDateId)));
    EXPECT_TRUE(about.Ended());
}

TEST(TWelF, CaptionSizeAndDontShowAgain) {
    TWelF welcome;
    ASSERT_TRUE(welcome.CreateModeless(nullptr));
    EXPECT_EQ(welcome.Caption(), "Welcome to Orvalink 2.02");
    RECT client{};
    GetClientRect(welcome.Handle(), &client);
    EXPECT_EQ(client.right, 540);
    EXPECT_EQ(client.bottom, 500);
    CheckDlgButton(welcome.Handle(), TWelF::kCheckBox1Id, BST_CHECKED);
    // Closing through OK while the modal loop runs.
    PostMessageA(welcome.Handle(), WM_COMMAND, TWelF::kOkId, 0);
    EXPECT_EQ(welcome.RunModal(nullptr), IDOK);
    EXPECT_TRUE(welcome.DontShowAgain());
}

}  // namespace
}  // namespace orvalink
