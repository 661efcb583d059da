/*
 * Reads the LAN command file in a folder, splits off its first two lines, and decides on each tick
 * whether to report no file, wait or act. ParseGaugeLanFile only parses. TGaugeLanPoller::Poll
 * adds the file read, a two-tick check for a file that may still be being written, the disposition
 * check against the activity state, and deletion of the file before the command is stored for
 * Command().
 */
#include "simlink/GaugeLanFile.h"

#include <cstdio>

#include "data/AuxiliaryUnit.h"
#include "data/DataFiles.h"
#include "base/TextUtils.h"

namespace orvalink {

namespace {

// One line from pos, advancing pos past its line end (CR LF, CR or LF).
// ended tells whether a line end was found.
std::string_view NextLine(std::string_view bytes, std::size_t& pos, bool& ended) {
    const std::size_t start = pos;
    const std::size_t end = FindLineBreak(bytes, pos);
    // FindLineBreak returning bytes.size() means no line end was found, so a last line without one
    // is reported as not ended.
    ended = end < bytes.size();
    pos = end;
    // A CR directly followed by LF counts as one line end; a lone CR or a lone LF advances one
    // byte.
    if (ended) pos += (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
    return bytes.substr(start, end - start);
}

bool ReadFilePrefix(const std::string& path, std::size_t limit, std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.resize(limit);
    // The buffer is sized to the limit and then shrunk to what fread returned, so a longer file is
    // cut at kGaugeLanFileReadLimit bytes.
    bytes.resize(std::fread(bytes.data(), 1, limit, f));
    std::fclose(f);
    return true;
}

}  // namespace

TGaugeLanContent ParseGaugeLanFile(std::string_view bytes) {
    TGaugeLanContent content;
    std::size_t pos = 0;
    bool line1Ended = false, line2Ended = false;
    const std::string_view line1 = NextLine(bytes, pos, line1Ended);
    if (line1Ended) content.Line2 = std::string(NextLine(bytes, pos, line2Ended));
    content.Complete = line1Ended && line2Ended;
    int code = 0;
    content.CodeValid = SafeStrToInt(Trim(line1), code);
    content.Code = content.CodeValid ? code : 0;
    return content;
}

TGaugeLanPoller::TOutcome TGaugeLanPoller::Poll(const std::string& folder, int activityState) {
    const std::string path = JoinPath(folder, kGaugeLanFileName);
    std::string bytes;
    if (!ReadFilePrefix(path, kGaugeLanFileReadLimit, bytes)) {
        unfinished_.clear();
        return TOutcome::NoFile;
    }
    const TGaugeLanContent content = ParseGaugeLanFile(bytes);
    // The poller waits only while the file is below the read limit and its bytes differ from the
    // last tick's. The same unfinished bytes seen twice, or a file that fills the limit, are taken
    // as they stand.
    if (!content.Complete && bytes.size() < kGaugeLanFileReadLimit && bytes != unfinished_) {
        unfinished_ = std::move(bytes);
        return TOutcome::Wait;
    }
    unfinished_.clear();
    // A first line that is no number yields a default TGaugeCommand, which still goes through the
    // disposition check and the deletion.
    TGaugeCommand command = content.CodeValid ? GaugeCommandOf(content.Code, content.Line2) : TGaugeCommand{};
    if (GaugeLanDisposition(command, activityState) != TGaugeDisposition::Act) return TOutcome::Wait;
    // The command is stored only after the delete succeeds; a failed delete leaves the file for
    // the next tick and leaves command_ unchanged.
    if (!DeleteFileAt(path)) return TOutcome::Wait;
    command_ = std::move(command);
    return TOutcome::Act;
}

}  // namespace orvalink
