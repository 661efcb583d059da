// Lays a help topic out for a width: its title, headings, paragraphs and
// list items broken into lines of runs, each run in one style, with the links
// kept so that a click can be matched to its topic. The window measures the
// text with its fonts; the layout itself is portable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/HelpBook.h"

namespace orvalink {

enum class HelpStyle { Title, Heading, Body, Bold, Link };

class IHelpMeasure {
public:
    virtual ~IHelpMeasure() = default;
    virtual int TextWidth(HelpStyle style, std::string_view text) = 0;
    virtual int LineHeight(HelpStyle style) = 0;
};

struct HelpRun {
    int x = 0, y = 0, width = 0, height = 0;
    HelpStyle style = HelpStyle::Body;
    std::string text;
    std::string link;  // the topic of a link run
};

struct HelpPage {
    std::vector<HelpRun> runs;
    int height = 0;  // of the whole page, margins included
    // The link run under a point of the page, nullptr when none.
    const HelpRun* LinkAt(int x, int y) const;
};

// margin: around the text; the lines fill width less both margins (a word
// wider than that still gets a line of its own).
HelpPage LayoutHelpTopic(const HelpTopic& topic, int width, int margin, IHelpMeasure& measure);

}  // namespace orvalink
