// "ICAO Codes" on the shipped reference data: searches by code and by text,
// the details with flag or logo, a website through the recording shell, the
// browse page, and the map button ending the window with its mark.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "data/GlobalUnit.h"
#include "data/ReferenceData.h"
#include "map/MapRegions.h"
#include "tests/support/FakeHelp.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/ShippedReference.h"
#include "ui/win32/CodesUnit.h"
#include "winui/MessagePump.h"

namespace orvalink {
namespace {

// The smallest bitmap file: one white pixel.
std::string OnePixelBitmap() {
    // The 14-byte file header. The last four bytes hold 0x36 = 54 = 14 + 40, the offset where the
    // pixel data start.
    std::string bytes = std::string("BM") + std::string(4, '\0') + std::string(4, '\0') + std::string("\x36\0\0\0", 4);
    // The file size: 14 + 40 + 4 = 58 bytes, the length of the returned string.
    bytes[2] = 58;
    std::string info(40, '\0');
    info[0] = 40;
    info[4] = 1;   // width
    info[8] = 1;   // height
    info[12] = 1;  // planes
    info[14] = 24; // bits
    // One pixel of three bytes plus one byte of padding, so the row fills four bytes.
    return bytes + info + std::string("\xFF\xFF\xFF\0", 4);
}

// Each test gets a window on the shipped reference data, created and shown in SetUp, plus a
// scratch folder for logos.
class CodesWindowTest : public ::testing::Test {
protected:
    // The reference is loaded before the window is created, so the window's lists can draw on it.
    void SetUp() override {
        ASSERT_TRUE(reftest::EnsureShippedReference());
        folder_ = testsupport::MakeScratchFolder("codeswindow");
        ASSERT_TRUE(codes_.CreateModeless(nullptr));
        codes_.Show();
    }
    // Return arrives as a WM_CHAR on the edit, as from the keyboard. The search runs only on it,
    // not on the text change.
    void Enter(TCodeEdit& edit, const std::string& text) {
        edit.SetText(text);
        SendMessageA(edit.Handle(), WM_CHAR, VK_RETURN, 0);
    }
    std::vector<std::string> ResultLines() {
        std::vector<std::string> lines;
        for (int i = 0; i < codes_.ResultsLstBx().Count(); ++i) lines.push_back(codes_.ResultsLstBx().ItemText(i));
        return lines;
    }
    // shell_ and help_ are declared before codes_, so they are constructed first and are ready
    // when codes_ takes them.
    std::string folder_;
    testsupport::FakeShell shell_;
    testsupport::FakeHelp help_;
    TCodesF codes_{&shell_, "", help_};
};

TEST_F(CodesWindowTest, SearchByCodeAndByText) {
    EXPECT_EQ(codes_.Caption(), "ICAO Codes");
    ASSERT_EQ(codes_.PageControl().TabCount(), 2);
    EXPECT_EQ(codes_.PageControl().TabCaption(0), "Search");
    EXPECT_EQ(codes_.PageControl().TabCaption(1), "Browse");
    EXPECT_FALSE(codes_.MapBtn().Enabled());

    Enter(codes_.CodeEdtBx(), "egll");
    // A found search empties the edit and selects the first line.
    EXPECT_EQ(ResultLines(), std::vector<std::string>{"Airport: EGLL"});
    EXPECT_EQ(codes_.CodeEdtBx().Text(), "");
    EXPECT_EQ(codes_.ResultsLstBx().SelectedIndex(), 0);
    EXPECT_EQ(codes_.DetailsMm().Text().rfind("LONDON HEATHROW\r\n\r\nCountry: United Kingdom\r\n", 0), 0u);
    EXPECT_TRUE(codes_.MapBtn().Enabled());
    EXPECT_EQ(codes_.Image1Picture(), TCodePicture::Flag);

    // A blank search leaves everything as it was.
    Enter(codes_.CodeEdtBx(), "   ");
    EXPECT_EQ(ResultLines(), std::vector<std::string>{"Airport: EGLL"});
    // A blank or too short search changes nothing, not even the edit's text.
    EXPECT_EQ(codes_.CodeEdtBx().Text(), "   ");
    Enter(codes_.TextEdtBx(), "x");
    EXPECT_EQ(ResultLines(), std::vector<std::string>{"Airport: EGLL"});

    // Two fixed lines, the last selected: the shipped data lack it, so it
    // shows only what it names; the first one is China Airlines.
    Enter(codes_.CodeEdtBx(), "CAL");
    EXPECT_EQ(ResultLines(), (std::vector<std::string>{"Airline: CAL-China Airlines", "Airline: CAL-Cardinal Airlines"}));
    // Unlike a single line, the last of the two is selected here.
    EXPECT_EQ(codes_.ResultsLstBx().SelectedIndex(), 1);
    EXPECT_EQ(codes_.DetailsMm().Text(),
              "CARDINAL AIRLINES\r\n\r\nICAO Code: CAL\r\n\r\nThis airline has no record in the reference data");
    EXPECT_FALSE(codes_.MapBtn().Enabled());
    EXPECT_EQ(codes_.Image1Picture(), TCodePicture::None);
    codes_.ResultsLstBx().SetSelectedIndex(0);
    codes_.ResultsLstBxClick();
    EXPECT_EQ(codes_.DetailsMm().Text().rfind("CHINA AIRLINES\r\n\r\nICAO Code: CAL\r\n", 0), 0u);
    // The real airline of a code that has fixed lines too is found, and selected.
    Enter(codes_.CodeEdtBx(), "AAC");
    ASSERT_EQ(ResultLines().size(), 3u);
    // Of the three lines, the real airline is selected even though it comes last.
    EXPECT_EQ(codes_.ResultsLstBx().SelectedIndex(), 2);
    EXPECT_EQ(codes_.DetailsMm().Text().rfind("ARMY AIR CORPS\r\n\r\nICAO Code: AAC\r\n", 0), 0u);

    // A code that names nothing clears the list.
    Enter(codes_.CodeEdtBx(), "QQQQQQ");
    EXPECT_TRUE(ResultLines().empty());
    EXPECT_EQ(codes_.DetailsMm().Text(), "");
    // Safe to call with no selection: the details stay empty.
    codes_.ResultsLstBxClick();  // nothing selected: nothing happens

    Enter(codes_.TextEdtBx(), "heathrow");
    EXPECT_EQ(ResultLines(), std::vector<std::string>{"Airport: EGLL"});
    EXPECT_EQ(codes_.TextEdtBx().Text(), "");
    SendMessageA(codes_.Handle(), WM_COMMAND, IDCANCEL, 0);
    // Esc ends the window with IDCANCEL as its result.
    EXPECT_EQ(codes_.Result(), IDCANCEL);
}

TEST_F(CodesWindowTest, LogoOpensTheAirlineWebsiteThroughTheShell) {
    reftest::ExtraRows airlines(reftest::AirlineLists());
    // The last fields give the website and a second value. "$" separates several sites in the
    // website field, and a note in brackets can follow a site.
    airlines.Add({"QQB", "", "One Site Air", "ONESITE", "www.one.test", "1"});
    airlines.Add({"QQC", "", "Two Sites Air", "TWOSITE", "www.two.test$www.cargo.test (cargo)", "12"});
    std::filesystem::create_directories(folder_ + "Logos");
    for (const char* logo : {"QQB", "QQC"})
        ASSERT_TRUE(testsupport::WriteFileBytes(folder_ + "Logos\\" + logo + ".bmp", OnePixelBitmap()));
    // A second window whose folder holds the logos, so these airlines show a logo instead of a
    // flag.
    TCodesF codes(&shell_, folder_, help_);
    ASSERT_TRUE(codes.CreateModeless(nullptr));
    codes.Show();

    Enter(codes.CodeEdtBx(), "qqb");
    EXPECT_EQ(codes.Image1Picture(), TCodePicture::Logo);
    EXPECT_EQ(codes.Image1().Hint(), "www.one.test");
    EXPECT_FALSE(codes.MapBtn().Enabled());
    EXPECT_NE(codes.DetailsMm().Text().find("Website url: http://www.one.test\r\n[click on logo to visit website]"),
              std::string::npos);
    // Sent as the image's own click notification, the way a mouse click on the static control
    // arrives.
    SendMessageA(codes.Handle(), WM_COMMAND, MAKEWPARAM(TCodesF::kImage1Id, STN_CLICKED),
                 reinterpret_cast<LPARAM>(codes.Image1().Handle()));
    ASSERT_EQ(shell_.requests.size(), 1u);
    EXPECT_EQ(shell_.requests[0].target, "http://www.one.test");

    // Several sites: a menu item opens its site without the note in brackets.
    Enter(codes.CodeEdtBx(), "QQC");
    // The hint lists each site on its own line.
    EXPECT_EQ(codes.Image1().Hint(), "www.two.test\r\nwww.cargo.test (cargo)");
    codes.CodesWebsiteItemClick("www.cargo.test (cargo)");
    ASSERT_EQ(shell_.requests.size(), 2u);
    EXPECT_EQ(shell_.requests[1].target, "http://www.cargo.test");

    // A flag carries no link.
    Enter(codes.CodeEdtBx(), "EGTT");
    EXPECT_EQ(codes.Image1Picture(), TCodePicture::Flag);
    // Clicking a flag makes no shell request, so the count stays 2.
    codes.Image1Click();
    EXPECT_EQ(shell_.requests.size(), 2u);
}

TEST_F(CodesWindowTest, MapButtonEndsWithTheMarkAndView) {
    Enter(codes_.CodeEdtBx(), "EGLL");
    // Ends the window instead of cancelling it. The result carries 10000 + the airport's index,
    // and MapView carries the zoom rectangle around the airport.
    codes_.MapBtn().Click();
    EXPECT_TRUE(codes_.Ended());
    EXPECT_EQ(codes_.Result(), 10000 + AirportIndex("EGLL"));
    EXPECT_EQ(codes_.MapView(), GetAirportZoomRect(NetworkData, "EGLL", 7000));
}

// Shown, on the page that is shown.
bool OnShownPage(const winui::Control& control) {
    // A control on a hidden page can still report itself visible, so the page it sits on (its
    // parent) must carry WS_VISIBLE too.
    return control.Visible() && (GetWindowLongA(GetParent(control.Handle()), GWL_STYLE) & WS_VISIBLE) != 0;
}

TEST_F(CodesWindowTest, BrowseWalksFromACountryToItsAirports) {
    codes_.PageControl().SetActivePage(TCodesF::kBrowsePage);
    EXPECT_TRUE(OnShownPage(codes_.CountryCbBx()));
    EXPECT_FALSE(OnShownPage(codes_.ResultsLstBx()));
    EXPECT_FALSE(codes_.MapBtn1().Enabled());
    const int uk = codes_.CountryCbBx().FindExact("United Kingdom");
    ASSERT_GE(uk, 0);
    codes_.CountryCbBx().SetSelectedIndex(uk);
    // Choosing a country fills its FIRs, selects the first, enables the map button and writes the
    // country's text.
    codes_.CountryCbBxChange();
    EXPECT_TRUE(codes_.MapBtn1().Enabled());
    ASSERT_GT(codes_.FirLstBx().Count(), 0);
    EXPECT_EQ(codes_.FirLstBx().SelectedIndex(), 0);
    EXPECT_EQ(codes_.BrowseMm().Text().rfind("UNITED KINGDOM\r\nCountry codes: EG", 0), 0u);

    const int london = codes_.FirLstBx().FindExact("EGTT London");
    ASSERT_GE(london, 0);
    codes_.FirLstBx().SetSelectedIndex(london);
    codes_.FirLstBxClick();
    const int heathrow = codes_.AirportLstBx().FindExact("EGLL London Heathrow");
    ASSERT_GE(heathrow, 0);
    for (int i = 0; i < codes_.AirportLstBx().Count(); ++i)
        EXPECT_EQ(AirportFir(codes_.AirportLstBx().ItemText(i).substr(0, 4)), "EGTT");
    codes_.AirportLstBx().SetSelectedIndex(heathrow);
    codes_.AirportLstBxClick();
    const std::string text = codes_.BrowseMm().Text();
    EXPECT_NE(text.find("\r\n\r\nLONDON Control\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\nLONDON HEATHROW\r\n"), std::string::npos);

    codes_.MapBtn1().Click();
    // A country ends the window with 20000 + its index, where an airport gives 10000 + its index.
    EXPECT_EQ(codes_.Result(), 20000 + CountryIndex("United Kingdom"));
    EXPECT_EQ(codes_.MapView(), GetCountryZoomRect("United Kingdom", 0.3));
}

// Enter on the browse page acts on the list that has the focus and keeps
// the window open.
TEST_F(CodesWindowTest, EnterOnTheBrowsePageActsOnThePage) {
    codes_.PageControl().SetActivePage(TCodesF::kBrowsePage);
    codes_.CountryCbBx().SetSelectedIndex(codes_.CountryCbBx().FindExact("United Kingdom"));
    codes_.CountryCbBxChange();
    const int london = codes_.FirLstBx().FindExact("EGTT London");
    ASSERT_GE(london, 0);
    codes_.FirLstBx().SetSelectedIndex(london);
    SetFocus(codes_.FirLstBx().Handle());
    // Posted rather than sent, so the key goes through the message loop the way a real key press
    // does. ProcessMessages then handles it before the checks.
    PostMessageA(codes_.FirLstBx().Handle(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
    winui::MessagePump::ProcessMessages();
    EXPECT_TRUE(IsWindowVisible(codes_.Handle()));
    EXPECT_GE(codes_.AirportLstBx().FindExact("EGLL London Heathrow"), 0);
}

}  // namespace
}  // namespace orvalink
