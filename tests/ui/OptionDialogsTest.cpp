/*
 * Checks the value mapping of the connection, custom network and display preference dialogs. Each
 * dialog's values are filled from TSettings, edited as list indexes and text, then stored back. A
 * missing choice or an unreadable entry keeps the stored setting. The custom network choice and
 * the preference colour swatches are tested as pure functions of their inputs.
 */
#include <gtest/gtest.h>

#include "ui/ConnectOptions.h"
#include "ui/CustomNetwork.h"
#include "ui/DisplayPrefs.h"

namespace orvalink {
namespace {

TEST(ConnectValues, RoundTripThroughTheSettings) {
    TSettings settings;
    settings.OutdatedDataWarning = -1;
    settings.UseProxy = 1;
    settings.ProxyPort = "8080";
    settings.TeamSpeakPassword = "secret";
    settings.DefaultNetwork = 3;
    settings.AutoloadInterval = 15;
    settings.SelectedNetwork = 4;
    // The counter 42 is shown as the autosave number text and written back by the store.
    TAutosaveState autosave{true, 42};
    TConnectValues values = ConnectValuesFrom(settings, autosave);
    // OutdatedDataWarning -1 shows as "Never" and AutoloadInterval 15 as "15 minutes".
    // DefaultNetwork 3 becomes item 1, and SelectedNetwork passes through unchanged.
    EXPECT_EQ(StaleDataItems()[static_cast<std::size_t>(values.StaleItem)], "Never");
    EXPECT_EQ(ReloadIntervalItems()[static_cast<std::size_t>(values.IntervalItem)], "15 minutes");
    EXPECT_EQ(values.StartNetworkItem, 1);
    EXPECT_EQ(values.SelectedNetwork, 4);
    EXPECT_EQ(values.AutosaveNumber, "42");

    values.StaleItem = 0;
    values.IntervalItem = 0;
    values.StartNetworkItem = 2;
    values.PresetNames[0] = "Home";
    values.AutosaveNumber = "7";
    TSettings stored = settings;
    // Stale item 0 stores 3, interval item 0 stores 2 and network item 2 stores 4. Settings the
    // dialog does not edit, such as the proxy port and password, survive, and "7" is parsed into
    // the counter.
    StoreConnectValues(values, stored, autosave);
    EXPECT_EQ(stored.OutdatedDataWarning, 3);
    EXPECT_EQ(stored.AutoloadInterval, 2);
    EXPECT_EQ(stored.DefaultNetwork, 4);
    EXPECT_EQ(stored.PresetNames[0], "Home");
    EXPECT_EQ(stored.ProxyPort, "8080");
    EXPECT_EQ(stored.TeamSpeakPassword, "secret");
    EXPECT_EQ(autosave.Counter, 7);
}

TEST(ConnectValues, NoChoiceOrAnUnreadableNumberKeepsTheSetting) {
    TSettings settings;
    settings.OutdatedDataWarning = 7;  // not an item of the list
    settings.AutoloadInterval = 9;
    settings.DefaultNetwork = 1;
    TAutosaveState autosave{false, 12};
    TConnectValues values = ConnectValuesFrom(settings, autosave);
    // A setting that matches no list item gives item -1.
    EXPECT_EQ(values.StaleItem, -1);
    EXPECT_EQ(values.IntervalItem, -1);
    EXPECT_EQ(values.StartNetworkItem, -1);
    // Empty text, zero, 10000 and non-digits are all refused, so the counter stays 12. The -1
    // items keep all three settings.
    for (const char* number : {"", "0", "10000", "12a"}) {
        values.AutosaveNumber = number;
        TSettings stored = settings;
        StoreConnectValues(values, stored, autosave);
        EXPECT_EQ(stored.OutdatedDataWarning, 7);
        EXPECT_EQ(stored.AutoloadInterval, 9);
        EXPECT_EQ(stored.DefaultNetwork, 1);
        EXPECT_EQ(autosave.Counter, 12) << number;
    }
}

TEST(ValidateAutoSave, OffRepairsQuietlyOnRefusesWithTheMessage) {
    // Only "c:\data\" counts as an existing folder here.
    auto exists = [](const std::string& path) { return path == "c:\\data\\"; };
    TConnectValues off;
    off.AutosavePath = "c:\\missing\\";
    off.AutosavePrefix = "";
    // With autosave off, a missing path is replaced by the program folder and an empty prefix by
    // "auto", and the check still passes.
    EXPECT_TRUE(ValidateAutoSave(off, "c:\\program\\", exists).Ok);
    EXPECT_EQ(off.AutosavePath, "c:\\program\\");
    EXPECT_EQ(off.AutosavePrefix, "auto");

    TConnectValues on;
    on.Autosave = true;
    on.AutosavePath = "c:\\missing\\";
    on.AutosavePrefix = "a:b";
    // The path is checked before the prefix. Once the path exists, the ':' in the prefix is
    // refused and the prefix is left as typed.
    TAutosaveCheck check = ValidateAutoSave(on, "c:\\program\\", exists);
    EXPECT_FALSE(check.Ok);
    EXPECT_EQ(check.Focus, TAutosaveCheck::Field::Path);
    EXPECT_EQ(check.Message, "Directory c:\\missing\\ does not exist");
    on.AutosavePath = "c:\\data\\";
    check = ValidateAutoSave(on, "c:\\program\\", exists);
    EXPECT_EQ(check.Focus, TAutosaveCheck::Field::Prefix);
    EXPECT_EQ(check.Message, "Autosave file name prefix includes characters not allowed in a file name");
    EXPECT_EQ(on.AutosavePrefix, "a:b");
}

TEST(ConnectValues, PortDigitsAndCustomItems) {
    // Drops every character that is not a digit.
    EXPECT_EQ(DigitsOnly("8a0b8-0"), "8080");
    // The start item shows the name only when both the name and the URL are set.
    EXPECT_EQ(CustomStartItem("Home", "http://home.example"), "Home");
    EXPECT_EQ(CustomStartItem("Home", ""), "Custom (not set)");
    EXPECT_EQ(CustomStartItem("", "http://home.example"), "Custom (not set)");
    TSettings settings;
    // Default settings give nine items; item 1 has a fixed caption while item 2 shows its preset
    // name.
    const auto items = NetworkSelectorItems(settings);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[1], "Custom Network 2");
    EXPECT_EQ(items[2], settings.PresetNames[2]);
}

TEST(CustomNetworkChoice, PresetsNamesAndRefusals) {
    TSettings settings;
    settings.PresetNames[0] = "Home";
    settings.PresetUrls[0] = "";
    // A named slot without a URL is not refused, but its button is disabled and its hint says not
    // set, while the menu still shows the name.
    const TCustomNetworkChoice unset = CustomNetworkChoice(settings, 0, false);
    EXPECT_FALSE(unset.Refused);
    EXPECT_FALSE(unset.ButtonEnabled);
    EXPECT_EQ(unset.Hint, "Custom Network (not set)");
    EXPECT_EQ(unset.MenuCaption, "Home");
    EXPECT_EQ(unset.Icon, 2);

    const TCustomNetworkChoice preset = CustomNetworkChoice(settings, 7, false);
    EXPECT_TRUE(preset.ButtonEnabled);
    EXPECT_EQ(preset.Name, settings.PresetNames[7]);
    EXPECT_EQ(preset.Hint, "Press to download the current data from the " + settings.PresetNames[7] + " server");
    // Indexes 9 and -1 are out of range, and any index is refused while a load runs.
    EXPECT_TRUE(CustomNetworkChoice(settings, 9, false).Refused);
    EXPECT_TRUE(CustomNetworkChoice(settings, -1, false).Refused);
    EXPECT_TRUE(CustomNetworkChoice(settings, 3, true).Refused);  // a load is running
}

TEST(PrefValues, StartupPagesAirportListAndColours) {
    TSettings settings;
    settings.StartupPage = 8;
    settings.AirportListMode = 2;
    settings.ShowRobotPilots = 0;
    settings.DefaultColumnWidths = 0;
    // Stored page code 8 shows as "FIR/ARTCC Details". AirportListMode 2 becomes item 1,
    // ShowRobotPilots 0 sets HideRobots, and DefaultColumnWidths 0 becomes item 1.
    TPrefValues values = PrefValuesFrom(settings);
    EXPECT_STREQ(kStartupPageNames[static_cast<std::size_t>(values.StartupPageItem)], "FIR/ARTCC Details");
    EXPECT_EQ(values.AirportListItem, 1);
    EXPECT_TRUE(values.HideRobots);
    EXPECT_EQ(values.ColumnWidthsItem, 1);

    values.AirportListItem = 2;
    values.Colors = DefaultPrefColors();
    values.StartupWindowItem = -1;  // no choice keeps the setting
    values.StartupPageItem = -1;    // no choice stores the overview
    TSettings stored = settings;
    // Returns true when a setting changed. The second store with the same values returns false,
    // and airport item 2 stores mode 1.
    EXPECT_TRUE(StorePrefValues(values, stored));
    EXPECT_EQ(stored.AirportListMode, 1);
    EXPECT_EQ(stored.StartupWindow, settings.StartupWindow);
    EXPECT_EQ(stored.StartupPage, 7);
    EXPECT_EQ(stored.PilotsBackColor, 14745599);
    EXPECT_EQ(stored.VoiceFontColor, 0);
    EXPECT_FALSE(StorePrefValues(values, stored));
    // Page item 9 stores code 10, matching StartupPageIndex(10) giving 9.
    EXPECT_EQ(StartupPageItem(11), -1);
    EXPECT_EQ(StartupPageCode(9), 10);

    // The row comes from the name's prefix (Co, Pi, Rw), and a B before "Color" marks a background
    // swatch.
    EXPECT_EQ(SwatchRow("CoBColor"), kPrefControllers);
    EXPECT_EQ(SwatchRow("PiFColor"), kPrefPilots);
    EXPECT_EQ(SwatchRow("RwBColor"), kPrefVoice);
    EXPECT_TRUE(SwatchIsBackground("PilBColor"));
    EXPECT_FALSE(SwatchIsBackground("PilFColor"));
}

}  // namespace
}  // namespace orvalink
