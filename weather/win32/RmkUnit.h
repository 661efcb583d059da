// "Abbreviations used in Remarks section": a reference list of the
// abbreviations of the remarks of US METARs; choosing one shows its longer
// explanation below the list. A stay-on-top tool window placed and sized
// by the weather window, which remembers where it was left.
#pragma once

#include "base/ListModel.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/ListView.h"

namespace orvalink {

class TRmkF : public winui::Dialog {
public:
    enum : int { kListView1Id = 2401, kMemo1Id, kPanelId };
    struct Placement {
        int Top = 10, Left = 10, Width = 360, Height = 500;
    };

    explicit TRmkF(Placement placement) : placement_(placement) {}
    ~TRmkF() override;

    // Where the window was when it closed (its first placement until then).
    Placement LastPlacement() const { return placement_; }
    winui::ListView& ListView1() { return listView1_; }
    std::string Memo1() const { return memo1_.Text(); }
    std::string Panel() const { return panel_.Text(); }
    void ListView1SelectItem(int item);

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    void OnSize(int width, int height) override;
    bool OnCommand(int id, int code) override;
    bool OnClose() override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void KeepPlacement();

    Placement placement_;
    ListModel rows_;
    winui::ListView listView1_;
    winui::MultiLineEdit memo1_;
    winui::Label panel_;
    HBRUSH memoBrush_ = nullptr;
};

}  // namespace orvalink
