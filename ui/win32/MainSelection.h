// The main window's Selected Details page: the definitions in force, the
// stored sets in its combo (the default marked), its fill after each load
// or change of definitions, and the definitions editor.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/Help.h"
#include "base/InputQuery.h"
#include "base/Prompt.h"
#include "data/Settings.h"
#include "ui/SelectionDefinitions.h"
#include "ui/win32/AllControllersPage.h"
#include "ui/win32/AllPilotsPage.h"
#include "ui/win32/SelectedPage.h"
#include "winui/TabControl.h"

namespace orvalink {

class TSelectedF;

class TMainSelection {
public:
    struct Parts {
        TSelection& selection;
        TSelectedPage& page;
        const TControllersPage& controllers;
        const TPilotsPage& pilots;
        winui::TabControl& tabs;
        TSettings& settings;
        IPrompt& prompt;
        IInputQuery& input;
        std::string programFolder;
        IHelp& help;
        HWND owner;
        // A load or another activity runs: the tool bar only beeps.
        std::function<bool()> busy;
        std::function<void()> closeDetails;
        std::function<void()> icaoCodes;
        std::function<void(int page)> sheetShow;
        // The gauge's station file follows the definitions.
        std::function<void()> writeStationFile;
        // Asks the program to close once more.
        std::function<void()> closeProgram;
    };
    // Wires the page's tool bar and follows every change of the definitions.
    explicit TMainSelection(Parts parts);

    // Start-up: the default set, then the stored sets in SelCB.
    void LoadDefaultSelection();
    void ListSelectionFiles();
    // Rebuilds the page from the lists on show.
    void FillSelectedPage();
    // The tool bar: a stored set chosen, the default mark, the editor.
    void SelCBChange();
    void DefSelChkbClick();
    void SelDefBbtnClick();
    // The program is asked to close: with the editor open, the editor's own
    // close query first (TSelectedF::ProgramCloseAsked), and true; the close
    // is asked again (closeProgram) once the editor has ended, unless the
    // user chose to stay.
    bool EditorHoldsClose();

private:
    // The definitions in force changed: the page and the gauge follow.
    void SelectionChanged();

    Parts p_;
    TSelectedF* editor_ = nullptr;  // while the editor runs
};

}  // namespace orvalink
