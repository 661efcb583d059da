// The body of an answer sent with "Transfer-Encoding: chunked": hexadecimal
// chunk sizes, each on its own line, before the chunk's bytes, a chunk of
// size 0 and trailer lines to end it. The decoder takes the bytes as they
// arrive, in pieces of any size, and gives back the document's own bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvalink {

class TChunkedBody {
public:
    enum class Result : std::uint8_t { More, End, Bad, TooLarge };

    // The most document bytes taken (0: no limit). A chunk announced past it
    // stops the decoding before any of its bytes.
    void SetLimit(long long maxBytes) { limit_ = maxBytes; }
    // Appends the document bytes held in data to out. End once the last chunk
    // and its trailer are through (what follows is not read); Bad when the
    // framing is broken and TooLarge at a chunk past the limit, after which
    // nothing more is taken.
    Result Feed(std::string_view data, std::string& out);
    // Bytes the chunk being read (or refused) still announces.
    long long Announced() const { return step_ == Step::Data || step_ == Step::TooLarge ? left_ : 0; }

private:
    enum class Step : std::uint8_t { Size, Data, DataEnd, Trailer, End, Bad, TooLarge };
    // A finished line of the framing (CR LF or LF taken off).
    Step TakeLine(std::string_view line);

    Step step_ = Step::Size;
    long long left_ = 0;
    long long limit_ = 0;
    long long taken_ = 0;
    long long trailerBytes_ = 0;
    std::string line_;
};

}  // namespace orvalink
