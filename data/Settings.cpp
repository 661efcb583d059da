/*
 * Defines the program's settings keys, their defaults, and the steps that load, save and migrate
 * them. VisitVersion, VisitMain and VisitOther list every key once, in file order, and hand each
 * to a KeyVisitor. That visitor either sets the default (the TSettings constructor), reads the key
 * through an ISettingsStore (LoadSettings) or writes it (SaveSettings), so a key's section, name
 * and default are shared by all three paths. Load and save also convert between stored and
 * in-force forms: scrambled passwords, the three World Clock airports kept as one text, and
 * repairs of outdated or malformed values. The last functions check quick buttons against
 * reference lookups and list the program folder's .sel selection files.
 */
#include "data/Settings.h"

#include <algorithm>

#include "base/FileUtils.h"
#include "data/AuxiliaryUnit.h"

namespace orvalink {

const char* const kDefaultVatsimLocatorUrl = "http://status.vatsim.net/data";
const char* const kDefaultIvaoLocatorUrl = "http://www.ivao.aero/whazzup/";
// Preset slots 0 and 1 have no default name or URL; slot 7's defaults are also what LoadSettings
// restores over the former value below.
const std::array<const char*, kNetworkPresetCount> kDefaultPresetNames = {
    "", "", "EUROBOOK", "FPI", "NVAS", "Cardinal VA", "BAV", "IVAO Scheduling", "FPIBook"};
const std::array<const char*, kNetworkPresetCount> kDefaultPresetUrls = {
    "",
    "",
    "http://booking.eurobook.net/eubooking/",
    "http://data.fpinetwork.net",
    "http://www.nvas.net/whazzup",
    "http://www.cardinalva.net/whazzup",
    "http://data.bavirtual.net:81/data/worldwide",
    "http://www.ivao.aero/schedule",
    "http://booking.fpinetwork.net/fbs/"};
// A stored preset 7 with this URL, or named "VAI", is reset to the current slot 7 defaults by
// LoadSettings.
const char* const kFormerPreset7Url = "http://www.vai-booking.net/schedule";

namespace {

// Default for each report list's stored column widths, one comma-separated value per column.
constexpr const char* kDefaultColumnWidths = "0,0,0,0,0,0,0";
// LoadSettings replaces any stored value whose length is not 9, the length of this default.
constexpr const char* kDefaultMapStartup = "111111000";
constexpr const char* kDefaultWorldClockViews = "111001";

// Goes over the keys of one stretch of the file in the file's key order.
// The visitor reads or writes each field; defaults live here only.
class KeyVisitor {
public:
    virtual ~KeyVisitor() = default;
    virtual void Int(const char* section, const std::string& key, int& field, int def) = 0;
    virtual void Str(const char* section, const std::string& key, std::string& field, const std::string& def) = 0;
};

// Kept apart from VisitMain because saving writes Version at a different point than loading reads
// it.
void VisitVersion(TSettings& s, KeyVisitor& v)
{
    v.Str(kSecOther, "Version", s.Version, "");
}

// programFolder only serves as the Autosave Path default; the constructor passes "", so that
// default stays empty until LoadSettings runs.
void VisitMain(TSettings& s, KeyVisitor& v, const std::string& programFolder)
{
    const char* d = kSecDisplay;
    v.Int(d, "All airports in list", s.AirportListMode, 0);
    v.Int(d, "Show welcome screen", s.ShowWelcomeScreen, 1);
    v.Int(d, "Controllers display background color", s.ControllersBackColor, 15268072);
    v.Int(d, "Controllers display font color", s.ControllersFontColor, 8404992);
    v.Int(d, "Pilots display background color", s.PilotsBackColor, 14745599);
    v.Int(d, "Pilots display font color", s.PilotsFontColor, 8404992);
    v.Int(d, "RW servers display background color", s.VoiceBackColor, 16776440);
    v.Int(d, "RW Servers display font color", s.VoiceFontColor, 0);
    v.Int(d, "Show RW expanded", s.ShowVoiceExpanded, 0);
    v.Int(d, "Start-up window", s.StartupWindow, 1);
    v.Int(d, "Start-up page", s.StartupPage, 7);
    v.Int(d, "Default Column Widths", s.DefaultColumnWidths, 1);
    v.Int(d, "Show robot pilots", s.ShowRobotPilots, 1);
    v.Int(d, "Show prefiled", s.ShowPrefiled, 1);
    v.Int(d, "Window Width", s.WindowWidth, 0);
    v.Int(d, "Window Height", s.WindowHeight, 0);
    v.Int(d, "Window Left", s.WindowLeft, 0);
    v.Int(d, "Window Top", s.WindowTop, 0);
    // The field index comes from each row's identity, so widths stored under "ATC1 columns" always
    // land in ColumnWidths[ListIndex(ListId::AtcLV1)].
    for (const ReportListKey& list : kReportListKeys)
        v.Str(d, list.settingsKey, s.ColumnWidths[static_cast<std::size_t>(ListIndex(list.id))], kDefaultColumnWidths);

    const char* p = kSecPing;
    v.Int(p, "Color Range 1", s.PingColorRange1, 250);
    v.Int(p, "Color Range 2", s.PingColorRange2, 500);
    v.Int(p, "Ping Tries", s.PingTries, 5);
    v.Int(p, "Packet Size", s.PingPacketSize, 32);
    v.Int(p, "Time Out", s.PingTimeOut, 4000);
    v.Str(p, "Unchecked", s.PingUnchecked, "");

    // Keys are numbered from 1, so button 0 is stored under "Button1", "Airport1" and "FIR1".
    for (int i = 0; i < kQuickButtonCount; ++i) {
        const std::string n = IntToStr(i + 1);
        v.Str(kSecButtons, "Button" + n, s.QuickButtonCountries[i], kDefaultQuickCountries[i]);
        v.Str(kSecButtons, "Airport" + n, s.QuickButtonAirports[i], kDefaultQuickAirports[i]);
        v.Str(kSecButtons, "FIR" + n, s.QuickButtonFirs[i], kDefaultQuickFirs[i]);
    }

    const char* c = kSecConnection;
    v.Int(c, "Outdated Data Warning", s.OutdatedDataWarning, 10);
    v.Str(c, "VATSIM Servers Locator Url", s.VatsimLocatorUrl, kDefaultVatsimLocatorUrl);
    v.Str(c, "IVAO Servers Locator Url", s.IvaoLocatorUrl, kDefaultIvaoLocatorUrl);
    v.Int(c, "Use proxy", s.UseProxy, 0);
    v.Str(c, "Proxy address", s.ProxyAddress, "");
    v.Str(c, "Proxy port", s.ProxyPort, "80");
    v.Str(c, "Proxy username", s.ProxyUsername, "");
    v.Str(c, "Proxy password", s.ProxyPassword, "");
    v.Int(c, "Save password", s.SavePassword, 0);
    v.Str(c, "TeamSpeak login", s.TeamSpeakLogin, "");
    v.Str(c, "TeamSpeak password", s.TeamSpeakPassword, "");
    v.Str(c, "TeamSpeak nickname", s.TeamSpeakNickname, "");
    for (int i = 0; i < kNetworkPresetCount; ++i) {
        const std::string prefix = "Network" + ZeroPad(i, 2);
        v.Str(c, prefix + " Name", s.PresetNames[i], kDefaultPresetNames[i]);
        v.Str(c, prefix + " Url", s.PresetUrls[i], kDefaultPresetUrls[i]);
    }
    // -1 is the default, meaning no preset; SaveSettings checks the range before using it as an
    // index.
    v.Int(c, "Selected Network", s.SelectedNetwork, -1);
    v.Int(c, "Autoload at start", s.AutoloadAtStart, 0);
    v.Int(c, "Default network", s.DefaultNetwork, 2);
    v.Int(c, "Autoload when minimized", s.AutoloadWhenMinimized, 0);
    v.Int(c, "Autoload when restored", s.AutoloadWhenRestored, 0);
    v.Int(c, "Autoload interval", s.AutoloadInterval, 3);
    v.Int(c, "Autoload RW", s.AutoloadRw, 0);
    v.Str(c, "Autosave Prefix", s.AutosavePrefix, "auto");
    v.Str(c, "Autosave Path", s.AutosavePath, programFolder);

    v.Str(kSecGauge, "FS Path", s.FsPath, "");
    v.Int(kSecGauge, "Gauge output", s.GaugeOutput, 0);

    const char* n = kSecNotification;
    v.Int(n, "FS messages display time", s.FsMessagesDisplayTime, -15);
    v.Int(n, "Popup windows", s.PopupWindows, 0);
    v.Int(n, "FS messages", s.FsMessages, 0);
    v.Int(n, "Popup window top", s.PopupWindowTop, -20);
    v.Int(n, "Popup window left", s.PopupWindowLeft, 20);
    v.Int(n, "Notify with sound", s.NotifyWithSound, 1);
    v.Int(n, "Selected ATC on menu", s.SelectedAtcOnMenu, 1);
    v.Int(n, "Selected Pilots on menu", s.SelectedPilotsOnMenu, 1);
    v.Int(n, "Show ATC within range", s.ShowAtcWithinRange, 1);

    const char* m = kSecMetar;
    v.Int(m, "Wind", s.MetarWind, 25);
    v.Str(m, "Clouds Coverage", s.MetarCloudsCoverage, "Bro#Ove#");
    v.Int(m, "Clouds Height", s.MetarCloudsHeight, 1000);
    v.Int(m, "Visibility", s.MetarVisibility, 2000);
    v.Int(m, "Rain", s.MetarRain, 1);
    v.Int(m, "Thunderstorm", s.MetarThunderstorm, 1);
    v.Int(m, "Snow", s.MetarSnow, 1);
    v.Int(m, "Filter Wind", s.MetarFilterWind, 1);
    v.Int(m, "Filter Ceiling", s.MetarFilterCeiling, 1);
    v.Int(m, "Filter Visibility", s.MetarFilterVisibility, 1);
    v.Int(m, "Filter Rain", s.MetarFilterRain, 0);
    v.Int(m, "Filter Thunderstorm", s.MetarFilterThunderstorm, 1);
    v.Int(m, "Filter Snow", s.MetarFilterSnow, 0);
    v.Int(m, "NOAA cycles", s.NoaaCycles, 1);
    v.Int(m, "NOAA refresh", s.NoaaRefresh, 15);
    v.Int(m, "NOAA confirm", s.NoaaConfirm, 1);
    v.Int(m, "Print names", s.PrintNames, 1);
    v.Int(m, "Print decoded", s.PrintDecoded, 1);

    const char* g = kSecMap;
    v.Int(g, "EnableMap", s.EnableMap, 1);
    // This default reads QuickButtonCountries[0], which the button keys above have already set in
    // this same pass (a default or a loaded value). Moving the Map keys before the Buttons keys
    // would make the default come from an old value.
    v.Str(g, "DefaultRegion", s.DefaultRegion, s.QuickButtonCountries[0]);
    v.Str(g, "Startup", s.MapStartup, kDefaultMapStartup);
    v.Str(g, "FontName", s.MapFontName, "Verdana");
    v.Int(g, "FontSize", s.MapFontSize, 7);
    v.Int(g, "LandColor", s.LandColor, 14544622);
    v.Int(g, "SeaColor", s.SeaColor, 16763541);
    v.Int(g, "FirColor", s.FirColor, 15790320);
    v.Int(g, "UirColor", s.UirColor, 16119285);
}

// The second part of OtherParameters, with World Clock Airports as one text.
void VisitOther(TSettings& s, KeyVisitor& v, std::string& worldClockAirports)
{
    const char* o = kSecOther;
    v.Str(o, "ipaddr path", s.IpaddrPath, "");
    v.Str(o, "ExtraRW", s.ExtraRW, "x");
    v.Str(o, "Selection Definitions", s.SelectionDefinitions, "");
    v.Str(o, "World Clock Views", s.WorldClockViews, kDefaultWorldClockViews);
    // Depends on the first three quick button airports already being visited in VisitMain, which
    // must therefore run before VisitOther.
    v.Str(o, "World Clock Airports", worldClockAirports,
          s.QuickButtonAirports[0] + s.QuickButtonAirports[1] + s.QuickButtonAirports[2]);
    v.Int(o, "Eurobook Times", s.EurobookTimes, 0);
}

// Ignores section and key and only copies each default into its field.
class DefaultsVisitor : public KeyVisitor {
public:
    void Int(const char*, const std::string&, int& field, int def) override { field = def; }
    void Str(const char*, const std::string&, std::string& field, const std::string& def) override { field = def; }
};

// The default given to each key passes straight to the store read.
class LoadVisitor : public KeyVisitor {
public:
    explicit LoadVisitor(ISettingsStore& store) : store_(store) {}
    void Int(const char* section, const std::string& key, int& field, int def) override
    {
        field = ReadInteger(store_, section, key, def);
    }
    void Str(const char* section, const std::string& key, std::string& field, const std::string& def) override
    {
        field = store_.ReadString(section, key, def);
    }

private:
    ISettingsStore& store_;
};

class SaveVisitor : public KeyVisitor {
public:
    explicit SaveVisitor(ISettingsStore& store) : store_(store) {}
    void Int(const char* section, const std::string& key, int& field, int) override
    {
        // The write is evaluated before ok_, so every remaining key is still written after a
        // failure, while ok_ keeps any earlier false.
        ok_ = WriteInteger(store_, section, key, field) && ok_;
    }
    void Str(const char* section, const std::string& key, std::string& field, const std::string&) override
    {
        ok_ = store_.WriteString(section, key, field) && ok_;
    }
    // Keys written but never read back.
    void WriteOnly(const char* section, const std::string& key, const std::string& value)
    {
        ok_ = store_.WriteString(section, key, value) && ok_;
    }
    bool ok() const { return ok_; }

private:
    ISettingsStore& store_;
    bool ok_ = true;
};

// The text holds three 4-character codes back to back; piece i starts at Copy position i*4+1, that
// is 1, 5 and 9. A shorter text leaves the later pieces short or empty.
void SplitWorldClockAirports(TSettings& s, const std::string& text)
{
    for (int i = 0; i < 3; ++i) s.WorldClockAirports[i] = Copy(text, i * 4 + 1, 4);
}

}  // namespace

// Runs the same visits as LoadSettings with the defaults visitor, so a fresh TSettings holds
// exactly the values a missing file would give, except for Autosave Path.
TSettings::TSettings()
{
    DefaultsVisitor defaults;
    VisitVersion(*this, defaults);
    VisitMain(*this, defaults, std::string());
    std::string airports;
    VisitOther(*this, defaults, airports);
    SplitWorldClockAirports(*this, airports);
}

// Replaces the last three characters of the lowercased path with "ini": "C:\Prog\App.EXE" gives
// "c:\prog\app.ini". A path shorter than three characters gives just "ini".
std::string SettingsFileName(const std::string& exePath)
{
    const std::string lower = LowerCase(exePath);
    if (lower.size() < 3) return "ini";
    return lower.substr(0, lower.size() - 3) + "ini";
}

void LoadSettings(ISettingsStore& store, TSettings& s, const std::string& programFolder)
{
    // The key reads below still run when the file did not exist; each then falls back to its
    // default.
    s.FileExisted = store.Existed();
    LoadVisitor load(store);
    VisitVersion(s, load);
    VisitMain(s, load, programFolder);
    std::string airports;
    VisitOther(s, load, airports);

    // A file with no Version key and start-up page 1 gets page 7, the current default.
    if (s.Version.empty() && s.StartupPage == 1) s.StartupPage = 7;
    // The stored proxy password counts only when Save password is 1; otherwise it is dropped on
    // load.
    s.ProxyPassword = s.SavePassword == 1 ? UnscrambleText(s.ProxyPassword) : std::string();
    // Saved as "A" + password + "A", scrambled.
    const std::string teamSpeak = UnscrambleText(s.TeamSpeakPassword);
    // Strips the first and last characters of the unscrambled text. Anything shorter than two
    // characters gives an empty password.
    s.TeamSpeakPassword = teamSpeak.size() >= 2 ? teamSpeak.substr(1, teamSpeak.size() - 2) : std::string();
    if (s.PresetNames[7] == "VAI" || s.PresetUrls[7] == kFormerPreset7Url) {
        s.PresetNames[7] = kDefaultPresetNames[7];
        s.PresetUrls[7] = kDefaultPresetUrls[7];
    }
    // Any length other than 9, including an empty value, falls back to the default.
    if (s.MapStartup.size() != 9) s.MapStartup = kDefaultMapStartup;
    if (Trim(s.WorldClockViews).empty()) s.WorldClockViews = kDefaultWorldClockViews;
    // Done after the repairs above and last in the load, because VisitOther only fills the
    // combined text.
    SplitWorldClockAirports(s, airports);
}

bool SaveSettings(ISettingsStore& store, TSettings& s, const LearnedLocators& learned)
{
    // This clears the password in s as well, so it is also dropped from the values in force, not
    // only from the file.
    if (s.SavePassword != 1) s.ProxyPassword.clear();

    // The file gets the stored forms; s keeps the values in force.
    TSettings out = s;
    // Every save stamps the current version, so later loads skip the no-Version repair of
    // StartupPage.
    out.Version = kSettingsVersion;
    // Slots 2, 3 and 4 of learned are used: a learned URL is stored only when it is non-empty and
    // its save flag is set. Slot 4 replaces the URL of the selected preset, and only when
    // SelectedNetwork is a valid preset index.
    if (!learned.urls[2].empty() && learned.save[2]) out.VatsimLocatorUrl = learned.urls[2];
    if (!learned.urls[3].empty() && learned.save[3]) out.IvaoLocatorUrl = learned.urls[3];
    if (!learned.urls[4].empty() && learned.save[4] && s.SelectedNetwork >= 0 &&
        s.SelectedNetwork < kNetworkPresetCount)
        out.PresetUrls[s.SelectedNetwork] = learned.urls[4];
    out.ProxyPassword = ScrambleText(s.ProxyPassword);
    out.TeamSpeakPassword = ScrambleText("A" + s.TeamSpeakPassword + "A");

    // Custom Network Name and Icon follow Selected Network in their section.
    class MainSaver : public SaveVisitor {
    public:
        // Keeps the settings being written so it can add the two extra keys from the same values.
        MainSaver(ISettingsStore& store, const TSettings& settings) : SaveVisitor(store), s_(settings) {}
        void Int(const char* section, const std::string& key, int& field, int def) override
        {
            SaveVisitor::Int(section, key, field, def);
            if (key == "Selected Network") {
                WriteOnly(section, "Custom Network Name", s_.CustomNetworkName);
                // The icon number is SelectedNetwork + 2, e.g. -1 (no preset) gives "1". The
                // widening cast keeps the sum from overflowing int.
                WriteOnly(section, "Custom Network Icon", IntToStr(static_cast<long long>(s_.SelectedNetwork) + 2));
            }
        }

    private:
        const TSettings& s_;
    } save(store, out);

    // The main stretch is written first, then Version, then the Other keys. Version goes into the
    // Other section ahead of VisitOther's keys, while loading reads it first.
    VisitMain(out, save, std::string());
    VisitVersion(out, save);
    // Joins the three airports into the single text that SplitWorldClockAirports cuts apart on
    // load.
    std::string airports = out.WorldClockAirports[0] + out.WorldClockAirports[1] + out.WorldClockAirports[2];
    VisitOther(out, save, airports);
    // Flushed even when a write failed; the result is false if either any write or the flush
    // failed.
    const bool flushed = store.Flush();
    return save.ok() && flushed;
}

void MigrateQuickButtons(TSettings& s, const CodeLookup& countryOfIcao, const CodeLookup& airportFir,
                         IPrompt& prompt)
{
    // Buttons still holding both their default country and airport are left alone.
    for (int n = 0; n < kQuickButtonCount; ++n) {
        if (s.QuickButtonCountries[n] == kDefaultQuickCountries[n] && s.QuickButtonAirports[n] == kDefaultQuickAirports[n])
            continue;
        // The airport's first two characters give its country; e.g. an airport "EGLL" on a button
        // whose country is some other name fails the match.
        const std::string country = countryOfIcao(Copy(s.QuickButtonAirports[n], 1, 2));
        if (country != s.QuickButtonCountries[n]) {
            s.QuickButtonAirports[n].clear();
            s.QuickButtonFirs[n].clear();
            // No break, so if several default buttons share the country, the last of them supplies
            // the FIR and airport. If none matches, both stay empty.
            for (int b = 0; b < kQuickButtonCount; ++b) {
                if (kDefaultQuickCountries[b] != s.QuickButtonCountries[n]) continue;
                s.QuickButtonFirs[n] = kDefaultQuickFirs[b];
                s.QuickButtonAirports[n] = kDefaultQuickAirports[b];
            }
        } else {
            // The country agrees, so only the FIR is derived from the kept airport.
            s.QuickButtonFirs[n] = airportFir(s.QuickButtonAirports[n]);
        }
    }
    // Checks every button, including skipped default ones, and shows the notice at most once
    // however many are incomplete.
    bool incomplete = false;
    for (int n = 0; n < kQuickButtonCount; ++n)
        if (s.QuickButtonAirports[n].empty() || s.QuickButtonFirs[n].empty()) incomplete = true;
    if (!incomplete) return;
    prompt.Show(PromptKind::Information, PromptButtons::Ok,
                "Since the version you are upgrading from, the use of customizable AIRPORT (v1.20) and FIR/ARTCC "
                "(v1.23) buttons has been introduced.\r\r"
                "Wherever possible these buttons have been set according to the country buttons you have defined "
                "in the previous version.\r"
                "However, some Airport and/or FIR/ARTCC buttons could not be set.\r\r"
                "You can set these buttons anytime from the \"Options->Customize Country Buttons\" menu.");
}

std::vector<std::string> StoredSelectionNames(const std::string& programFolder) {
    std::vector<std::string> names;
    // The name must be longer than four characters, so a file named only ".sel" is skipped. The
    // extension is matched without regard to case.
    for (const std::string& name : FolderFileNames(programFolder))
        if (name.size() > 4 && SameText(name.substr(name.size() - 4), ".sel"))
            names.push_back(name.substr(0, name.size() - 4));
    // The order Windows lists a folder in: by name, without regard to case.
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return names;
}

SelectionFileList ListSelectionFiles(const std::string& programFolder, const std::string& defaultName,
                                     const std::string& loadedName)
{
    // Each item is the uppercased name behind a one-character mark: "*" for the default selection,
    // " " otherwise. E.g. files "asia.sel" and "Europe.sel" with default "europe" give " ASIA" and
    // "*EUROPE".
    SelectionFileList list;
    const std::vector<std::string> names = StoredSelectionNames(programFolder);
    const std::string defaultUpper = UpperCase(defaultName);
    for (const std::string& name : names) {
        const std::string upper = UpperCase(name);
        // An empty default name never marks any item, even though the comparison is made in upper
        // case.
        list.items.push_back((!defaultUpper.empty() && upper == defaultUpper ? "*" : " ") + upper);
    }
    // Without a loaded name, selected and the default box keep SelectionFileList's own initial
    // values.
    if (loadedName.empty()) return list;
    const std::string loadedUpper = UpperCase(loadedName);
    // Tries the unmarked form first, then the marked one. With the example above, loaded "Europe"
    // misses " EUROPE" and finds "*EUROPE" at index 1, so the box is enabled and checked.
    for (const std::string& wanted : {" " + loadedUpper, "*" + loadedUpper}) {
        const auto it = std::find(list.items.begin(), list.items.end(), wanted);
        if (it == list.items.end()) continue;
        list.selected = static_cast<int>(it - list.items.begin());
        list.defaultBoxEnabled = true;
        list.defaultBoxChecked = wanted[0] == '*';
        break;
    }
    return list;
}

}  // namespace orvalink
