// The client side of the simulator module's IPC protocol, apart from the
// system calls it needs: one link per process, requests queued in a 32 KB
// shared block, one message exchange, answers copied back. The system side
// (windows, atoms, the named mapping, the message) is behind
// IFsuipcPlatform, so the protocol is tested with a fake and the program runs
// it on Win32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvalink {

// Result codes of the operations.
enum : int {
    kFsuipcOk = 0,
    kFsuipcOpen = 1,           // already open
    kFsuipcNoFs = 2,           // no simulator window
    kFsuipcRegMsg = 3,         // message registration failed
    kFsuipcAtom = 4,           // global atom failed
    kFsuipcMap = 5,            // mapping failed or its name was in use
    kFsuipcView = 6,           // view failed
    kFsuipcVersion = 7,        // no acceptable version answer ("UIPCMAIN")
    kFsuipcWrongFs = 8,        // another simulator version than requested
    kFsuipcNotOpen = 9,
    kFsuipcNoData = 10,        // nothing queued
    kFsuipcTimeout = 11,
    kFsuipcSendMsg = 12,
    kFsuipcData = 13,          // the answer was not 1, or the block came back malformed
    kFsuipcRunning = 14,       // no acceptable version answer ("FS98MAIN")
    kFsuipcSize = 15,          // the request does not fit
};

inline constexpr std::size_t kFsuipcBlockSize = 0x8000;
inline constexpr std::size_t kFsuipcBlockLimit = 0x7F00;
inline constexpr std::uint16_t kFsuipcLibraryVersion = 1004;
inline constexpr std::uint32_t kFsuipcMinimumVersion = 0x19980005;
inline constexpr std::uint32_t kFsuipcSimulatorMark = 0xFADE;

// Offsets the program reads and writes.
inline constexpr std::int32_t kOffsetFsuipcVersion = 0x3304;
inline constexpr std::int32_t kOffsetSimulatorVersion = 0x3308;
inline constexpr std::int32_t kOffsetLibraryVersion = 0x330A;
inline constexpr std::int32_t kOffsetLatitude = 0x0564;
inline constexpr std::int32_t kOffsetLongitude = 0x056C;
inline constexpr std::int32_t kOffsetCom1 = 0x034E;
inline constexpr std::int32_t kOffsetMessageText = 0x3380;
inline constexpr std::int32_t kOffsetMessageTime = 0x32FA;
inline constexpr std::size_t kMessageTextSize = 128;

// Conversions of those offsets' values.
double LatitudeDegrees(std::int32_t value);
double LongitudeDegrees(std::int32_t value);
// COM1 frequency as BCD: the four digits of round(MHz x 100 - 10000) read as
// hexadecimal digits (122.80 gives 0x2280). False when that number is not
// 1..9999, so nothing is to be written.
bool Com1Bcd(double mhz, std::uint16_t& bcd);

class IFsuipcPlatform {
public:
    using Handle = std::uintptr_t;
    enum class TMapping { Created, Existed, Failed };
    enum class TSend { Answered, TimedOut, Failed };

    virtual ~IFsuipcPlatform() = default;
    // A top-level window of the class (no title asked); 0 when none.
    virtual Handle FindSimulatorWindow(const char* className) = 0;
    virtual unsigned RegisterMessage(const char* name) = 0;
    virtual unsigned CurrentProcessId() = 0;
    virtual std::uint16_t AddAtom(const std::string& name) = 0;
    virtual void DeleteAtom(std::uint16_t atom) = 0;
    // A page-file mapping of size bytes under name. handle is set whenever
    // the system gave one, also when the name existed already.
    virtual TMapping CreateMapping(const std::string& name, std::size_t size, Handle& handle) = 0;
    virtual std::uint8_t* MapView(Handle mapping) = 0;
    virtual void UnmapView(std::uint8_t* view) = 0;
    virtual void CloseMapping(Handle mapping) = 0;
    // One send of the message with the atom, waiting at most timeoutMs.
    virtual TSend Send(Handle window, unsigned message, std::uint16_t atom, unsigned timeoutMs,
                       std::uintptr_t& reply) = 0;
    virtual void Sleep(unsigned ms) = 0;
};

// Waits of the protocol; tests shorten them.
struct TFsuipcTimings {
    unsigned SendTimeoutMs = 2000;
    unsigned RetrySleepMs = 100;
    unsigned HandshakeSleepMs = 100;
    // One send, no retries, to a simulator window that let a whole exchange
    // time out before: a simulator that still hangs costs this, not another
    // ten time-outs; one that answers again is used as before.
    unsigned ProbeTimeoutMs = 250;
};

class TFsuipcLink {
public:
    explicit TFsuipcLink(IFsuipcPlatform& platform, TFsuipcTimings timings = {});
    ~TFsuipcLink();
    TFsuipcLink(const TFsuipcLink&) = delete;
    TFsuipcLink& operator=(const TFsuipcLink&) = delete;

    // Every open names its block with a number of its own (the count of
    // opens): a simulator may still hold the block of an earlier open, and
    // that name would be refused as in use.
    bool Open(int requestedVersion, int& result);
    bool Read(std::int32_t offset, std::uint32_t size, void* destination, int& result);
    bool Write(std::int32_t offset, std::uint32_t size, const void* data, int& result);
    // An exchange that timed out closes the link: its user goes on without
    // the simulator, and the next open finds out whether it answers again.
    bool Process(int& result);
    void Close();

    bool IsOpen() const { return base_ != nullptr; }
    std::uint32_t FsuipcVersion() const { return fsuipcVersion_; }
    std::uint32_t SimulatorVersion() const { return simulatorVersion_; }
    // Opens so far; the last open's block was named with this number.
    unsigned OpenCount() const { return openCount_; }
    void SetTimings(const TFsuipcTimings& timings) { timings_ = timings; }

private:
    // What was queued, kept apart from the shared block, which the other
    // side may change.
    struct TQueued {
        std::uint32_t type;
        std::size_t at;  // record start in the block
        std::uint32_t size;
        void* destination;
    };

    bool Queue(std::uint32_t type, std::int32_t offset, std::uint32_t size, const void* data, void* destination,
               int& result);
    bool Exchange(int& result);
    bool CopyAnswers();
    bool Handshake(int& result);
    bool Fail(int code, int& result);

    IFsuipcPlatform& platform_;
    TFsuipcTimings timings_;
    std::uint32_t fsuipcVersion_ = 0;
    std::uint32_t simulatorVersion_ = 0;
    IFsuipcPlatform::Handle window_ = 0;
    bool olderWindowClass_ = false;
    unsigned message_ = 0;
    std::uint16_t atom_ = 0;
    IFsuipcPlatform::Handle mapping_ = 0;
    std::uint8_t* base_ = nullptr;
    std::size_t next_ = 0;  // bytes queued
    std::vector<TQueued> queued_;
    unsigned openCount_ = 0;
    // The simulator window whose last exchange timed out; 0 when none.
    IFsuipcPlatform::Handle hungWindow_ = 0;
};

}  // namespace orvalink
