/*
 * Keeps the editor window's state as text lines per box, each line as the user sees it (a code
 * with its name, a country, a name), and turns them into TSelectionDefinitions only when saving.
 * Show loads a definition set into the boxes, the Add methods validate and append lines and mark
 * the editor modified, and Definitions cuts the lines back to list entries. The free functions
 * drive the save, load and close dialogs through the prompt and query in TSelectionFiles and hand
 * saved or loaded sets to TSelection, which calls its subscribers.
 */
#include "ui/SelectionEditor.h"

#include <algorithm>

#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"
#include "data/Settings.h"

namespace orvalink {
namespace {

constexpr const char* kSaveChangesQuestion = "Do you want to save the changes you have made?";
constexpr const char* kRegistration = "Registration: ";

// The list of the definitions each box stands for (box 14, the
// registrations, feeds the airline list with its prefix).
int ListOfBox(int box) {
    // Box numbers double as list numbers except here: registrations feed the airline list and the
    // id box feeds slUserId.
    if (box == sbPilotRegistrations) return slPilAirline;
    if (box == sbId) return slUserId;
    return box;
}

bool IsCodeBox(int box) {
    // Lines in these boxes start with a four-character code, which Definitions keeps and the rest
    // of the line is dropped.
    return box == sbAtcFirs || box == sbAtcCodes || box == sbOrigCode || box == sbDestCode || box == sbOrigFir ||
           box == sbDestFir;
}

bool IsFirBox(int box) { return box == sbAtcFirs || box == sbOrigFir || box == sbDestFir; }

// Two spaces separate code and name; only the first four characters are read back as the code.
std::string FirLineOf(const std::string& code) { return code + "  " + FirName(code, true); }

TEntryResult Refused(PromptKind kind, const char* message) { return TEntryResult{false, kind, message}; }

}  // namespace

std::string SelectionFirLine(const std::string& code) {
    // Accepted only when the code is four characters and FirName(code, false) finds it; the shown
    // line uses FirName(code, true).
    return code.size() == 4 && !FirName(code, false).empty() ? FirLineOf(code) : std::string();
}

// Example with withCentre true and both names found: "CODE  centre (Center) or airport (Airport)".
// With withCentre false the centre is not looked up and an airport line carries no "(Airport)"
// tag; empty when nothing is found.
std::string SelectionCodeLine(const std::string& code, bool withCentre) {
    if (code.size() != 4) return "";
    const std::string airport = AirportName(code);
    const std::string centre = withCentre ? FirName(code, false) : std::string();
    if (!centre.empty() && !airport.empty()) return code + "  " + centre + " (Center) or " + airport + " (Airport)";
    if (!centre.empty()) return code + "  " + centre + " (Center)";
    if (!airport.empty()) return code + "  " + (withCentre ? airport + " (Airport)" : airport);
    return "";
}

void TSelectionEditor::Show(const TSelectionDefinitions& d, const std::string& name) {
    // Every box is emptied first, so boxes whose list is empty show nothing left from an earlier
    // set.
    for (auto& box : boxes_) box.clear();
    for (int box : {sbNames, sbAtcCountries, sbAtcCallsigns, sbPilotCallsigns, sbOrigCountry, sbDestCountry, sbId})
        boxes_[static_cast<std::size_t>(box)] = d.List(ListOfBox(box));
    // The FIR boxes read the definitions by their own box number as the list number.
    for (int box : {sbAtcFirs, sbOrigFir, sbDestFir})
        for (const std::string& code : d.List(box)) boxes_[static_cast<std::size_t>(box)].push_back(FirLineOf(code));
    for (const std::string& code : d.List(slAtcCode)) {
        // A code no longer in the reference data still shows (and saves) alone.
        const std::string line = SelectionCodeLine(code, true);
        // The "  " fallback keeps the code in the first four characters, which Definitions reads
        // back.
        boxes_[sbAtcCodes].push_back(line.empty() ? code + "  " : line);
    }
    // Airport codes show with their name; an unknown code still shows as "code  ".
    for (int box : {sbOrigCode, sbDestCode})
        for (const std::string& code : d.List(box))
            boxes_[static_cast<std::size_t>(box)].push_back(code + "  " + AirportName(code));
    // Definitions puts kRegistration back in front, so a registration entry survives a
    // show-and-save round.
    for (const std::string& entry : d.List(slPilAirline)) {
        // "Registration: " + the country; from the 15th character on.
        if (Contains(entry, "Registr"))
            boxes_[sbPilotRegistrations].push_back(entry.size() > 14 ? entry.substr(14) : "");
        else
            boxes_[sbPilotAirlines].push_back(entry);
    }
    // The one test the matcher uses too.
    operatorItem_ = PilOperatorIsAnd(d.PilOperator) ? 1 : 0;
    // Only the value 1 ticks the box.
    includeSup_ = d.IncludeSup == 1;
    name_ = name;
    // An unnamed set shows "New (not named)", a named one its name in quotes.
    caption_ = std::string(kCaption) + " - " + (name.empty() ? "New (not named)" : "\"" + name + "\"");
    // Showing a set is not a change, so closing right after needs no save.
    modified_ = false;
}

void TSelectionEditor::Clear() {
    for (auto& box : boxes_) box.clear();
    operatorItem_ = 0;
    includeSup_ = false;
    name_.clear();
    caption_ = std::string(kCaption) + " - New (not named)";
}

const std::vector<std::string>& TSelectionEditor::Lines(int box) const {
    static const std::vector<std::string> none;
    return box >= 1 && box <= kSelectionBoxCount ? boxes_[static_cast<std::size_t>(box)] : none;
}

bool TSelectionEditor::IsEmpty() const {
    // Only lines count: a set with just the operator or supervisor choice made is empty, and the
    // save functions decline it.
    return std::all_of(boxes_.begin(), boxes_.end(), [](const std::vector<std::string>& box) { return box.empty(); });
}

TEntryResult TSelectionEditor::Added(int box, std::string line) {
    // Lines are appended in entry order; Definitions sorts them when it passes them through Add.
    boxes_[static_cast<std::size_t>(box)].push_back(std::move(line));
    modified_ = true;
    return TEntryResult{true, PromptKind::Information, ""};
}

TEntryResult TSelectionEditor::AddText(int box, const std::string& text) {
    const std::string line = UpperCase(Trim(text));
    // Any other box, or blank text, gives the default result with no line added. No duplicate
    // check here: Definitions merges repeats, ignoring case.
    if (line.empty() || (box != sbNames && box != sbAtcCallsigns && box != sbPilotCallsigns)) return {};
    return Added(box, line);
}

TEntryResult TSelectionEditor::AddId(const std::string& text) {
    const std::string line = Trim(text);
    if (line.empty()) return {};
    int value = 0;
    // The trimmed text is stored, not the parsed number.
    if (!SafeStrToInt(line, value)) return Refused(PromptKind::Error, "Entry must be numeric only");
    return Added(sbId, line);
}

TEntryResult TSelectionEditor::AddFir(int box, const std::string& text) {
    if (!IsFirBox(box)) return {};
    const std::string line = SelectionFirLine(UpperCase(Trim(text)));
    if (line.empty()) return Refused(PromptKind::Error, "Invalid ICAO code");
    // The same code always builds the same line, so comparing whole lines catches a code entered
    // twice.
    if (std::find(Lines(box).begin(), Lines(box).end(), line) != Lines(box).end())
        return Refused(PromptKind::Warning, "Code already selected");
    return Added(box, line);
}

TEntryResult TSelectionEditor::AddCode(int box, const std::string& text) {
    if (box != sbAtcCodes && box != sbOrigCode && box != sbDestCode) return {};
    // Only the ATC code box looks up centres; the origin and destination code boxes take airports
    // alone.
    const std::string line = SelectionCodeLine(UpperCase(Trim(text)), box == sbAtcCodes);
    if (line.empty()) return Refused(PromptKind::Error, "Invalid ICAO code");
    if (std::find(Lines(box).begin(), Lines(box).end(), line) != Lines(box).end())
        return Refused(PromptKind::Warning, "Code already selected");
    return Added(box, line);
}

TEntryResult TSelectionEditor::AddCountry(int box, const std::string& name) {
    if (name.empty() ||
        (box != sbPilotRegistrations && box != sbAtcCountries && box != sbOrigCountry && box != sbDestCountry))
        return {};
    // Country names are stored as given, with no trimming or upper-casing.
    if (std::find(Lines(box).begin(), Lines(box).end(), name) != Lines(box).end())
        return Refused(PromptKind::Warning, "Country already selected");
    return Added(box, name);
}

TEntryResult TSelectionEditor::AddAirline(const std::string& name) {
    if (name.empty()) return {};
    if (std::find(Lines(sbPilotAirlines).begin(), Lines(sbPilotAirlines).end(), name) != Lines(sbPilotAirlines).end())
        return Refused(PromptKind::Warning, "Airline already selected");
    return Added(sbPilotAirlines, name);
}

void TSelectionEditor::DeleteLines(int box, const std::vector<int>& indexes) {
    if (box < 1 || box > kSelectionBoxCount) return;
    std::vector<std::string>& lines = boxes_[static_cast<std::size_t>(box)];
    // From the last, so the indexes still to go keep their lines.
    std::vector<int> order = indexes;
    std::sort(order.begin(), order.end(), std::greater<>());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (int index : order)
        if (index >= 0 && index < static_cast<int>(lines.size())) lines.erase(lines.begin() + index);
    modified_ = true;
}

void TSelectionEditor::ClearBox(int box) {
    if (box < 1 || box > kSelectionBoxCount) return;
    boxes_[static_cast<std::size_t>(box)].clear();
    modified_ = true;
}

void TSelectionEditor::SetOperatorItem(int item) {
    // Any value but 1 means OR; the editor is marked modified only on a real change.
    const int value = item == 1 ? 1 : 0;
    if (value != operatorItem_) modified_ = true;
    operatorItem_ = value;
}

void TSelectionEditor::SetIncludeSup(bool include) {
    // Marks the editor modified even when the value stays the same.
    includeSup_ = include;
    modified_ = true;
}

TSelectionDefinitions TSelectionEditor::Definitions() const {
    TSelectionDefinitions d;
    for (int box = 1; box <= kSelectionBoxCount; ++box)
        for (const std::string& line : Lines(box)) {
            // Registrations go into the airline list with the "Registration: " prefix, by which
            // Show tells them from airlines; code-box lines are cut to their code, and repeats
            // merge in Add.
            if (box == sbPilotRegistrations) d.Add(slPilAirline, kRegistration + line);
            else d.Add(ListOfBox(box), IsCodeBox(box) ? line.substr(0, 4) : line);
        }
    d.PilOperator = operatorItem_ == 1 ? "AND" : "OR";
    d.IncludeSup = includeSup_ ? 1 : 0;
    return d;
}

void TSelectionEditor::Saved(const std::string& name) {
    name_ = name;
    // After a save the caption names the set without the " - " that Show puts in.
    caption_ = std::string(kCaption) + " \"" + name + "\"";
    modified_ = false;
}

TSaveOutcome SaveSelectionDefinitions(TSelectionEditor& editor, TSelectionFiles& files) {
    // Nothing is written for an empty editor; the callers read NotWritten.
    if (editor.IsEmpty()) return TSaveOutcome::NotWritten;
    for (;;) {
        std::string answer = editor.SelectionName();
        // The query starts with the current name; cancelling it returns NotWritten, and the loop
        // asks again after an invalid name or a declined replace.
        if (!files.query.Ask("Save selection definitions", "Name:", answer)) return TSaveOutcome::NotWritten;
        const std::string name = Trim(answer);
        if (!IsValidFileName(name)) {
            files.prompt.Show(PromptKind::Error, PromptButtons::Ok, "Invalid name");
            continue;
        }
        // Saved as the name plus ".sel" in the program folder, where LoadSelectionDefinitions
        // looks for stored sets.
        const std::string path = files.programFolder + name + ".sel";
        if (FileExists(path) && files.prompt.Show(PromptKind::Confirmation, PromptButtons::YesNo,
                                                  "File " + name + " already exists\rDo you want to replace it?") !=
                                    PromptAnswer::Yes)
            continue;
        // Written first: the definitions in force change only with the file.
        TSelectionDefinitions definitions = editor.Definitions();
        // On failure the editor keeps its changes and modified flag, and the definitions in force
        // stay as they were.
        if (!SaveSelectionFile(path, definitions)) {
            files.prompt.Show(PromptKind::Error, PromptButtons::Ok, "Cannot write the file " + path + WriteFailureCause());
            return TSaveOutcome::Failed;
        }
        // The editor is marked saved before Replace calls the subscribers.
        editor.Saved(name);
        files.inForce.Replace(std::move(definitions), name);
        return TSaveOutcome::Written;
    }
}

bool MaySaveChangesFirst(TSelectionEditor& editor, TSelectionFiles& files, PromptKind kind) {
    // True lets the caller go on; with nothing to save there is no question.
    if (editor.IsEmpty() || !editor.DefinitionsModified()) return true;
    switch (files.prompt.Show(kind, PromptButtons::YesNoCancel, kSaveChangesQuestion)) {
        // Yes lets the caller go on only when the file was written; a cancelled name or a failed
        // write stops it.
        case PromptAnswer::Yes: return SaveSelectionDefinitions(editor, files) == TSaveOutcome::Written;
        case PromptAnswer::No: return true;
        default: return false;
    }
}

bool LoadSelectionDefinitions(TSelectionEditor& editor, TSelectionFiles& files, const ChooseSelectionName& chooseName) {
    // nullopt from chooseName means no set was chosen.
    const std::optional<std::string> chosen = chooseName(StoredSelectionNames(files.programFolder));
    if (!chosen) return false;
    std::string error;
    // A failed load leaves both the definitions in force and the editor as they were.
    if (!files.inForce.Load(files.programFolder + *chosen + ".sel", *chosen, &error)) {
        files.prompt.Show(PromptKind::Error, PromptButtons::Ok, error);
        return false;
    }
    // The editor shows the definitions as TSelection now holds them, and Show clears the modified
    // flag.
    editor.Show(files.inForce.Definitions(), *chosen);
    return true;
}

std::optional<bool> SelectionEditorCloseQuery(TSelectionEditor& editor, TSelectionFiles& files,
                                              bool programClosing) {
    // An empty editor only reports that the loaded definitions stay in effect and returns true
    // without asking to save.
    if (editor.IsEmpty()) {
        files.prompt.Show(PromptKind::Information, PromptButtons::Ok,
                          "No definitions exist.\rLoaded definitions " + files.inForce.SelectionName() +
                              " remain in effect");
        return true;
    }
    if (!editor.DefinitionsModified()) return true;
    switch (files.prompt.Show(PromptKind::Warning, PromptButtons::YesNoCancel, kSaveChangesQuestion)) {
        case PromptAnswer::Yes:
            switch (SaveSelectionDefinitions(editor, files)) {
                case TSaveOutcome::Written: return true;
                // NotWritten gives nullopt while the program is closing and false otherwise;
                // Failed always gives nullopt.
                case TSaveOutcome::NotWritten: return programClosing ? std::nullopt : std::optional<bool>(false);
                case TSaveOutcome::Failed: return std::nullopt;  // the changes stay in the window
            }
            return std::nullopt;
        // No gives false; Cancel or any other answer gives nullopt.
        case PromptAnswer::No: return false;
        default: return std::nullopt;
    }
}

}  // namespace orvalink
