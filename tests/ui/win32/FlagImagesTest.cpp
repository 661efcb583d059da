// The flag image list from the program's resources: the shipped reference
// data fit it, and the flags show on the country buttons, in the flight
// details and in the buttons dialog with their real colours.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>

// The main window first: its data headers settle two names that the
// settings header would otherwise hide.
#include "ui/win32/MainUnit.h"

#include "data/AuxiliaryUnit.h"
#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/win32/MainTestSupport.h"
#include "ui/win32/ButtonsUnit.h"
#include "ui/win32/FDetailsUnit.h"
#include "ui/win32/FlagImages.h"

namespace orvalink {
namespace {

// Italy's flag: green, white and red from left to right.
bool Green(COLORREF c) { return GetGValue(c) > GetRValue(c) + 60 && GetGValue(c) > GetBValue(c) + 30; }
bool White(COLORREF c) { return GetRValue(c) > 220 && GetGValue(c) > 220 && GetBValue(c) > 220; }
bool Red(COLORREF c) { return GetRValue(c) > GetGValue(c) + 100 && GetRValue(c) > GetBValue(c) + 100; }

// Pixels of a bitmap, read through a memory device context.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

void ExpectItalianFlag(const std::function<COLORREF(int, int)>& pixel, int left, int top, int scale) {
    const int y = top + 5 * scale;
    EXPECT_TRUE(Green(pixel(left + 2 * scale, y))) << std::hex << pixel(left + 2 * scale, y);
    EXPECT_TRUE(White(pixel(left + 8 * scale, y))) << std::hex << pixel(left + 8 * scale, y);
    EXPECT_TRUE(Red(pixel(left + 13 * scale, y))) << std::hex << pixel(left + 13 * scale, y);
}

class FlagImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = maintest::RunFolder("flags", "[DisplayParameters]\r\nShow welcome screen=0\r\n"
                                              "[OtherParameters]\r\nVersion=202\r\n");
    }
    int ItalyImage() const { return CountryFlagIndex(FindInList(CountryNames, "Italy")); }
    std::string folder;
    testsupport::ScriptedPrompt prompt;
    testsupport::FakeHelp help;
};

TEST_F(FlagImagesTest, TheShippedReferenceDataFitTheList) {
    const TFlagImages& flags = FlagImages();
    ASSERT_GT(flags.Count(), 112);  // the UIR mark is image 112
    // The real count: no flag number is out of bounds, so no log and no message.
    ASSERT_TRUE(ReadIcaoCodes(folder + "orvalink.dat", prompt, flags.Count()));
    EXPECT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    EXPECT_FALSE(testsupport::FileExists(folder + "orvalink.err"));

    std::set<std::string> flagged, all(CountryNames.begin(), CountryNames.end());
    for (std::size_t i = 0; i < CountryNames.size(); ++i) {
        const int image = CountryFlagIndex(static_cast<int>(i));
        if (CountryFlags[i] != "-1") {
            EXPECT_TRUE(flags.HasFlag(image)) << CountryNames[i];
            flagged.insert(CountryNames[i]);
        } else {
            EXPECT_FALSE(flags.HasFlag(image)) << CountryNames[i] << ": its letter";
            EXPECT_TRUE(flags.HasPicture(image)) << CountryNames[i];
        }
    }
    EXPECT_GE(flagged.size(), 200u) << "of " << all.size();
    // The letters and the UIR mark are drawn, never flags.
    for (int image : {12, 37, 112}) {
        EXPECT_FALSE(flags.HasFlag(image)) << image;
        EXPECT_TRUE(flags.HasPicture(image)) << image;
    }
    EXPECT_FALSE(flags.HasPicture(flags.Count()));
    EXPECT_EQ(flags.CreatePicture(-1, RGB(0, 0, 0)), nullptr);
}

TEST_F(FlagImagesTest, PicturesAndListsHoldTheFlagsColours) {
    ASSERT_TRUE(ReadIcaoCodes(folder + "orvalink.dat", prompt, FlagImages().Count()));
    const int italy = ItalyImage();
    ASSERT_TRUE(FlagImages().HasFlag(italy));
    for (int scale : {1, 2}) {
        winui::Bitmap picture(FlagImages().CreatePicture(italy, RGB(1, 2, 3), scale));
        ASSERT_TRUE(picture);
        ExpectItalianFlag([&](int x, int y) { return PixelOf(picture.Get(), x, y); }, 0, 0, scale);
    }
    // The small list: 16 x 16, the flag two rows down, transparent around it.
    winui::ImageList small;
    ASSERT_TRUE(FlagImages().FillSmall(small));
    EXPECT_EQ(small.Count(), FlagImages().Count());
    winui::DibSection canvas(16, 16);
    ASSERT_TRUE(canvas.Valid());
    RECT all{0, 0, 16, 16};
    winui::Brush black(CreateSolidBrush(RGB(0, 0, 0)));
    FillRect(canvas.Dc(), &all, black.Get());
    ASSERT_TRUE(small.Draw(canvas.Dc(), italy, 0, 0));
    ExpectItalianFlag([&](int x, int y) { return canvas.At(x, y); }, 0, 2, 1);
    EXPECT_EQ(canvas.At(8, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(8, 15), RGB(0, 0, 0));
}

TEST_F(FlagImagesTest, TheCountryButtonsShowTheirFlags) {
    testsupport::FakeShell shell;
    TMainF main(MainEnvironment{&prompt, &shell, folder + "Orvalink.exe"});
    ASSERT_TRUE(main.CreateWindowAndShow(SW_SHOWNORMAL, nullptr));
    ASSERT_TRUE(prompt.shown.empty()) << prompt.shown[0].text;
    main.PageControl1().SetActivePage(kCountryPage);
    TQuickButtonRow& buttons = main.Places().Country().CountryButtons();
    // Button 3 is Italy: its flag, no caption, the name in the hint.
    winui::GlyphButton& button = buttons.Button(2);
    EXPECT_EQ(button.Glyph(), ItalyImage());
    EXPECT_EQ(button.Text(), "");
    EXPECT_EQ(button.Hint(), "Italy\rShift-click to focus on map");
    buttons.SetEnabled(2, true);  // no data: no traffic; the flag in full colour
    SetForegroundWindow(main.Handle());
    RedrawWindow(main.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const RECT box = button.Bounds();
    HDC dc = GetDC(button.Handle());
    const int left = (box.right - box.left - kFlagImageWidth) / 2, top = (box.bottom - box.top) / 2 - kFlagImageHeight / 2;
    ExpectItalianFlag([&](int x, int y) { return GetPixel(dc, x, y); }, left, top, 2);
    ReleaseDC(button.Handle(), dc);
    SendMessageA(main.Handle(), WM_CLOSE, 0, 0);
    maintest::DropQuit();
}

TEST_F(FlagImagesTest, FlightDetailsAndTheButtonsDialogShowFlags) {
    ASSERT_TRUE(ReadIcaoCodes(folder + "orvalink.dat", prompt, FlagImages().Count()));
    // A registration of Italy in the flight details: the flag left of the operator.
    TFDetails flight(nullptr, help);
    ASSERT_TRUE(flight.CreateModeless(nullptr));
    TFlightDetailsTexts texts;
    texts.caption = "Flight Details for I-ABCD";
    texts.operatorText = "Registration: Italy";
    texts.logo = LogoKind::Flag;
    texts.flagImage = ItalyImage();
    texts.operatorLeft = 42;
    flight.ShowFlight(texts, "", 15);
    HWND image = GetDlgItem(flight.Handle(), TFDetails::kImage1Id);
    ASSERT_TRUE(IsWindowVisible(image));
    const auto bitmap = reinterpret_cast<HBITMAP>(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    ExpectItalianFlag([&](int x, int y) { return PixelOf(bitmap, x, y); }, 0, 0, 2);
    RECT place;
    GetWindowRect(image, &place);
    MapWindowPoints(nullptr, flight.Handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_LE(place.right, 42);  // short of the operator text
    // On screen at its own size, crisp, after another pilot's window too:
    // every pixel of the control is the flag's own.
    TFlightDetailsTexts airline;
    airline.caption = "Flight Details for BAW1";
    airline.operatorText = "British Airways";
    flight.ShowFlight(airline, "", 15);
    flight.ShowFlight(texts, "", 15);
    GetClientRect(image, &place);
    EXPECT_EQ(place.right, kFlagImageWidth);
    EXPECT_EQ(place.bottom, kFlagImageHeight);
    RedrawWindow(flight.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const auto shown = reinterpret_cast<HBITMAP>(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0));
    HDC dc = GetDC(image);
    int wrong = 0;
    for (int y = 0; y < place.bottom; ++y)
        for (int x = 0; x < place.right; ++x) wrong += GetPixel(dc, x, y) != PixelOf(shown, x, y) ? 1 : 0;
    ReleaseDC(image, dc);
    EXPECT_EQ(wrong, 0);
    flight.Hide();

    // The buttons dialog: each row's country with its flag, a new choice with its own.
    using Texts = TButtonsF::Texts;
    Texts countries, firs, airports;
    for (std::size_t i = 0; i < countries.size(); ++i) countries[i] = kDefaultQuickCountries[i];
    TButtonsF dialog(prompt, help, countries, firs, airports);
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    EXPECT_EQ(dialog.FlagShown(2), ItalyImage());
    winui::ComboBox& row = dialog.CountryCombo(0);
    row.SetSelectedIndex(row.FindExact("Italy"));
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(row.Id(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(row.Handle()));
    EXPECT_EQ(dialog.FlagShown(0), ItalyImage());
    SendMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
}

}  // namespace
}  // namespace orvalink
