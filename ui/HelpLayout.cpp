/*
 * Lays a topic out as positioned runs. WordsOf splits each block's spans into styled words and
 * marks which are glued without a blank. Placer packs those into lines against the right edge,
 * merging neighbours of one style and link into a single run. LayoutHelpTopic walks the blocks in
 * order, threading one y through them, and a run's y and height stay 0 until its line is finished.
 */
#include "ui/HelpLayout.h"

#include <algorithm>

namespace orvalink {
namespace {

// One word with the style it is drawn in and whether a blank precedes it (a
// style change inside a word, as a link before a comma, glues the parts).
struct Word {
    std::string text;
    HelpStyle style;
    std::string link;
    bool spaceBefore;
};

// Style priority: a link keeps its link style even inside a heading, and a heading ignores bold.
std::vector<Word> WordsOf(const HelpBlock& block) {
    std::vector<Word> words;
    bool space = false;
    for (const HelpSpan& span : block.spans) {
        const HelpStyle style = !span.link.empty() ? HelpStyle::Link
                                : block.kind == HelpBlockKind::Heading ? HelpStyle::Heading
                                : span.bold ? HelpStyle::Bold
                                            : HelpStyle::Body;
        std::string word;
        for (char c : span.text) {
            if (c == ' ' || c == '\t') {
                if (!word.empty()) words.push_back(Word{std::move(word), style, span.link, space});
                word.clear();
                space = true;
            } else {
                word += c;
            }
        }
        if (!word.empty()) {
            words.push_back(Word{std::move(word), style, span.link, space});
            // A span ending in a word glues the next span's first word to it. For example, the
            // link word "Connect" followed by the text ", then" gives "Connect," as one unit that
            // cannot break.
            space = false;
        }
    }
    if (!words.empty()) words.front().spaceBefore = false;
    return words;
}

class Placer {
public:
    Placer(HelpPage& page, IHelpMeasure& measure, int right) : page_(page), measure_(measure), right_(right) {}

    // Places the words from x = indent onwards, breaking lines at the right
    // edge. Words glued without a blank (a link and the comma after it) break
    // as one: a line never starts with the tail of a word.
    void Place(const std::vector<Word>& words, int indent, int& y) {
        int x = indent;
        int lineHeight = 0;
        // Only runs from lineStart on belong to the open line; earlier runs, such as an item's
        // mark, are never merged into or repositioned.
        size_t lineStart = page_.runs.size();
        for (size_t first = 0; first < words.size();) {
            size_t end = first + 1;
            int glued = measure_.TextWidth(words[first].style, words[first].text);
            // The whole glued group is measured (the first word plus each following word without
            // spaceBefore), so the break test treats it as one unit.
            for (; end < words.size() && !words[end].spaceBefore; ++end)
                glued += measure_.TextWidth(words[end].style, words[end].text);
            const int space = words[first].spaceBefore ? measure_.TextWidth(words[first].style, " ") : 0;
            // A line breaks only when something is already on it. A group wider than the line
            // therefore still takes a line of its own and overflows the edge.
            if (x > indent && x + space + glued > right_) {
                FinishLine(lineStart, lineHeight, y);
                lineStart = page_.runs.size();
                x = indent;
                lineHeight = 0;
            }
            for (size_t i = first; i < end; ++i) {
                const Word& word = words[i];
                const int width = measure_.TextWidth(word.style, word.text);
                const int gap = i == first && x > indent ? space : 0;
                lineHeight = std::max(lineHeight, measure_.LineHeight(word.style));
                HelpRun* last = page_.runs.size() > lineStart ? &page_.runs.back() : nullptr;
                // A neighbour of the same style and link on the open line absorbs the word, so
                // plain body text becomes one run per line.
                if (last && last->style == word.style && last->link == word.link && last->x + last->width == x) {
                    // The same style goes on: one run, blank included.
                    if (gap) last->text += ' ';
                    last->text += word.text;
                    last->width += gap + width;
                } else {
                    page_.runs.push_back(HelpRun{x + gap, 0, width, 0, word.style, word.text, word.link});
                }
                x += gap + width;
            }
            first = end;
        }
        FinishLine(lineStart, lineHeight, y);
    }

    // Every run of the line gets the tallest word's height and the line's top y, then y moves
    // down. A call with no words leaves y unchanged.
    void FinishLine(size_t lineStart, int lineHeight, int& y) {
        for (size_t i = lineStart; i < page_.runs.size(); ++i) {
            page_.runs[i].y = y;
            page_.runs[i].height = lineHeight;
        }
        y += lineHeight;
    }

private:
    HelpPage& page_;
    IHelpMeasure& measure_;
    int right_;  // where lines break
};

}  // namespace

// Returns the first link run whose half-open rectangle holds the point; item mark runs carry no
// link and are never returned.
const HelpRun* HelpPage::LinkAt(int x, int y) const {
    for (const HelpRun& run : runs)
        if (!run.link.empty() && x >= run.x && x < run.x + run.width && y >= run.y && y < run.y + run.height)
            return &run;
    return nullptr;
}

HelpPage LayoutHelpTopic(const HelpTopic& topic, int width, int margin, IHelpMeasure& measure) {
    HelpPage page;
    const int left = margin;
    const int right = std::max(left + 1, width - margin);
    const int bodyHeight = measure.LineHeight(HelpStyle::Body);
    const int gap = bodyHeight / 2;
    // Item text is indented past the mark plus half a body line. With a body line of 16, the mark
    // sits at left + 4 and the text at left + its width + 8.
    const int bullet = measure.TextWidth(HelpStyle::Body, "\x95") + bodyHeight / 2;
    Placer placer(page, measure, right);
    int y = margin;

    HelpBlock title{HelpBlockKind::Heading, {HelpSpan{topic.title, {}, false}}};
    std::vector<Word> titleWords = WordsOf(title);
    for (Word& word : titleWords) word.style = HelpStyle::Title;
    placer.Place(titleWords, left, y);
    y += gap;

    HelpBlockKind previous = HelpBlockKind::Heading;
    for (const HelpBlock& block : topic.blocks) {
        // Items of one list sit close together; every other block stands apart.
        if (!(block.kind == HelpBlockKind::Item && previous == HelpBlockKind::Item)) y += gap;
        if (block.kind == HelpBlockKind::Item) {
            // The mark is pushed before Place opens its line, so it keeps its own y and height and
            // never merges with the item's first word.
            page.runs.push_back(HelpRun{left + bodyHeight / 4, y, measure.TextWidth(HelpStyle::Body, "\x95"),
                                        bodyHeight, HelpStyle::Body, "\x95", {}});
            placer.Place(WordsOf(block), left + bullet, y);
        } else {
            placer.Place(WordsOf(block), left, y);
        }
        previous = block.kind;
    }
    page.height = y + margin;
    return page;
}

}  // namespace orvalink
