/*
 * Moves the connection options between TSettings with TAutosaveState and the values of the connect
 * dialog. ConnectValuesFrom turns stored minutes and 0/1 flags into combo indices and bools, and
 * StoreConnectValues turns them back. Both use the same minute tables and item lists, so an index
 * stands for the same minutes either way. ValidateAutoSave may rewrite the autosave path and
 * prefix in the values, which StoreConnectValues then copies into the settings.
 */
#include "ui/ConnectOptions.h"

#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"

namespace orvalink {
namespace {

// Item i of the stale-data combo shows entry i; StaleDataItems adds "Never" after the last one, as
// item 8.
const int kStaleMinutes[] = {3, 5, 10, 15, 20, 30, 45, 60};
const int kIntervalMinutes[] = {2, 3, 4, 5, 10, 15, 20, 30};

template <std::size_t N>
std::vector<std::string> MinuteItems(const int (&minutes)[N]) {
    std::vector<std::string> items;
    for (int m : minutes) items.push_back(std::to_string(m) + " minutes");
    return items;
}

template <std::size_t N>
int ItemOf(const int (&minutes)[N], int value) {
    for (std::size_t i = 0; i < N; ++i)
        if (minutes[i] == value) return static_cast<int>(i);
    return -1;
}

// The number a combo item starts with; false for no item.
bool LeadingNumber(const std::vector<std::string>& items, int item, int& value) {
    // The item's text up to the first space is parsed: "15 minutes" gives 15, while "Never" has no
    // space, so the whole word is parsed and the call fails.
    if (item < 0 || item >= static_cast<int>(items.size())) return false;
    const std::string& text = items[static_cast<std::size_t>(item)];
    return TryParseInt(Trim(text.substr(0, text.find(' '))), value);
}

}  // namespace

const std::vector<std::string>& StaleDataItems() {
    // Built once, on the first call; every later call returns the same list.
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list = MinuteItems(kStaleMinutes);
        list.push_back("Never");
        return list;
    }();
    return items;
}

const std::vector<std::string>& ReloadIntervalItems() {
    static const std::vector<std::string> items = MinuteItems(kIntervalMinutes);
    return items;
}

int StaleDataItemOf(int minutes) {
    // A stored -1 stands for "Never", the last item.
    if (minutes == -1) return static_cast<int>(StaleDataItems().size()) - 1;
    return ItemOf(kStaleMinutes, minutes);
}

int ReloadIntervalItemOf(int minutes) { return ItemOf(kIntervalMinutes, minutes); }

std::vector<std::string> NetworkSelectorItems(const TSettings& settings) {
    // The two custom entries have fixed names; presets 2 and up show their stored names.
    std::vector<std::string> items{"Custom Network 1", "Custom Network 2"};
    for (int i = 2; i < kNetworkPresetCount; ++i) items.push_back(settings.PresetNames[static_cast<std::size_t>(i)]);
    return items;
}

std::string CustomStartItem(const std::string& name, const std::string& url) {
    // Without both a name and a URL, the item reads kCustomNotSet.
    return !name.empty() && !url.empty() ? name : kCustomNotSet;
}

TConnectValues ConnectValuesFrom(const TSettings& s, const TAutosaveState& autosave) {
    TConnectValues v;
    v.StaleItem = StaleDataItemOf(s.OutdatedDataWarning);
    v.UseProxy = s.UseProxy == 1;
    v.ProxyAddress = s.ProxyAddress;
    v.ProxyPort = s.ProxyPort;
    v.ProxyUsername = s.ProxyUsername;
    v.ProxyPassword = s.ProxyPassword;
    v.SavePassword = s.SavePassword == 1;
    v.TeamSpeakLogin = s.TeamSpeakLogin;
    v.TeamSpeakPassword = s.TeamSpeakPassword;
    v.TeamSpeakNickname = s.TeamSpeakNickname;
    v.PresetNames = s.PresetNames;
    v.PresetUrls = s.PresetUrls;
    // An out-of-range stored network gives -1, no selection.
    v.SelectedNetwork = s.SelectedNetwork >= 0 && s.SelectedNetwork < kNetworkPresetCount ? s.SelectedNetwork : -1;
    v.AutoloadAtStart = s.AutoloadAtStart == 1;
    // Stored networks 2 to 4 map to items 0 to 2; any other value gives -1.
    v.StartNetworkItem = s.DefaultNetwork >= 2 && s.DefaultNetwork <= 4 ? s.DefaultNetwork - 2 : -1;
    v.ReloadMinimized = s.AutoloadWhenMinimized == 1;
    v.ReloadRestored = s.AutoloadWhenRestored == 1;
    v.ReloadVoice = s.AutoloadRw == 1;
    v.IntervalItem = ReloadIntervalItemOf(s.AutoloadInterval);
    v.Autosave = autosave.Enabled;
    v.AutosavePrefix = s.AutosavePrefix;
    v.AutosavePath = s.AutosavePath;
    v.AutosaveNumber = std::to_string(autosave.Counter);
    return v;
}

std::string DigitsOnly(const std::string& text) {
    std::string digits;
    // Keeps only ASCII digits: "12a3" gives "123".
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

TAutosaveCheck ValidateAutoSave(TConnectValues& values, const std::string& programFolder,
                                const std::function<bool(const std::string&)>& folderExists) {
    TAutosaveCheck check;
    // A blank or missing path is an error only while autosave is on; otherwise it is quietly reset
    // to the program folder.
    if (values.AutosavePath.empty() || !folderExists(values.AutosavePath)) {
        if (values.Autosave) {
            check.Ok = false;
            check.Focus = TAutosaveCheck::Field::Path;
            check.Message = "Directory " + values.AutosavePath + " does not exist";
            return check;
        }
        values.AutosavePath = programFolder;
    }
    // The prefix is checked only when the path passed, since a path error returns first; with
    // autosave off, a bad prefix becomes "auto".
    if (!IsValidFileName(values.AutosavePrefix)) {
        if (values.Autosave) {
            check.Ok = false;
            check.Focus = TAutosaveCheck::Field::Prefix;
            check.Message = "Autosave file name prefix includes characters not allowed in a file name";
            return check;
        }
        values.AutosavePrefix = "auto";
    }
    return check;
}

void StoreConnectValues(const TConnectValues& v, TSettings& s, TAutosaveState& autosave) {
    // The last item stores -1 for "Never"; any other item stores its minutes, and no valid item
    // leaves the setting unchanged.
    if (v.StaleItem == static_cast<int>(StaleDataItems().size()) - 1) {
        s.OutdatedDataWarning = -1;
    } else {
        int minutes = 0;
        if (LeadingNumber(StaleDataItems(), v.StaleItem, minutes)) s.OutdatedDataWarning = minutes;
    }
    s.UseProxy = v.UseProxy ? 1 : 0;
    s.ProxyAddress = v.ProxyAddress;
    s.ProxyPort = v.ProxyPort;
    s.ProxyUsername = v.ProxyUsername;
    s.ProxyPassword = v.ProxyPassword;
    s.SavePassword = v.SavePassword ? 1 : 0;
    s.TeamSpeakLogin = v.TeamSpeakLogin;
    s.TeamSpeakPassword = v.TeamSpeakPassword;
    s.TeamSpeakNickname = v.TeamSpeakNickname;
    s.PresetNames = v.PresetNames;
    s.PresetUrls = v.PresetUrls;
    s.AutoloadAtStart = v.AutoloadAtStart ? 1 : 0;
    // Only items 0 to 2 are stored, as networks 2 to 4; -1 leaves the default network unchanged.
    if (v.StartNetworkItem >= 0 && v.StartNetworkItem <= 2) s.DefaultNetwork = v.StartNetworkItem + 2;
    s.AutoloadWhenMinimized = v.ReloadMinimized ? 1 : 0;
    s.AutoloadWhenRestored = v.ReloadRestored ? 1 : 0;
    s.AutoloadRw = v.ReloadVoice ? 1 : 0;
    int interval = 0;
    // The interval is kept unchanged when no item is selected.
    if (LeadingNumber(ReloadIntervalItems(), v.IntervalItem, interval)) s.AutoloadInterval = interval;
    autosave.Enabled = v.Autosave;
    s.AutosavePrefix = v.AutosavePrefix;
    s.AutosavePath = v.AutosavePath;
    int number = 0;
    // The counter changes only for a whole number from 1 to 9999; other text keeps the old value.
    if (TryParseInt(Trim(v.AutosaveNumber), number) && number >= 1 && number <= 9999) autosave.Counter = number;
}

}  // namespace orvalink
