#include "net/HttpChunked.h"

#include <algorithm>

namespace orvalink {
namespace {

// Longest framing line taken: a size with its extensions, or a trailer line.
constexpr std::size_t kMaxLine = 8192;
// Most bytes of trailer lines taken: trailers are read and dropped, and a
// server that sends them without end must not keep the request going.
constexpr long long kMaxTrailer = 65536;
// Larger sizes are kept at this, which is past any size limit.
constexpr long long kSizeCeiling = 1LL << 60;

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

TChunkedBody::Step TChunkedBody::TakeLine(std::string_view line)
{
    switch (step_) {
    case Step::Size: {
        // Extensions after ';' and blanks around the size are allowed.
        line = line.substr(0, line.find(';'));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty()) return Step::Bad;
        long long size = 0;
        for (char c : line) {
            const int digit = HexValue(c);
            if (digit < 0) return Step::Bad;
            size = size >= kSizeCeiling / 16 ? kSizeCeiling : size * 16 + digit;
        }
        left_ = size;
        return size == 0 ? Step::Trailer : Step::Data;
    }
    case Step::DataEnd:
        return line.empty() ? Step::Size : Step::Bad;
    case Step::Trailer:
        trailerBytes_ += static_cast<long long>(line.size()) + 2;
        if (line.empty()) return Step::End;
        return trailerBytes_ > kMaxTrailer ? Step::Bad : Step::Trailer;
    default:
        return Step::Bad;
    }
}

TChunkedBody::Result TChunkedBody::Feed(std::string_view data, std::string& out)
{
    while (!data.empty() && (step_ == Step::Size || step_ == Step::Data || step_ == Step::DataEnd ||
                             step_ == Step::Trailer)) {
        if (step_ == Step::Data) {
            const std::size_t n = static_cast<std::size_t>(std::min<long long>(left_, static_cast<long long>(data.size())));
            out.append(data.data(), n);
            data.remove_prefix(n);
            left_ -= static_cast<long long>(n);
            taken_ += static_cast<long long>(n);
            if (left_ == 0) step_ = Step::DataEnd;
            continue;
        }
        const std::size_t lf = data.find('\n');
        line_.append(data.substr(0, lf));
        if (line_.size() > kMaxLine) {
            step_ = Step::Bad;
            break;
        }
        if (lf == std::string_view::npos) break;
        data.remove_prefix(lf + 1);
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        step_ = TakeLine(line_);
        line_.clear();
        if (step_ == Step::Data && limit_ > 0 && left_ > limit_ - taken_) step_ = Step::TooLarge;
    }
    switch (step_) {
    case Step::End: return Result::End;
    case Step::Bad: return Result::Bad;
    case Step::TooLarge: return Result::TooLarge;
    default: return Result::More;
    }
}

}  // namespace orvalink
