/*
 * Parses help text into topics made of heading, item and paragraph blocks with bold and link
 * spans, collecting faults with line numbers instead of stopping. Add reads line by line, gathers
 * each block in a PendingBlock and passes it to ParseInline only once it is complete. After each
 * Add, empty link texts take their target's title. The lookups and Search read the finished
 * topics, and HelpHistory keeps a back list of visited topic indexes.
 */
#include "ui/HelpBook.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {
namespace {

bool IsNameChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-'; }

bool IsValidName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameChar);
}

// Bytes above 127 count as word characters, so the bytes of non-ASCII letters stay inside a word.
bool IsWordChar(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || static_cast<unsigned char>(c) > 127;
}

// The block being gathered from its lines; its inline markup is read once
// it is complete, so a link or bold words may run over a line break.
struct PendingBlock {
    bool open = false;
    HelpBlockKind kind = HelpBlockKind::Paragraph;
    std::string text;
    int line = 0;
};

}  // namespace

// Splits at every character that is not a word character and passes each kept character through
// LowCaseChar, so "Flight-Plan 2" gives three words.
std::vector<std::string> HelpWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsWordChar(c)) {
            word += LowCaseChar(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// lines_ is a member and keeps counting across calls, so fault line numbers run on through every
// text added.
void HelpBook::Add(const std::string& text) {
    PendingBlock pending;
    auto flush = [&] {
        if (!pending.open) return;
        pending.open = false;
        if (topics_.empty()) return;
        HelpBlock block;
        block.kind = pending.kind;
        block.spans = ParseInline(pending.text, pending.line);
        // A block whose markup leaves no spans, such as a lone "**", is dropped.
        if (!block.spans.empty()) topics_.back().blocks.push_back(std::move(block));
    };
    size_t start = 0;
    // A text ending in a newline still yields one last empty line, which is counted and closes the
    // open block.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lines_;
        const std::string trimmed = Trim(line);
        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');

        if (trimmed.empty()) {
            flush();
        } else if (trimmed[0] == ';' && !indented) {
            // a comment
        } else if (trimmed[0] == '@' && !indented) {
            flush();
            // The keyword is the text up to the first blank, and the value is the trimmed rest; a
            // keyword alone gives an empty value.
            const size_t space = trimmed.find(' ');
            const std::string keyword = trimmed.substr(0, space);
            const std::string value = space == std::string::npos ? std::string() : Trim(trimmed.substr(space));
            // FindName runs before the new topic is pushed, so a duplicate is found only among
            // earlier topics. The name also serves as the first title.
            if (keyword == "@topic") {
                if (!IsValidName(value)) {
                    faults_.push_back({lines_, "bad topic name \"" + value + "\""});
                } else if (FindName(value) >= 0) {
                    faults_.push_back({lines_, "topic \"" + value + "\" is given twice"});
                }
                // A faulty topic still opens, so its lines are not taken for
                // the topic before it.
                topics_.push_back(HelpTopic{value, value, {}, {}});
            } else if (topics_.empty()) {
                faults_.push_back({lines_, keyword + " before the first @topic"});
            } else if (keyword == "@title") {
                if (value.empty()) faults_.push_back({lines_, "empty title"});
                else topics_.back().title = value;
            } else if (keyword == "@context") {
                // Context numbers may be separated by any non-word characters. Each must be
                // positive and unused by any topic; bad ones are reported while the good ones are
                // still added.
                for (const std::string& field : HelpWords(value)) {
                    int context = 0;
                    if (!TryParseInt(field, context) || context <= 0) {
                        faults_.push_back({lines_, "bad context number \"" + field + "\""});
                    } else if (FindContext(context) >= 0) {
                        faults_.push_back({lines_, "context " + field + " has a topic already"});
                    } else {
                        topics_.back().contexts.push_back(context);
                    }
                }
            } else {
                faults_.push_back({lines_, "unknown line " + keyword});
            }
        } else if (topics_.empty()) {
            faults_.push_back({lines_, "text before the first @topic"});
        } else if (!indented && (StartsWith(trimmed, "# ") || StartsWith(trimmed, "- "))) {
            flush();
            pending = PendingBlock{true, trimmed[0] == '#' ? HelpBlockKind::Heading : HelpBlockKind::Item,
                                   Trim(trimmed.substr(2)), lines_};
            if (pending.kind == HelpBlockKind::Heading) flush();
        } else if (pending.open && (pending.kind == HelpBlockKind::Paragraph || indented)) {
            pending.text += ' ';
            pending.text += trimmed;
        } else {
            flush();
            pending = PendingBlock{true, HelpBlockKind::Paragraph, trimmed, lines_};
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    flush();

    // Links without words read as their topic's title.
    for (HelpTopic& topic : topics_)
        for (HelpBlock& block : topic.blocks)
            for (HelpSpan& span : block.spans)
                if (!span.link.empty() && span.text.empty()) {
                    const int target = FindName(span.link);
                    if (target >= 0) span.text = topics_[static_cast<size_t>(target)].title;
                }
}

std::vector<HelpSpan> HelpBook::ParseInline(const std::string& text, int lineNumber) {
    std::vector<HelpSpan> spans;
    bool bold = false;
    std::string plain;
    auto flushPlain = [&] {
        if (!plain.empty()) spans.push_back(HelpSpan{std::move(plain), {}, bold});
        plain.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        // Each "**" toggles bold and first closes the plain text before it, so no span mixes bold
        // and plain.
        if (text.compare(i, 2, "**") == 0) {
            flushPlain();
            bold = !bold;
            i += 2;
        } else if (text.compare(i, 2, "[[") == 0) {
            const size_t close = text.find("]]", i + 2);
            // An unclosed link is reported, and the rest of the text, brackets included, becomes
            // plain text in the current style.
            if (close == std::string::npos) {
                faults_.push_back({lineNumber, "a link without \"]]\""});
                plain += text.substr(i);
                break;
            }
            flushPlain();
            const std::string inside = text.substr(i + 2, close - i - 2);
            const size_t bar = inside.find('|');
            HelpSpan link;
            // The part before "|" names the target, and the part after it is the shown text.
            // Without "|", the text stays empty for Add to fill from the target's title.
            link.link = Trim(inside.substr(0, bar));
            link.text = bar == std::string::npos ? std::string() : Trim(inside.substr(bar + 1));
            link.bold = bold;
            if (!IsValidName(link.link)) faults_.push_back({lineNumber, "bad link \"" + inside + "\""});
            spans.push_back(std::move(link));
            i = close + 2;
        } else {
            plain += text[i++];
        }
    }
    flushPlain();
    // A bold still open at the end is reported; the spans already made keep their bold flag.
    if (bold) faults_.push_back({lineNumber, "\"**\" is not closed"});
    return spans;
}

int HelpBook::FindName(const std::string& name) const {
    for (size_t i = 0; i < topics_.size(); ++i)
        if (topics_[i].name == name) return static_cast<int>(i);
    return -1;
}

int HelpBook::FindContext(int context) const {
    for (size_t i = 0; i < topics_.size(); ++i)
        for (int c : topics_[i].contexts)
            if (c == context) return static_cast<int>(i);
    return -1;
}

// Lists each link whose target no topic has, in the form "topic -> target".
std::vector<std::string> HelpBook::BrokenLinks() const {
    std::vector<std::string> broken;
    for (const HelpTopic& topic : topics_)
        for (const HelpBlock& block : topic.blocks)
            for (const HelpSpan& span : block.spans)
                if (!span.link.empty() && FindName(span.link) < 0) broken.push_back(topic.name + " -> " + span.link);
    return broken;
}

// Every query word must begin at least one title or body word of a topic, so "nav" finds
// "navigation". Matching topics sort by title hits, then by all hits, and the stable sort keeps
// topic order for ties.
std::vector<int> HelpBook::Search(const std::string& query) const {
    const std::vector<std::string> wanted = HelpWords(query);
    struct Hit {
        int topic;
        int titleHits;
        int hits;
    };
    std::vector<Hit> found;
    // A query with no word characters finds nothing.
    if (wanted.empty()) return {};
    auto begins = [](const std::string& word, const std::string& prefix) {
        return word.compare(0, prefix.size(), prefix) == 0;
    };
    for (size_t t = 0; t < topics_.size(); ++t) {
        const HelpTopic& topic = topics_[t];
        const std::vector<std::string> titleWords = HelpWords(topic.title);
        std::string body;
        // The body joins all span texts with blanks, link texts included, so a word never runs
        // across two spans.
        for (const HelpBlock& block : topic.blocks)
            for (const HelpSpan& span : block.spans) {
                body += span.text;
                body += ' ';
            }
        const std::vector<std::string> bodyWords = HelpWords(body);
        Hit hit{static_cast<int>(t), 0, 0};
        bool all = true;
        for (const std::string& w : wanted) {
            const int inTitle = static_cast<int>(
                std::count_if(titleWords.begin(), titleWords.end(), [&](const std::string& x) { return begins(x, w); }));
            const int inBody = static_cast<int>(
                std::count_if(bodyWords.begin(), bodyWords.end(), [&](const std::string& x) { return begins(x, w); }));
            if (inTitle + inBody == 0) {
                all = false;
                break;
            }
            hit.titleHits += inTitle;
            hit.hits += inTitle + inBody;
        }
        if (all) found.push_back(hit);
    }
    std::stable_sort(found.begin(), found.end(), [](const Hit& a, const Hit& b) {
        if (a.titleHits != b.titleHits) return a.titleHits > b.titleHits;
        return a.hits > b.hits;
    });
    std::vector<int> result;
    for (const Hit& hit : found) result.push_back(hit.topic);
    return result;
}

// Revisiting the current topic changes nothing, and a current_ below 0 is not pushed onto the back
// list.
void HelpHistory::Visit(int topic) {
    if (topic == current_) return;
    if (current_ >= 0) back_.push_back(current_);
    current_ = topic;
}

// With an empty back list, the current topic is returned unchanged.
int HelpHistory::Back() {
    if (back_.empty()) return current_;
    current_ = back_.back();
    back_.pop_back();
    return current_;
}

}  // namespace orvalink
