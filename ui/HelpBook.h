// The program's help book: topics written in a small markup, parsed into
// blocks of styled text with links, looked up by name and by the context
// numbers the windows ask for, and searched by their words. The Windows help
// window shows it; nothing here knows how it is drawn.
//
// Markup, line by line:
//   @topic <name>          starts a topic (name: letters, digits, '-')
//   @title <text>          its title, shown in the contents and above the text
//   @context <n> [<n> ...] the context numbers that open it
//   # <text>               a heading
//   - <text>               a list item; indented lines that follow continue it
//   ; <text>               a comment, skipped
//   other lines            paragraph text; a blank line ends the paragraph
// Inside text: [[name]] links to a topic under its title, [[name|words]]
// under the words given, and **words** are bold.
#pragma once

#include <string>
#include <vector>

namespace orvalink {

struct HelpSpan {
    std::string text;
    std::string link;  // the topic a link goes to; empty for plain text
    bool bold = false;
};

enum class HelpBlockKind { Paragraph, Heading, Item };

struct HelpBlock {
    HelpBlockKind kind = HelpBlockKind::Paragraph;
    std::vector<HelpSpan> spans;
};

struct HelpTopic {
    std::string name;
    std::string title;
    std::vector<int> contexts;
    std::vector<HelpBlock> blocks;
};

// A fault of the markup, with the line it was found on (1-based, counted over
// every text given to Add).
struct HelpFault {
    int line = 0;
    std::string message;
};

class HelpBook {
public:
    // Adds the topics of one text (several texts make one book, in order).
    // Faulty lines are reported and skipped; the rest of the text is kept.
    void Add(const std::string& text);

    const std::vector<HelpTopic>& Topics() const { return topics_; }
    const std::vector<HelpFault>& Faults() const { return faults_; }
    // Index of a topic, -1 when there is none.
    int FindName(const std::string& name) const;
    int FindContext(int context) const;
    // Links whose topic is missing, as "topic -> name".
    std::vector<std::string> BrokenLinks() const;
    // Topics holding every word of the query (a word matches the words of a
    // topic it begins, ignoring ASCII case), best first: hits in the title
    // count most, then the number of hits; ties keep the book's order. An
    // empty query finds nothing.
    std::vector<int> Search(const std::string& query) const;

private:
    std::vector<HelpSpan> ParseInline(const std::string& text, int lineNumber);

    std::vector<HelpTopic> topics_;
    std::vector<HelpFault> faults_;
    int lines_ = 0;
};

// Splits text into the words search compares: runs of ASCII letters and
// digits and of characters above 127, lower-cased (ASCII only).
std::vector<std::string> HelpWords(const std::string& text);

// The topics the user went through, for Back.
class HelpHistory {
public:
    // Goes to a topic; the one shown before is kept for Back.
    void Visit(int topic);
    bool CanGoBack() const { return !back_.empty(); }
    // Returns to the topic shown before (the current one when there is none).
    int Back();
    int Current() const { return current_; }

private:
    std::vector<int> back_;
    int current_ = -1;
};

}  // namespace orvalink
