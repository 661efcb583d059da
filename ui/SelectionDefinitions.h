// The selection definitions in force: fourteen sorted lists of people,
// callsigns, positions, airlines, countries, FIRs and airports the user
// follows, how a flight's origin and destination criteria combine, and
// whether supervisors are always listed. Also the ".sel" file that stores one
// set: read into a staging copy that replaces the definitions only when the
// whole file was read, and written whole (temporary file, then replace).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvalink {

inline constexpr int kSelectionListCount = 14;

// The lists by their number in the file (1-14).
enum SelectionList : int {
    slNames = 1,
    slAtcCountry,
    slAtcFir,
    slAtcCode,
    slAtcCallsign,
    slPilAirline,
    slPilCallsign,
    slPilOrigCode,
    slPilDestCode,
    slPilOrigFir,
    slPilDestFir,
    slPilOrigCountry,
    slPilDestCountry,
    slUserId,
};

// The section line of list n (1-14), "[Names]" ... "[UserID]".
const char* SelectionSectionLine(int list);

// Whether the flight criteria combine with AND: the one test the editor and
// the matcher share (the stored text, blanks around it ignored).
bool PilOperatorIsAnd(std::string_view pilOperator);

struct TSelectionDefinitions {
    // Index 1-14 used; each list sorted without regard to ASCII case.
    std::array<std::vector<std::string>, kSelectionListCount + 1> SelectionLists;
    std::string PilOperator = "OR";
    int IncludeSup = 0;

    const std::vector<std::string>& List(int list) const;
    // Sorted insert; an entry equal to one already listed (ignoring case)
    // leaves the list as it was. False for a list number outside 1-14.
    bool Add(int list, const std::string& entry);
    // Whether the whole text is an entry of the list (ignoring case).
    bool Contains(int list, std::string_view text) const;
    bool Empty() const;
};

// The file's text: each section line then its entries, then the operator
// and supervisor lines; every line ends CR LF.
std::string SelectionFileText(const TSelectionDefinitions& definitions);
// Reads a file's text (any line ends) by the reader's rules.
TSelectionDefinitions ParseSelectionText(std::string_view text);
// Whether the text is a whole file of the writer's layout: the fourteen
// section lines once each and in order, then the "PilOperator=" line and an
// "IncludeSup=" line with its value, and nothing before the first section or
// after the last line but blank and comment lines. An empty file, one cut
// short or a text of lines without sections is not.
bool SelectionTextWhole(std::string_view text);

// Replaces definitions with the file's content only when the file was read
// whole, is a text file and is whole by the writer's layout; otherwise they
// stay as they were and error says why. A selection file is small: anything
// past a few megabytes is refused.
bool LoadSelectionFile(const std::string& path, TSelectionDefinitions& definitions, std::string* error);
// Writes the file whole; false (the old file untouched) when it cannot.
bool SaveSelectionFile(const std::string& path, const TSelectionDefinitions& definitions);

// The definitions in force and the name of their set (SelectionName; empty
// for none). They change only as a whole, by a load or a save, and every
// change is told to the subscribers: the Selected Details page, the
// remembered open positions of the notifications and the gauge's station
// file all follow the definitions in force.
class TSelection {
public:
    const TSelectionDefinitions& Definitions() const { return definitions_; }
    const std::string& SelectionName() const { return name_; }

    // Reads a stored set into the definitions in force under its name; a
    // file that cannot be read whole leaves everything as it was (false,
    // error says why).
    bool Load(const std::string& path, const std::string& name, std::string* error);
    // The definitions just saved as the set name.
    void Replace(TSelectionDefinitions definitions, const std::string& name);

    // Called after every change, in subscription order.
    using ChangedHandler = std::function<void()>;
    int Subscribe(ChangedHandler handler);
    void Unsubscribe(int subscription);

private:
    void Changed();
    TSelectionDefinitions definitions_;
    std::string name_;
    struct Subscriber {
        int id;
        ChangedHandler handler;
    };
    std::vector<Subscriber> subscribers_;
    int lastSubscription_ = 0;
};

}  // namespace orvalink
