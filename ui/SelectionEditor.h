// The portable side of the "Selected Details Definitions" editor: the lines
// of its fifteen list boxes, the flight-criteria choice and the supervisor
// box, what each typed or chosen entry adds (or why it is refused), and the
// save, load, new and close rules. The window only shows these lines and
// passes the user's actions in, so every rule is tested natively.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/InputQuery.h"
#include "base/Prompt.h"
#include "ui/SelectionDefinitions.h"

namespace orvalink {

// The editor's list boxes by the tag of their "Clear" button.
enum SelectionBox : int {
    sbNames = 1,
    sbAtcCountries,
    sbAtcFirs,
    sbAtcCodes,
    sbAtcCallsigns,
    sbPilotAirlines,
    sbPilotCallsigns,
    sbOrigCode,
    sbDestCode,
    sbOrigFir,
    sbDestFir,
    sbOrigCountry,
    sbDestCountry,
    sbPilotRegistrations,
    sbId,
};
inline constexpr int kSelectionBoxCount = 15;

// The flight-criteria combo's items; the second stands for "AND".
inline constexpr const char* kOrAndItems[2] = {"EITHER the origin OR the destination criteria",
                                               "BOTH the origin AND the destination criteria"};

// The line a FIR list box shows for a code: the code, two blanks and its
// name with the " FIR" or " ARTCC" ending ("" when no FIR has that code).
std::string SelectionFirLine(const std::string& code);
// The line a code list box shows: with the centre (the ATC positions box)
// the centre and airport names, otherwise the airport's name only; "" when
// no name is found.
std::string SelectionCodeLine(const std::string& code, bool withCentre);

// What an entry did: added, or refused with a message to show.
struct TEntryResult {
    bool added = false;
    PromptKind kind = PromptKind::Error;
    std::string message;  // empty when nothing is to be shown
};

class TSelectionEditor {
public:
    static constexpr const char* kCaption = "Selected Details Definitions";

    // ShowSelectionDefinitions: the lines, choices and caption of a set.
    void Show(const TSelectionDefinitions& definitions, const std::string& name);
    // "New Definitions": everything emptied, no name.
    void Clear();

    const std::vector<std::string>& Lines(int box) const;
    const std::string& Caption() const { return caption_; }
    const std::string& SelectionName() const { return name_; }
    bool DefinitionsModified() const { return modified_; }
    // SelectionIsEmpty: every list box empty.
    bool IsEmpty() const;
    int OperatorItem() const { return operatorItem_; }
    bool IncludeSup() const { return includeSup_; }

    // Entries typed (Enter in an edit) or chosen (a committed combo choice).
    // Names and callsign beginnings: trimmed and upper-cased, repeats allowed.
    TEntryResult AddText(int box, const std::string& text);
    TEntryResult AddId(const std::string& text);
    TEntryResult AddFir(int box, const std::string& text);
    TEntryResult AddCode(int box, const std::string& text);
    TEntryResult AddCountry(int box, const std::string& name);
    TEntryResult AddAirline(const std::string& name);

    // Del on a list box: the lines at these indexes, each of them.
    void DeleteLines(int box, const std::vector<int>& indexes);
    // A "Clear" button.
    void ClearBox(int box);
    void SetOperatorItem(int item);
    void SetIncludeSup(bool include);

    // The definitions the lists stand for (codes cut to 4 characters, the
    // registrations as "Registration: " entries of the airline list).
    TSelectionDefinitions Definitions() const;
    // The lines were saved as the set name.
    void Saved(const std::string& name);

private:
    TEntryResult Added(int box, std::string line);
    std::array<std::vector<std::string>, kSelectionBoxCount + 1> boxes_;
    std::string caption_ = std::string(kCaption) + " - New (not named)";
    std::string name_;
    bool modified_ = false;
    int operatorItem_ = 0;
    bool includeSup_ = false;
};

// What the editor's file actions need: the folder of the stored sets, the
// questions, and the definitions in force they change.
struct TSelectionFiles {
    std::string programFolder;
    IPrompt& prompt;
    IInputQuery& query;
    TSelection& inForce;
};

// SaveSelectionFile: asks for a name until it is valid (and, for an
// existing set, the replacement is confirmed), writes the file whole and
// only then puts the definitions in force. Nothing is written for an empty
// editor or a cancelled question; a failed write has shown its message.
enum class TSaveOutcome { Written, NotWritten, Failed };
TSaveOutcome SaveSelectionDefinitions(TSelectionEditor& editor, TSelectionFiles& files);

// The question before the lists are replaced ("New" and "Load"): true to go
// on; a Yes that did not write a file, or Cancel, stops.
bool MaySaveChangesFirst(TSelectionEditor& editor, TSelectionFiles& files, PromptKind kind);

// "Load Definitions" after the question: chooseName picks one of the stored
// sets (none: cancelled). The chosen set is read into the definitions in
// force and shown; a file that cannot be read gives a message and changes
// nothing. True when a set was loaded.
using ChooseSelectionName = std::function<std::optional<std::string>(const std::vector<std::string>& names)>;
bool LoadSelectionDefinitions(TSelectionEditor& editor, TSelectionFiles& files, const ChooseSelectionName& chooseName);

// The close query: nullopt keeps the window open; otherwise whether it
// closes with OK (true) or Cancel (false). When the whole program is
// closing, a Yes whose name was not given keeps the window too: the entries
// would otherwise go with the program.
std::optional<bool> SelectionEditorCloseQuery(TSelectionEditor& editor, TSelectionFiles& files,
                                              bool programClosing = false);

}  // namespace orvalink
