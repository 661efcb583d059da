/*
 * Checks the help book end to end: topic markup is parsed into topics of blocks and spans, faults
 * are reported by line while the rest is kept, links and contexts resolve to topic indices,
 * searches rank topics by their words, a history steps back through visited topics, and a topic is
 * laid out into positioned runs. The shipped-help tests load every topic file named by the
 * resource script, in script order, into one HelpBook. The markup tests feed text to Add and read
 * Topics, Faults, FindName and FindContext. The layout tests pass a fixed-width IHelpMeasure so
 * every position can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/HelpContexts.h"
#include "tests/support/TestPaths.h"
#include "ui/HelpBook.h"
#include "ui/HelpLayout.h"

namespace orvalink {
namespace {

// Opened in binary mode so CR LF line ends reach the parser unchanged; a file that cannot be
// opened yields an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The book as the program carries it: the topic files in the order the
// resource script lists them.
struct ShippedBook {
    HelpBook book;
    std::vector<std::string> listed;  // file names, as the script gives them
};

// Order matters: topics are added as the script lists them, so the first listed file supplies
// topic 0, which must be the contents topic.
ShippedBook LoadShippedBook() {
    ShippedBook shipped;
    const std::string resources = std::string(ORVALINK_SOURCE_DIR) + "/resources/";
    std::istringstream script(ReadText(resources + "Orvalink.rc"));
    // Captures the resource number and the quoted path of each HELPTEXT line; other lines of the
    // script are skipped.
    const std::regex entry(R"(^\s*(\d+)\s+HELPTEXT\s+"([^"]+)\")");
    std::string line;
    int expected = 1;
    while (std::getline(script, line)) {
        std::smatch match;
        if (!std::regex_search(line, match, entry)) continue;
        // Each number must be one more than the last, starting from 1, so a gap or a reordering in
        // the script fails here.
        EXPECT_EQ(std::stoi(match[1]), expected++) << "numbers run from 1 without a gap: " << line;
        shipped.listed.push_back(match[2]);
        // Listed paths are relative to the resources folder, for example help/..., which is why
        // the directory listing below prefixes help/.
        shipped.book.Add(ReadText(resources + match[2].str()));
    }
    return shipped;
}


TEST(ShippedHelp, EveryContextHasATopicAndEveryLinkResolves) {
    const ShippedBook shipped = LoadShippedBook();
    const HelpBook& book = shipped.book;
    // Each parse fault becomes a separate failure that carries its source line.
    for (const HelpFault& fault : book.Faults()) ADD_FAILURE() << "line " << fault.line << ": " << fault.message;
    for (HelpContext context : kHelpContexts)
        EXPECT_GE(book.FindContext(HelpContextNumber(context)), 0) << "no topic for context " << HelpContextNumber(context);
    EXPECT_EQ(book.BrokenLinks(), std::vector<std::string>{});
    ASSERT_FALSE(book.Topics().empty());
    EXPECT_EQ(book.Topics().front().name, "contents");

    // Every topic file is listed, and every topic is reached from the
    // contents topic through links.
    std::set<std::string> files;
    // Compares the set of files in the help folder with the listed set, so a file missing from the
    // script or a listed file missing from the folder both fail.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ORVALINK_SOURCE_DIR) + "/resources/help"))
        files.insert("help/" + entry.path().filename().string());
    EXPECT_EQ(files, std::set<std::string>(shipped.listed.begin(), shipped.listed.end()));
    // A depth-first walk from contents that uses the vector as a stack; reached.insert(...).second
    // is true only for a first visit, so each topic is pushed once and link cycles end.
    std::set<std::string> reached{"contents"};
    std::vector<std::string> queue{"contents"};
    while (!queue.empty()) {
        const HelpTopic& topic = book.Topics()[static_cast<size_t>(book.FindName(queue.back()))];
        queue.pop_back();
        for (const HelpBlock& block : topic.blocks)
            for (const HelpSpan& span : block.spans)
                if (!span.link.empty() && book.FindName(span.link) >= 0 && reached.insert(span.link).second)
                    queue.push_back(span.link);
    }
    for (const HelpTopic& topic : book.Topics())
        EXPECT_TRUE(reached.count(topic.name)) << topic.name << " cannot be reached from the contents";
    for (const HelpTopic& topic : book.Topics()) EXPECT_FALSE(topic.blocks.empty()) << topic.name << " is empty";
}

TEST(ShippedHelp, SearchFindsTopicsByTheirWords) {
    const HelpBook book = LoadShippedBook().book;
    struct Case {
        const char* query;
        const char* first;  // the topic that must come first
    };
    // A null expected first topic only requires that the query finds something.
    for (const Case& c : {Case{"transponder", nullptr}, Case{"TAF", "metar-window"},
                          Case{"gauge settings", "gauge-settings"}, Case{"world clock", "world-clock"}}) {
        const std::vector<int> found = book.Search(c.query);
        ASSERT_FALSE(found.empty()) << c.query;
        if (c.first) {
            EXPECT_EQ(book.Topics()[static_cast<size_t>(found.front())].name, c.first) << c.query;
        }
    }
    EXPECT_TRUE(book.Search("zzqqxx").empty());
    EXPECT_TRUE(book.Search("  ").empty());
}

// Covers the markup rules: ';' starts a comment line, paragraph lines join with a single space, a
// link may run over a line break, '#' starts a heading, '-' starts an item whose indented lines
// continue it, and CR LF text reads like LF text.
TEST(HelpBook, ReadsTheMarkup) {
    HelpBook book;
    book.Add("; a comment\n"
             "@topic first\n"
             "@title First things\n"
             "@context 7 9\n"
             "\n"
             "One paragraph that runs\n"
             "over two lines with **bold words** and a [[second|link\n"
             "over a break]].\n"
             "# A heading\n"
             "- an item\n"
             "  that goes on\n"
             "- and [[second]]\n");
    book.Add("@topic second\r\n@title The Second\r\n\r\nText.\r\n");
    ASSERT_TRUE(book.Faults().empty()) << book.Faults().front().message;
    ASSERT_EQ(book.Topics().size(), 2u);
    const HelpTopic& first = book.Topics()[0];
    EXPECT_EQ(first.title, "First things");
    EXPECT_EQ(first.contexts, (std::vector<int>{7, 9}));
    ASSERT_EQ(first.blocks.size(), 4u);
    const HelpBlock& paragraph = first.blocks[0];
    EXPECT_EQ(paragraph.kind, HelpBlockKind::Paragraph);
    // The five spans are the text before the bold words, the bold words, " and a ", the link, and
    // the closing full stop.
    ASSERT_EQ(paragraph.spans.size(), 5u);
    EXPECT_EQ(paragraph.spans[0].text, "One paragraph that runs over two lines with ");
    EXPECT_TRUE(paragraph.spans[1].bold);
    EXPECT_EQ(paragraph.spans[1].text, "bold words");
    EXPECT_EQ(paragraph.spans[3].link, "second");
    EXPECT_EQ(paragraph.spans[3].text, "link over a break");
    EXPECT_EQ(first.blocks[1].kind, HelpBlockKind::Heading);
    EXPECT_EQ(first.blocks[2].kind, HelpBlockKind::Item);
    EXPECT_EQ(first.blocks[2].spans[0].text, "an item that goes on");
    // A link without words reads as the title of its topic, also when that
    // topic comes in a later text.
    EXPECT_EQ(first.blocks[3].spans[1].text, "The Second");
    // FindContext returns the index of the topic that lists the number, here topic 0 for 9, and -1
    // for a number no topic lists.
    EXPECT_EQ(book.FindContext(9), 0);
    EXPECT_EQ(book.FindContext(8), -1);
    EXPECT_EQ(book.FindName("second"), 1);
    EXPECT_TRUE(book.BrokenLinks().empty());
}

TEST(HelpBook, ReportsFaultsAndKeepsTheRest) {
    HelpBook book;
    book.Add("stray text\n"
             "@topic good\n"
             "@title Good\n"
             "@context 5 x 0\n"
             "@colour red\n"
             "A [[missing]] link, an [[open link\n"
             "\n"
             "@topic good\n"
             "@context 5\n"
             "@topic bad name\n"
             "Still **open\n");
    std::vector<int> lines;
    for (const HelpFault& fault : book.Faults()) lines.push_back(fault.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 4, 4, 5, 6, 8, 9, 10, 11}));
    ASSERT_GE(book.Topics().size(), 1u);
    EXPECT_EQ(book.Topics()[0].contexts, std::vector<int>{5});
    EXPECT_EQ(book.FindName("good"), 0);
    // A link to an unknown topic is not a parse fault but is listed as "from -> to".
    EXPECT_EQ(book.BrokenLinks(), std::vector<std::string>{"good -> missing"});
}

TEST(HelpBook, SearchRanksTitlesFirstAndNeedsEveryWord) {
    HelpBook book;
    book.Add("@topic a\n@title Pilots\n\nFlights and pilots and more pilots.\n"
             "@topic b\n@title Weather\n\nPilots read the weather; METAR reports.\n"
             "@topic c\n@title Map\n\nThe map shows pilots, pilots, pilots, pilots.\n");
    // Topic a matches in its title and comes first; topic c has four body hits against one in b.
    EXPECT_EQ(book.Search("pilot"), (std::vector<int>{0, 2, 1}));  // the title first, then by hits
    EXPECT_EQ(book.Search("PILOTS metar"), std::vector<int>{1});   // every word, any case
    EXPECT_EQ(book.Search("metars"), std::vector<int>{});          // words are matched from their start
    // Words are split at punctuation and spaces and lower-cased; digits stay inside words and
    // bytes above 127 count as word characters.
    EXPECT_EQ(HelpWords("ATC-Details, 3x \xE9t\xE9"), (std::vector<std::string>{"atc", "details", "3x", "\xE9t\xE9"}));
}

TEST(HelpHistory, BackReturnsThroughTheTopicsSeen) {
    HelpHistory history;
    EXPECT_FALSE(history.CanGoBack());
    history.Visit(3);
    history.Visit(3);  // the same topic again is no step
    history.Visit(5);
    history.Visit(1);
    EXPECT_EQ(history.Back(), 5);
    EXPECT_EQ(history.Back(), 3);
    EXPECT_FALSE(history.CanGoBack());
    // Going back past the oldest topic stays on it.
    EXPECT_EQ(history.Back(), 3);
    EXPECT_EQ(history.Current(), 3);
}

// Every character is 10 pixels wide; lines are 20 high (the title 30).
class FixedMeasure : public IHelpMeasure {
public:
    // Width is ten pixels per byte whatever the style, so a line width in characters is the text
    // width divided by 10.
    int TextWidth(HelpStyle, std::string_view text) override { return static_cast<int>(text.size()) * 10; }
    int LineHeight(HelpStyle style) override { return style == HelpStyle::Title ? 30 : 20; }
};

// With a 100 px page and 10 px margins, 80 px of text holds eight characters: "aaa bbb" fits, "ccc
// dd ee" does not, so the link is split between "dd" and "ee". Lines are 20 px apart from 60; the
// item starts at 130 after half a line of spacing, and its words are each too long to share its
// narrower indented width, so they take one line each.
TEST(HelpLayout, BreaksLinesAtTheWidthAndKeepsLinksClickable) {
    HelpBook book;
    book.Add("@topic t\n@title Title\n\naaa bbb ccc [[t|dd ee]] ff\n- item text here\n");
    FixedMeasure measure;
    // 10 px margins, 80 px of text: eight characters a line.
    const HelpPage page = LayoutHelpTopic(book.Topics()[0], 100, 10, measure);
    std::vector<std::string> texts;
    std::vector<int> ys;
    for (const HelpRun& run : page.runs) {
        texts.push_back(run.text);
        ys.push_back(run.y);
    }
    // The title (30 high) and half a line below it and before each block; the
    // list item's text is indented past its bullet.
    EXPECT_EQ(texts, (std::vector<std::string>{"Title", "aaa bbb", "ccc", "dd", "ee", "ff", "\x95", "item", "text",
                                                "here"}));
    EXPECT_EQ(ys, (std::vector<int>{10, 60, 80, 80, 100, 100, 130, 130, 150, 170}));
    // The item text starts at x 30, the 10 px margin plus a 20 px indent past the bullet.
    EXPECT_EQ(page.runs[8].x, 30);
    // The link broke over two lines: both parts lead to its topic.
    const HelpRun* dd = page.LinkAt(55, 85);
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->text, "dd");
    EXPECT_EQ(dd->link, "t");
    ASSERT_NE(page.LinkAt(15, 105), nullptr);
    EXPECT_EQ(page.LinkAt(15, 105)->link, "t");
    EXPECT_EQ(page.LinkAt(55, 75), nullptr);  // above the line
    // On the line at 100, "ee" covers 10 to 30 and "ff" 40 to 60, so x 45 hits plain text.
    EXPECT_EQ(page.LinkAt(45, 105), nullptr);  // "ff" is plain text
    // The last line ends at 190 and the page keeps a 10 px margin below it.
    EXPECT_EQ(page.height, 200);
}

TEST(HelpLayout, PunctuationAfterALinkStaysWithIt) {
    HelpBook book;
    // "aaa " and the link fill the eight characters exactly: the comma glued
    // to the link takes the link to the next line with it.
    book.Add("@topic t\n@title T\n\naaa [[t|bbbb]], cc\n");
    FixedMeasure measure;
    const HelpPage page = LayoutHelpTopic(book.Topics()[0], 100, 10, measure);
    ASSERT_EQ(page.runs.size(), 4u);
    EXPECT_EQ(page.runs[1].text, "aaa");
    EXPECT_EQ(page.runs[2].text, "bbbb");
    EXPECT_EQ(page.runs[3].text, ", cc");
    EXPECT_EQ(page.runs[2].y, page.runs[3].y);
    EXPECT_GT(page.runs[2].y, page.runs[1].y);
    // The comma and " cc" follow the link directly on its line, with no gap.
    EXPECT_EQ(page.runs[3].x, page.runs[2].x + page.runs[2].width);
}

}  // namespace
}  // namespace orvalink
