/*
 * Builds and reads the names and contents of saved, last-session, autosave and export files, and
 * implements the data loader's file commands on top of them. Loading copies the chosen file over
 * the working data file, records the previous network and status text, then switches
 * CurrentNetwork. The data is then parsed with ParseWebPageData for network 1 or with the
 * ParseStatusFile hook otherwise. On success the loader keeps the shown data and fills the pages;
 * on failure it calls AbortDataLoad. Saving writes the shown data back with rebuilt header lines.
 */
#include "data/DataFiles.h"

#include <array>
#include <cstdio>

#include "base/FileUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/LoadDriver.h"
#include "base/TextUtils.h"
#include "data/StatusParser.h"

namespace orvalink {

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\r\nb\n" gives "a" and "b", "a\n\nb" gives "a", "" and "b", and an empty text gives no
    // lines.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::string NetworkFileStem(std::string_view name) {
    std::string stem;
    for (char c : name) {
        const bool bad = static_cast<unsigned char>(c) < ' ' || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
        stem += bad ? '_' : c;
    }
    while (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.pop_back();
    // The lowercase forms of the program's own file stems (working file, voice list, last-session
    // files) and of the device names.
    static const std::array<const char*, 27> kReserved = {
        "orvalink", "rwurl", "vatsim", "vatsim1", "ivao", "con", "prn", "aux", "nul",
        "com1", "com2", "com3", "com4", "com5", "com6", "com7", "com8", "com9",
        "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    // Windows ignores the extension of a device name, so "nul.x" is "nul".
    const std::string base = LowerCase(Trim(stem.substr(0, stem.find('.'))));
    // "Nul.x " loses its trailing blank, and its base "nul" is reserved, giving "net_Nul.x". A
    // name made only of dots becomes empty and gives "net_".
    bool reserved = stem.empty();
    for (const char* r : kReserved) reserved = reserved || base == r;
    return reserved ? "net_" + stem : stem;
}

std::string LastSessionFileName(int network, std::string_view customName) {
    switch (network) {
    case 1: return "VATSIM1.tmp";
    case 2: return "VATSIM.tmp";
    case 3: return "ivao.tmp";
    case 4: return NetworkFileStem(customName) + ".tmp";
    default: return std::string();
    }
}

std::int64_t FileSizeOf(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // The result is 0 both for an unreadable file and for an empty one; the size is counted by
    // reading the file through.
    if (!f) return 0;
    std::int64_t size = 0;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) size += static_cast<std::int64_t>(got);
    std::fclose(f);
    return size;
}

std::string FileNamePart(std::string_view path) {
    // ':' counts as a separator too, so "C:data.sat" gives "data.sat".
    const std::size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

int NetworkFromFileName(std::string_view path) {
    const std::string name = FileNamePart(path);
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return 0;
    // At most three characters after the first dot are read: "day.sat.bak" and "x.satx" both give
    // 2, while "x.SAT" gives 4.
    const std::string ext = name.substr(dot + 1, 3);
    if (ext == "srv") return 1;
    if (ext == "sat") return 2;
    if (ext == "iva") return 3;
    return 4;
}

std::string SaveExtension(int network) {
    switch (network) {
    case 1: return "srv";
    case 2: return "sat";
    case 3: return "iva";
    case 4: return "cus";
    default: return std::string();
    }
}

std::string SaveFilter(int network) {
    switch (network) {
    case 1: return "VATSIM files - version 1.00|*.srv";
    case 2: return "VATSIM files|*.sat";
    case 3: return "IVAO files|*.iva";
    case 4: return "Custom Network files|*.cus";
    default: return std::string();
    }
}

std::string SaveFileNameWithExtension(std::string_view path, int network) {
    const std::string ext = SaveExtension(network);
    std::string out(path);
    // "C:\dir\today" with network 2 becomes "C:\dir\today.sat". A path ending in a separator, or a
    // name with any dot in it, stays as typed.
    if (!ext.empty() && !FileNamePart(path).empty() && FileNamePart(path).find('.') == std::string::npos)
        out += "." + ext;
    return out;
}

std::string WorkingFileErrorText(std::string_view path) { return "Cannot create file " + std::string(path); }

std::string UnknownDataFileText(std::string_view path) {
    return "The file " + FileNamePart(path) +
           " has no extension naming its network\r\rData files end in .srv, .sat, .iva or .cus\r\rData not loaded";
}

std::string SavedDataStamp(std::string_view shownStamp, std::string_view workingData, const IClock& clock) {
    if (!Trim(shownStamp).empty()) return std::string(shownStamp);
    std::string update;
    // A non-empty "![DateStamp]" line returns at once, even if it comes after an UPDATE line. Only
    // the value after '=' on the first UPDATE line is kept as the fallback.
    for (const std::string& raw : SplitTextLines(workingData)) {
        const std::string line = Trim(raw);
        if (StartsWith(line, "![DateStamp]") && !Trim(line.substr(12)).empty()) return Trim(line.substr(12));
        if (update.empty() && StartsWith(line, "UPDATE")) {
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) update = Trim(line.substr(eq + 1));
        }
    }
    DateTime utc;
    // The fallback is used only if ParseUpdateTime accepts it, and is then shown in local time
    // through the clock.
    return ParseUpdateTime(update, utc) ? LocalDataStamp(utc, clock) : std::string(kUnknownDataStamp);
}

std::string BuildDataFileText(std::string_view workingData, std::string_view dataStamp, int network,
                              std::string_view networkName, bool dropHeaderLines) {
    std::string out = "![DateStamp]" + std::string(dataStamp) + "\r\n";
    if (network == 4) out += "![Network]" + std::string(networkName) + "\r\n";
    // Room for the CR LF each line may gain.
    out.reserve(out.size() + workingData.size() + workingData.size() / 32);
    for (const std::string& line : SplitTextLines(workingData)) {
        // Leaving out the data's own header lines keeps a file saved from a loaded file from
        // carrying two sets. The match is made on the untrimmed start of the line.
        if (dropHeaderLines && (StartsWith(line, "![DateStamp]") || StartsWith(line, "![Network]"))) continue;
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    const char last = folder.back();
    if (last == '\\' || last == '/') return std::string(folder) + std::string(name);
    // '/' is used only when the folder has '/' and no '\': "a/b" gives "a/b/c", while "a\b" and
    // "a" give "a\b\c" and "a\c".
    const char sep = folder.find('/') != std::string_view::npos && folder.find('\\') == std::string_view::npos ? '/' : '\\';
    return std::string(folder) + sep + std::string(name);
}

std::string AutosaveFileName(std::string_view folder, std::string_view prefix, int counter, int network) {
    // Networks other than 3 and 4, including 1, get ".sat". Prefix "auto", counter 7 and network 3
    // give "auto0007.iva".
    const char* ext = network == 3 ? ".iva" : network == 4 ? ".cus" : ".sat";
    return JoinPath(folder, std::string(prefix) + ZeroPad(counter, 4) + ext);
}

std::string ServerListExportText(const std::vector<std::pair<std::string, std::string>>& hostsAndIdents) {
    std::string out;
    for (const auto& [host, ident] : hostsAndIdents) out += host + " " + ident + "\r\n";
    // The closing empty line is written even for an empty list, which gives just CR LF.
    return out + "\r\n";
}

bool TDataLoader::CopyOverWorkingFile(const std::string& from) {
    std::string bytes;
    // A read failure shows a fixed title and a write failure names the working file. Either way
    // nothing in State changes here.
    if (!ReadWholeFile(from, bytes)) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, "Open File Error");
        return false;
    }
    if (WriteWholeFile(DataFilePath(), bytes)) return true;
    prompt_.Show(PromptKind::Error, PromptButtons::Ok, WorkingFileErrorText(DataFilePath()));
    return false;
}

LoadOutcome TDataLoader::LoadDataFile(const std::string& path) {
    // Returns Refused before LoadRunning is set, so a load already running is not disturbed.
    if (Busy()) return LoadOutcome::Refused;
    State.LoadRunning = true;
    view_.CloseDetailsWindows();
    LoadOutcome outcome = LoadOutcome::NotLoaded;
    const int network = NetworkFromFileName(path);
    if (network == 0) {
        // Checked before the copy, so the working file keeps what it holds.
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, UnknownDataFileText(path));
    } else if (CopyOverWorkingFile(path)) {
        // The network on show and status panel 0's text are recorded before CurrentNetwork
        // changes.
        State.ShownNetwork = State.CurrentNetwork;
        State.PrevStatusText = view_.StatusPanel(0);
        State.CurrentNetwork = network;
        // Column widths are stored only when the booking view is not on show, and booking mode is
        // then left.
        if (!State.BookingMode) view_.StoreColumnWidths();
        State.BookingMode = false;
        if (Hooks.ClearPreviousPilots) Hooks.ClearPreviousPilots();
        int server = 0;
        // This load passes mode 2 to the parser. Without a ParseStatusFile hook the result is 2,
        // which counts as a failure.
        const int r = network == 1 ? ParseWebPageData(2) : Hooks.ParseStatusFile ? Hooks.ParseStatusFile(2, server) : 2;
        if (r != 0) {
            AbortDataLoad();
        } else {
            KeepShownData();
            const std::string name = FileNamePart(path);
            // The pages get the file name cut at its first dot.
            if (Hooks.FillAllPages) Hooks.FillAllPages(2, name.substr(0, name.find('.')));
            State.NoDataShownYet = false;
            State.ShownNetwork = network;
            // The name is matched without regard to case, and the flights page opens only when the
            // window is visible.
            if (UpperCase(name) == "AIRLINES.IVA" && !view_.WindowHidden() && Hooks.ShowFlightsPage)
                Hooks.ShowFlightsPage();
            outcome = LoadOutcome::Loaded;
        }
    }
    // Cleared on every path once LoadRunning has been set.
    State.LoadRunning = false;
    return outcome;
}

bool TDataLoader::SaveDataFile(const std::string& typed) {
    const int net = State.CurrentNetwork;
    // Returns false with no prompt when nothing is shown or the network is outside 1-4.
    if (State.ShownData.empty() || net < 1 || net > 4) return false;
    const std::string path = SaveFileNameWithExtension(typed, net);
    const std::string name = State.LoadedNetworkName.empty() ? NetworkName(net) : State.LoadedNetworkName;
    const std::string stamp = SavedDataStamp(State.DataStamp, State.ShownData, clock_);
    // Header lines are rebuilt from the stamp and the name, and the data's own header lines are
    // dropped so they are not doubled.
    if (WriteWholeFile(path, BuildDataFileText(State.ShownData, stamp, net, name, true))) return true;
    prompt_.Show(PromptKind::Error, PromptButtons::Ok, "Cannot write file " + path + WriteFailureCause());
    return false;
}

LoadOutcome TDataLoader::LastSessionClick(int network) {
    if (Busy()) return LoadOutcome::Refused;
    if (network < 1 || network > 4) return LoadOutcome::NotLoaded;
    view_.CloseDetailsWindows();
    // The custom network's stem comes from urls_.NetworkNames[4].
    const std::string path = ProgramPath(LastSessionFileName(network, urls_.NetworkNames[4]));
    // A missing file returns quietly and a failed copy shows its prompt. In both cases State is
    // still untouched, because LoadRunning is set only after this check.
    if (!FileExists(path) || !CopyOverWorkingFile(path)) return LoadOutcome::NotLoaded;
    State.LoadRunning = true;
    State.ShownNetwork = State.CurrentNetwork;
    State.PrevStatusText = view_.StatusPanel(0);
    State.CurrentNetwork = network;
    if (!State.BookingMode) view_.StoreColumnWidths();
    State.BookingMode = false;
    int server = 0;
    // A last session uses mode 3, where an opened file uses mode 2, and FillAllPages gets no file
    // name.
    const int r = network == 1 ? ParseWebPageData(3) : Hooks.ParseStatusFile ? Hooks.ParseStatusFile(3, server) : 2;
    LoadOutcome outcome = LoadOutcome::NotLoaded;
    if (r != 0) {
        AbortDataLoad();
    } else {
        KeepShownData();
        if (Hooks.FillAllPages) Hooks.FillAllPages(3, std::string());
        State.NoDataShownYet = false;
        State.ShownNetwork = network;
        outcome = LoadOutcome::Loaded;
    }
    State.LoadRunning = false;
    return outcome;
}

bool TDataLoader::ExportServerList(const std::string& path,
                                   const std::vector<std::pair<std::string, std::string>>& hostsAndIdents) {
    // On failure the prompt adds WriteFailureCause to the path.
    if (WriteWholeFile(path, ServerListExportText(hostsAndIdents))) return true;
    prompt_.Show(PromptKind::Error, PromptButtons::Ok, "Cannot write file " + path + WriteFailureCause());
    return false;
}

}  // namespace orvalink
