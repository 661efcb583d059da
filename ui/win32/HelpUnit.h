// The program's help window: the contents list (or the topics a search
// found) on the left, the topic on the right with its links, Back, Contents
// and a search box above. There is one window: asking for another topic
// moves it there and brings it up. Esc or the close box hide it; its place
// and size are kept in the settings file, in a section of its own. The
// topics come from the program's resources (resources/help/).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Help.h"
#include "ui/HelpBook.h"
#include "ui/HelpLayout.h"
#include "winui/Control.h"
#include "winui/Gdi.h"
#include "winui/Window.h"

namespace orvalink {

// The help book built into the module: resources of type "HELPTEXT"
// numbered from 1, read in that order.
HelpBook LoadHelpBook(HMODULE module = nullptr);

// The pane that draws one topic and follows its links.
class THelpView : public winui::Window {
public:
    ~THelpView() override;
    bool Create(HWND parent, int id);
    void ShowTopic(const HelpTopic* topic);
    // A click at a point of the pane's client area (tests use it too).
    void ClickAt(int x, int y);
    // Called with the topic name of a clicked link.
    std::function<void(const std::string&)> onLink;
    const HelpPage& Page() const { return page_; }
    int ScrollPos() const { return scroll_; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Relayout();
    void ScrollTo(int pos);
    void Paint(HDC dc, int width, int height);
    HFONT FontFor(HelpStyle style) const;

    const HelpTopic* topic_ = nullptr;
    HelpPage page_;
    int scroll_ = 0;
    winui::Font body_, bold_, heading_, title_, link_;
};

class THelpF : public winui::Window, public IHelp {
public:
    static constexpr const char* kClassName = "TOrvalinkHelp";
    static constexpr const char* kCaption = "Orvalink Help";
    static constexpr const char* kSection = "HelpWindow";
    enum : int { kBackId = 101, kContentsId, kSearchEditId, kSearchId, kTopicListId, kViewId };

    // settingsFile: the program's ini file, where the window keeps its place
    // (none: it is not kept). The book is read from the module's resources
    // when the window is first shown.
    explicit THelpF(std::string settingsFile);
    ~THelpF() override;

    void ShowContext(HelpContext context) override;
    void ShowContents() override;

    // What tests and the window's own handlers use.
    bool Shown() const;
    const HelpBook& Book() const { return book_; }
    std::string CurrentTopic() const;  // the name of the topic shown
    void GoToTopic(const std::string& name);
    void BackBtnClick();
    void Search(const std::string& words);
    // The texts of the left list as it stands (the contents or the results).
    std::vector<std::string> ListedTitles() const;
    THelpView& View() { return view_; }
    void Hide();

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnSize(int width, int height) override;
    bool OnClose() override;

private:
    bool EnsureWindow();
    void Navigate(int topic, bool remember);
    void ClearSearch();
    void FillList(const std::vector<int>& topics);
    int ListWidthForTitles() const;
    void SavePlace();
    void BringUp();

    std::string settingsFile_;
    HelpBook book_;
    bool loaded_ = false;
    HelpHistory history_;
    std::vector<int> listed_;
    int listWidth_ = 0;  // what the longest title needs
    winui::Button backBtn_, contentsBtn_, searchBtn_;
    winui::Edit searchEdit_;
    winui::Label listLbl_;
    winui::ListBox topicList_;
    THelpView view_;
};

}  // namespace orvalink
