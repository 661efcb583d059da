/*
 * Holds the fourteen selection lists in case-insensitive sorted order and converts them to and
 * from the ".sel" text. Add keeps each list sorted and free of entries that differ only in case,
 * which the binary search in Contains depends on. A load checks the whole text with
 * SelectionTextWhole before ParseSelectionText builds a staged copy; TSelection then swaps that
 * copy in and calls each subscriber.
 */
#include "ui/SelectionDefinitions.h"

#include <algorithm>

#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "data/DataFiles.h"

namespace orvalink {
namespace {

// Index 0 is an empty placeholder so list numbers 1-14 index the table directly, as they do
// SelectionLists.
constexpr const char* kSectionLines[kSelectionListCount + 1] = {
    "",           "[Names]",       "[AtcCountry]",     "[AtcFir]",         "[AtcCode]",
    "[AtcCallsign]", "[PilAirline]", "[PilCallsign]",   "[PilOrigCode]",    "[PilDestCode]",
    "[PilOrigFir]", "[PilDestFir]",  "[PilOrigCountry]", "[PilDestCountry]", "[UserID]"};

// A stored set is a short list of names and codes.
constexpr std::size_t kMostFileBytes = 4 * 1024 * 1024;

// Add sorts with CompareText and Contains searches with it; if the two orderings differed, the
// binary search would miss entries.
bool LessNoCase(const std::string& a, const std::string& b) { return CompareText(a, b) < 0; }

}  // namespace

const char* SelectionSectionLine(int list) {
    return list >= 1 && list <= kSelectionListCount ? kSectionLines[list] : "";
}

// Only "AND" after trimming counts; "OR", empty or any other text gives OR.
bool PilOperatorIsAnd(std::string_view pilOperator) { return Trim(pilOperator) == "AND"; }

const std::vector<std::string>& TSelectionDefinitions::List(int list) const {
    // A shared empty list for numbers outside 1-14, so callers can loop over the result without
    // checking.
    static const std::vector<std::string> none;
    return list >= 1 && list <= kSelectionListCount ? SelectionLists[static_cast<std::size_t>(list)] : none;
}

bool TSelectionDefinitions::Add(int list, const std::string& entry) {
    if (list < 1 || list > kSelectionListCount) return false;
    std::vector<std::string>& entries = SelectionLists[static_cast<std::size_t>(list)];
    // Example: list ["EGLL", "LFPG"], Add "egll": lower_bound stops at "EGLL", SameText holds, the
    // list stays as it was and true is returned; Add "KJFK" is inserted between the two.
    const auto at = std::lower_bound(entries.begin(), entries.end(), entry, LessNoCase);
    if (at != entries.end() && SameText(*at, entry)) return true;
    entries.insert(at, entry);
    return true;
}

bool TSelectionDefinitions::Contains(int list, std::string_view text) const {
    const std::vector<std::string>& entries = List(list);
    const auto at = std::lower_bound(entries.begin(), entries.end(), text,
                                     [](const std::string& a, std::string_view b) { return CompareText(a, b) < 0; });
    // lower_bound yields the first entry not less than text, and only SameText on that entry
    // decides, so a prefix of an entry doesn't count.
    return at != entries.end() && SameText(*at, text);
}

bool TSelectionDefinitions::Empty() const {
    for (int list = 1; list <= kSelectionListCount; ++list)
        if (!List(list).empty()) return false;
    return true;
}

std::string SelectionFileText(const TSelectionDefinitions& definitions) {
    std::string text;
    for (int list = 1; list <= kSelectionListCount; ++list) {
        // Every section line is written even for an empty list, as SelectionTextWhole demands all
        // fourteen on reading back.
        text += kSectionLines[list];
        text += "\r\n";
        for (const std::string& entry : definitions.List(list)) text += entry + "\r\n";
    }
    text += "PilOperator=" + definitions.PilOperator + "\r\n";
    text += "IncludeSup=" + IntToStr(definitions.IncludeSup) + "\r\n";
    return text;
}

TSelectionDefinitions ParseSelectionText(std::string_view text) {
    TSelectionDefinitions result;
    // Entry lines before the first section line are dropped, since current stays 0.
    int current = 0;  // no section yet
    for (const std::string& line : SplitTextLines(text)) {
        // Lines are used as they stand: nothing is trimmed.
        if (line.empty() || line[0] == ';') continue;
        if (StartsWith(line, "PilOperator=")) {
            // At most three characters after the "=" are kept, enough for "AND" or "OR".
            result.PilOperator = line.substr(12, 3);
        } else if (StartsWith(line, "IncludeSup=")) {
            // Only the first character after the "=" is read: a missing or non-digit value gives
            // 0, and "IncludeSup=12" gives 1.
            const char digit = line.size() > 11 ? line[11] : ' ';
            result.IncludeSup = IsAsciiDigit(digit) ? digit - '0' : 0;
        } else if (line[0] == '[') {
            // A bracketed line naming no section leaves the current section as it was and is not
            // stored as an entry.
            for (int list = 1; list <= kSelectionListCount; ++list)
                if (line == kSectionLines[list]) current = list;
        } else if (current != 0) {
            // Through Add, the parsed lists come out sorted and without case-only duplicates
            // whatever the file's order.
            result.Add(current, line);
        }
    }
    return result;
}

bool SelectionTextWhole(std::string_view text) {
    // What comes next: a section line (1-14), the operator line (15), the
    // supervisor line (16), nothing more (17).
    int expected = 1;
    for (const std::string& line : SplitTextLines(text)) {
        if (line.empty() || line[0] == ';') continue;
        // Any further non-comment line after the IncludeSup line makes the text not whole.
        if (expected == 17) return false;
        if (expected == 16) {
            // An "IncludeSup=" line with nothing after it is refused; the value itself is not
            // checked here.
            if (!StartsWith(line, "IncludeSup=") || line.size() == 11) return false;
            expected = 17;
        } else if (StartsWith(line, "PilOperator=")) {
            if (expected != 15) return false;
            expected = 16;
        } else if (StartsWith(line, "IncludeSup=")) {
            return false;
        } else if (expected <= kSelectionListCount && line == kSectionLines[expected]) {
            // Only the section due next advances: after "[Names]" expected is 2, so the next
            // section line must be "[AtcCountry]".
            ++expected;
        } else if (expected == 1) {
            return false;  // a line before the first section
        } else {
            // An entry (a section line out of its place reads as one too).
            for (int list = 1; list <= kSelectionListCount; ++list)
                if (line == kSectionLines[list]) return false;
        }
    }
    // Texts cut short end below 17 and are refused.
    return expected == 17;
}

bool LoadSelectionFile(const std::string& path, TSelectionDefinitions& definitions, std::string* error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        if (error) *error = "Cannot read the selection definitions file " + path;
        return false;
    }
    // All checks run on the raw bytes before parsing, so a refused file leaves definitions
    // untouched.
    if (bytes.size() > kMostFileBytes || bytes.find('\0') != std::string::npos || !SelectionTextWhole(bytes)) {
        if (error) *error = path + " is not a selection definitions file";
        return false;
    }
    definitions = ParseSelectionText(bytes);
    return true;
}

bool SaveSelectionFile(const std::string& path, const TSelectionDefinitions& definitions) {
    return WriteWholeFile(path, SelectionFileText(definitions));
}

bool TSelection::Load(const std::string& path, const std::string& name, std::string* error) {
    TSelectionDefinitions staged;
    if (!LoadSelectionFile(path, staged, error)) return false;
    // The staged copy means a failed load neither changes definitions_ nor calls the subscribers.
    Replace(std::move(staged), name);
    return true;
}

void TSelection::Replace(TSelectionDefinitions definitions, const std::string& name) {
    definitions_ = std::move(definitions);
    name_ = name;
    Changed();
}

int TSelection::Subscribe(ChangedHandler handler) {
    // Ids start at 1 and only grow, so an id once unsubscribed is never given out again.
    subscribers_.push_back({++lastSubscription_, std::move(handler)});
    return lastSubscription_;
}

void TSelection::Unsubscribe(int subscription) {
    // An unknown id changes nothing.
    std::erase_if(subscribers_, [subscription](const Subscriber& s) { return s.id == subscription; });
}

void TSelection::Changed() {
    // A copy: a handler may subscribe or unsubscribe.
    const std::vector<Subscriber> subscribers = subscribers_;
    for (const Subscriber& subscriber : subscribers)
        if (subscriber.handler) subscriber.handler();
}

}  // namespace orvalink
