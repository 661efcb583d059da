#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "data/AuxiliaryUnit.h"
#include "base/IniStore.h"
#include "data/Settings.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace orvalink;

std::string SavedText(TSettings s, const LearnedLocators& learned = {})
{
    IniStore ini;
    SaveSettings(ini, s, learned);
    return ini.Text();
}

TSettings Loaded(const std::string& text, const std::string& programFolder = "c:\\prog\\")
{
    IniStore ini;
    ini.LoadText(text);
    TSettings s;
    LoadSettings(ini, s, programFolder);
    return s;
}

// A fresh file holds every key with its default, in the order the program
// writes them.
TEST(Settings, FreshFileHasEveryDefaultInWriteOrder)
{
    TSettings s;
    s.AutosavePath = "c:\\prog\\";
    const std::string expected = testsupport::ReadFileBytes(testsupport::SourcePath("tests/data/fixtures/settings-defaults.ini"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(SavedText(s), expected);
    // A missing file reads as the same defaults.
    EXPECT_EQ(SavedText(Loaded("")), expected);
}

// Every key of a file whose values all differ from the defaults survives a
// load and a save unchanged.
TEST(Settings, EveryKeyRoundTrips)
{
    TSettings defaults;
    defaults.AutosavePath = "c:\\prog\\";
    std::istringstream lines(SavedText(defaults));
    std::string line, file;
    int n = 0;
    // Values with rules of their own keep a valid form.
    const std::map<std::string, std::string> special = {
        {"Version", "202"},
        {"Startup", "101010101"},
        {"World Clock Airports", "EGLLLFPGKJFK"},
        {"Save password", "1"},
        {"Proxy password", ScrambleText("secret")},
        {"TeamSpeak password", ScrambleText("ApassA")},
        {"Selected Network", "5"},
        {"Custom Network Icon", "7"},
        {"Custom Network Name", ""},
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '[' || eq == std::string::npos) {
            file += line + "\r\n";
            continue;
        }
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        std::string changed;
        int number = 0;
        if (special.count(key))
            changed = special.at(key);
        else if (SafeStrToInt(value, number))
            changed = std::to_string(number + 1000 + ++n);
        else
            changed = "text " + std::to_string(++n) + (value.empty() ? "" : " " + value);
        file += key + "=" + changed + "\r\n";
    }
    const TSettings s = Loaded(file);
    EXPECT_EQ(s.ProxyPassword, "secret");
    EXPECT_EQ(s.TeamSpeakPassword, "pass");
    EXPECT_EQ(SavedText(s), file);
}

// A settings file the user laid out by hand (a comment, blank lines between
// the sections, a section of their own) keeps its layout through a load and
// a save: only the setting that changed is rewritten.
TEST(Settings, AHandLaidFileKeepsItsLayout)
{
    TSettings defaults;
    defaults.AutosavePath = "c:\\prog\\";
    std::istringstream lines(SavedText(defaults));
    std::string line, laid = "; kept by hand\r\n";
    while (std::getline(lines, line)) {
        if (line[0] == '[') laid += "\r\n";
        laid += line + "\n";
    }
    laid += "\r\n[My notes]\r\n  spaced key = spaced value  \r\n";
    IniStore ini;
    ini.LoadText(laid);
    TSettings s;
    LoadSettings(ini, s, "c:\\prog\\");
    s.WindowWidth = -1;
    SaveSettings(ini, s, LearnedLocators{});
    std::string expected = laid;
    const size_t at = expected.find("Window Width=0\r\n");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 14, "Window Width=-1");
    EXPECT_EQ(ini.Text(), expected);
}

TEST(Settings, StoredFormsAndLoadRules)
{
    // TeamSpeak password: scrambled with an "A" on each side.
    TSettings s;
    s.TeamSpeakPassword = "xy";
    EXPECT_NE(SavedText(s).find("TeamSpeak password=" + ScrambleText("AxyA") + "\r\n"), std::string::npos);
    EXPECT_EQ(Loaded(SavedText(s)).TeamSpeakPassword, "xy");
    s.TeamSpeakPassword.clear();
    EXPECT_NE(SavedText(s).find("TeamSpeak password=" + ScrambleText("AA") + "\r\n"), std::string::npos);

    // Without "Save password" the proxy password is written empty and dropped.
    s.ProxyPassword = "pw";
    s.SavePassword = 0;
    EXPECT_NE(SavedText(s).find("Proxy password=\r\n"), std::string::npos);
    EXPECT_EQ(Loaded("[ConnectionParameters]\r\nProxy password=gq\r\n").ProxyPassword, "");
    EXPECT_EQ(Loaded("[ConnectionParameters]\r\nProxy password=gq\r\nSave password=1\r\n").ProxyPassword, "pf");

    // Version is always the current one after a save.
    EXPECT_NE(SavedText(Loaded("[OtherParameters]\r\nVersion=150\r\n")).find("Version=202\r\n"), std::string::npos);

    const struct {
        const char* file;
        std::string TSettings::*field;
        const char* expected;
    } cases[] = {
        {"[MapDisplay]\r\nStartup=1111\r\n", &TSettings::MapStartup, "111111000"},
        {"[MapDisplay]\r\nStartup=000000000\r\n", &TSettings::MapStartup, "000000000"},
        {"[OtherParameters]\r\nWorld Clock Views=\"   \"\r\n", &TSettings::WorldClockViews, "111001"},
        {"[CountryButtons]\r\nButton1=France\r\n", &TSettings::DefaultRegion, "France"},
    };
    for (const auto& c : cases) EXPECT_EQ(Loaded(c.file).*c.field, c.expected) << c.file;

    const TSettings vai = Loaded("[ConnectionParameters]\r\nNetwork07 Name=VAI\r\nNetwork07 Url=http://x/\r\n");
    EXPECT_EQ(vai.PresetNames[7], "IVAO Scheduling");
    EXPECT_EQ(vai.PresetUrls[7], kDefaultPresetUrls[7]);
    EXPECT_EQ(Loaded(std::string("[ConnectionParameters]\r\nNetwork07 Url=") + kFormerPreset7Url + "\r\n").PresetUrls[7],
              kDefaultPresetUrls[7]);

    // Start-up page 1 of a file from before the Version key means page 7.
    EXPECT_EQ(Loaded("[DisplayParameters]\r\nStart-up page=1\r\n").StartupPage, 7);
    EXPECT_EQ(Loaded("[OtherParameters]\r\nVersion=202\r\n[DisplayParameters]\r\nStart-up page=1\r\n").StartupPage, 1);

    // World clock airports default to the first three airport buttons.
    const TSettings clock = Loaded("[CountryButtons]\r\nAirport2=EDDF\r\n");
    EXPECT_EQ(clock.WorldClockAirports[0], "LGAV");
    EXPECT_EQ(clock.WorldClockAirports[1], "EDDF");
    EXPECT_EQ(clock.WorldClockAirports[2], "LIRF");

    EXPECT_EQ(SettingsFileName("C:\\Program Files\\Orvalink\\ORVALINK.EXE"), "c:\\program files\\orvalink\\orvalink.ini");
}

// Passwords whose stored form begins or ends with a blank or a quote came
// back cut by the profile functions; they must survive a save and a reload.
TEST(Settings, PasswordsSurviveBlanksAndQuotesInTheStoredForm)
{
    const std::string folder = testsupport::MakeScratchFolder("settings_passwords");
    // '7' scrambles to a blank, '5' to a double quote, '0' to a single quote.
    for (const std::string password : {"7abc7", "5x5", "0", "a7", "\"'"}) {
        TSettings s;
        s.SavePassword = 1;
        s.ProxyPassword = password;
        s.TeamSpeakPassword = password;
        {
            IniStore ini(folder + "o.ini");
            ASSERT_TRUE(SaveSettings(ini, s, {}));
        }
        IniStore ini(folder + "o.ini");
        TSettings back;
        LoadSettings(ini, back, folder);
        EXPECT_EQ(back.ProxyPassword, password);
        EXPECT_EQ(back.TeamSpeakPassword, password);
    }
}

TEST(Settings, LearnedLocatorAddressesAreSavedOnlyWhenFlagged)
{
    TSettings s;
    s.SelectedNetwork = 5;
    LearnedLocators learned;
    learned.urls[2] = "http://new.vatsim/";
    learned.urls[3] = "http://new.ivao/";
    learned.save[3] = true;
    learned.urls[4] = "http://new.custom/";
    learned.save[4] = true;
    const std::string text = SavedText(s, learned);
    EXPECT_NE(text.find(std::string("VATSIM Servers Locator Url=") + kDefaultVatsimLocatorUrl + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("IVAO Servers Locator Url=http://new.ivao/\r\n"), std::string::npos);
    EXPECT_NE(text.find("Network05 Url=http://new.custom/\r\n"), std::string::npos);
    EXPECT_NE(text.find(std::string("Network04 Url=") + kDefaultPresetUrls[4] + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("Custom Network Icon=7\r\n"), std::string::npos);
    EXPECT_EQ(s.PresetUrls[5], kDefaultPresetUrls[5]);  // the setting in memory is unchanged
}

class RecordingPrompt : public IPrompt {
public:
    PromptAnswer Show(PromptKind, PromptButtons, const std::string& text) override
    {
        texts.push_back(text);
        return PromptAnswer::Ok;
    }
    std::vector<std::string> texts;
};

TEST(Settings, MigrateQuickButtonsCompletesOldTriples)
{
    const CodeLookup country = [](const std::string& code) -> std::string {
        if (code == "LF") return "France";
        if (code == "EG") return "United Kingdom";
        if (code == "LG") return "Greece";
        return "";
    };
    const CodeLookup fir = [](const std::string& code) -> std::string { return code == "LFPG" ? "LFFF" : ""; };

    TSettings s;
    // Button 1 kept its defaults; 2 is France with a French airport; 3 names
    // a built-in country (Greece) with an airport elsewhere; 4 is unknown.
    s.QuickButtonCountries[1] = "France";
    s.QuickButtonAirports[1] = "LFPG";
    s.QuickButtonFirs[1].clear();
    s.QuickButtonCountries[2] = "Greece";
    s.QuickButtonAirports[2] = "EGLL";
    s.QuickButtonCountries[3] = "Peru";
    s.QuickButtonAirports[3] = "SPIM";
    RecordingPrompt prompt;
    MigrateQuickButtons(s, country, fir, prompt);
    EXPECT_EQ(s.QuickButtonFirs[0], "LGGG");
    EXPECT_EQ(s.QuickButtonFirs[1], "LFFF");
    EXPECT_EQ(s.QuickButtonAirports[2], "LGAV");
    EXPECT_EQ(s.QuickButtonFirs[2], "LGGG");
    EXPECT_EQ(s.QuickButtonAirports[3], "");
    EXPECT_EQ(s.QuickButtonFirs[3], "");
    ASSERT_EQ(prompt.texts.size(), 1u);
    EXPECT_EQ(prompt.texts[0].substr(0, 40), "Since the version you are upgrading from");

    TSettings complete;
    RecordingPrompt quiet;
    MigrateQuickButtons(complete, country, fir, quiet);
    EXPECT_TRUE(quiet.texts.empty());
}

TEST(Settings, ListSelectionFilesMarksDefaultAndLoaded)
{
    const std::string folder = testsupport::MakeScratchFolder("settings_selfiles");
    for (const char* name : {"europe.sel", "Asia.SEL", "notes.txt", "b.sel.bak"})
        ASSERT_TRUE(testsupport::WriteFileBytes(folder + name, "x"));
    // A name beyond ASCII, in the system code page, is listed as it is.
    const std::string accented = testsupport::MakeScratchFolder("settings_selfiles_accented");
    ASSERT_TRUE(testsupport::WriteFileBytes(accented + "Z\xFCrich.sel", "x"));
    EXPECT_EQ(StoredSelectionNames(accented), std::vector<std::string>{"Z\xFCrich"});

    SelectionFileList list = ListSelectionFiles(folder, "europe", "Europe");
    EXPECT_EQ(list.items, (std::vector<std::string>{" ASIA", "*EUROPE"}));
    EXPECT_EQ(list.selected, 1);
    EXPECT_TRUE(list.defaultBoxEnabled);
    EXPECT_TRUE(list.defaultBoxChecked);

    list = ListSelectionFiles(folder, "", "asia");
    EXPECT_EQ(list.selected, 0);
    EXPECT_TRUE(list.defaultBoxEnabled);
    EXPECT_FALSE(list.defaultBoxChecked);

    list = ListSelectionFiles(folder, "europe", "");
    EXPECT_EQ(list.selected, -1);
    EXPECT_FALSE(list.defaultBoxEnabled);
}

}  // namespace
