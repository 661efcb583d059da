/*
 * Talks to the simulator module through a named shared block. Open finds the simulator window,
 * registers the IPC message, names the block with the process id and open count, and adds a global
 * atom of that name before creating and mapping it. Read and Write append records to the block and
 * to queued_. Process ends the block with a zero mark and sends the message with the atom. It then
 * copies each read's answer back by what queued_ holds. Open runs a handshake over this same path
 * before it accepts the link.
 */
#include "simlink/FsuipcLink.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "base/TextUtils.h"

namespace orvalink {

namespace {

constexpr std::uint32_t kReadRequest = 1;
constexpr std::uint32_t kWriteRequest = 2;
constexpr std::size_t kReadHead = 16;   // type, offset, size, destination
constexpr std::size_t kWriteHead = 12;  // type, offset, size
constexpr std::size_t kEndMark = 4;
constexpr int kSendTries = 10;
constexpr int kHandshakeTries = 5;
constexpr const char* kIpcMessageName = "FSASMLIB:IPC";

void Put32(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, 4); }
std::uint32_t Get32(const std::uint8_t* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

}  // namespace

// Worked example: a value of 10001750 gives exactly 90.0, and its negation gives -90.0.
double LatitudeDegrees(std::int32_t value) {
    // The product of a valid latitude fits in 32 bits; 64 keeps garbage defined.
    return static_cast<double>(static_cast<std::int64_t>(value) * 90) / 10001750.0;
}

double LongitudeDegrees(std::int32_t value) { return (value / 65536.0) * 360.0 / 65536.0; }

bool Com1Bcd(double mhz, std::uint16_t& bcd) {
    // Example: 118.05 MHz gives 11805 - 10000 = 1805, which is packed as 0x1805. 100.00 gives 0
    // and is refused, and anything from 200.00 up passes 9999 and is refused too.
    const std::int64_t number = RoundHalfEven(mhz * 100.0 - 10000.0);
    if (number <= 0 || number > 9999) return false;
    std::uint16_t value = 0;
    // Each decimal digit, taken from the lowest up, is placed in the next four bits.
    for (std::int64_t rest = number, shift = 0; rest > 0; rest /= 10, shift += 4)
        value = static_cast<std::uint16_t>(value | ((rest % 10) << shift));
    bcd = value;
    return true;
}

TFsuipcLink::TFsuipcLink(IFsuipcPlatform& platform, TFsuipcTimings timings)
    : platform_(platform), timings_(timings) {}

TFsuipcLink::~TFsuipcLink() { Close(); }

// Closes everything opened so far, so a failing step of Open leaves no atom, view or mapping
// behind.
bool TFsuipcLink::Fail(int code, int& result) {
    Close();
    result = code;
    return false;
}

bool TFsuipcLink::Open(int requestedVersion, int& result) {
    if (base_) {
        result = kFsuipcOpen;
        return false;
    }
    // Both versions are cleared so the handshake loop, which runs while either is zero, asks
    // again.
    fsuipcVersion_ = simulatorVersion_ = 0;
    olderWindowClass_ = false;
    window_ = platform_.FindSimulatorWindow("UIPCMAIN");
    if (!window_) {
        window_ = platform_.FindSimulatorWindow("FS98MAIN");
        // Remembered only to choose the error code when the version answer is refused.
        olderWindowClass_ = true;
    }
    if (!window_) return Fail(kFsuipcNoFs, result);
    message_ = platform_.RegisterMessage(kIpcMessageName);
    if (message_ == 0) return Fail(kFsuipcRegMsg, result);

    char name[64];
    // The atom carries this name to the simulator, which uses it to find the mapping. The open
    // count is incremented first, so the first block uses 1.
    std::snprintf(name, sizeof name, "%s:%X:%X", kIpcMessageName, platform_.CurrentProcessId(), ++openCount_);
    atom_ = platform_.AddAtom(name);
    if (atom_ == 0) return Fail(kFsuipcAtom, result);
    // A mapping of that name that already exists belongs to someone else:
    // the handle to it is ours all the same and Close releases it.
    if (platform_.CreateMapping(name, kFsuipcBlockSize, mapping_) != IFsuipcPlatform::TMapping::Created)
        return Fail(kFsuipcMap, result);
    base_ = platform_.MapView(mapping_);
    if (!base_) return Fail(kFsuipcView, result);
    next_ = 0;
    queued_.clear();

    // Passing result as the code makes Close run while keeping the handshake's own error.
    if (!Handshake(result)) return Fail(result, result);
    const bool accepted =
        fsuipcVersion_ >= kFsuipcMinimumVersion && (simulatorVersion_ >> 16) == kFsuipcSimulatorMark;
    if (!accepted) return Fail(olderWindowClass_ ? kFsuipcRunning : kFsuipcVersion, result);
    simulatorVersion_ &= 0xFFFF;
    // A requested version of 0 accepts any simulator version.
    if (requestedVersion != 0 && static_cast<std::uint32_t>(requestedVersion) != simulatorVersion_)
        return Fail(kFsuipcWrongFs, result);
    result = kFsuipcOk;
    return true;
}

bool TFsuipcLink::Handshake(int& result) {
    const std::uint16_t libraryVersion = kFsuipcLibraryVersion;
    // Each attempt is a whole exchange, and its answers land straight in the two members. After
    // five attempts with a version still zero, this returns success, and Open's acceptance test
    // then refuses it.
    for (int attempt = 0; attempt < kHandshakeTries && (fsuipcVersion_ == 0 || simulatorVersion_ == 0); ++attempt) {
        if (!Read(kOffsetFsuipcVersion, 4, &fsuipcVersion_, result)) return false;
        if (!Read(kOffsetSimulatorVersion, 4, &simulatorVersion_, result)) return false;
        // The library version is only sent with the first attempt.
        if (attempt == 0 && !Write(kOffsetLibraryVersion, 2, &libraryVersion, result)) return false;
        if (!Process(result)) return false;
        platform_.Sleep(timings_.HandshakeSleepMs);
    }
    result = kFsuipcOk;
    return true;
}

bool TFsuipcLink::Read(std::int32_t offset, std::uint32_t size, void* destination, int& result) {
    return Queue(kReadRequest, offset, size, nullptr, destination, result);
}

bool TFsuipcLink::Write(std::int32_t offset, std::uint32_t size, const void* data, int& result) {
    return Queue(kWriteRequest, offset, size, data, nullptr, result);
}

bool TFsuipcLink::Queue(std::uint32_t type, std::int32_t offset, std::uint32_t size, const void* data,
                        void* destination, int& result) {
    if (!base_) {
        result = kFsuipcNotOpen;
        return false;
    }
    const std::size_t head = type == kReadRequest ? kReadHead : kWriteHead;
    // Compared against the room left, so no size can wrap the sum around.
    const std::size_t room = kFsuipcBlockLimit - next_;
    // Every record also leaves room for the end mark. Example: with next_ at 0x7EF0, room is 16,
    // so even an empty read (16 + 4) is refused.
    if (room < kEndMark + head || size > room - kEndMark - head) {
        result = kFsuipcSize;
        return false;
    }
    std::uint8_t* at = base_ + next_;
    Put32(at, type);
    Put32(at + 4, static_cast<std::uint32_t>(offset));
    Put32(at + 8, size);
    if (type == kReadRequest) {
        Put32(at + 12, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(destination)));
        // The answer area starts zeroed, so a field the other side leaves alone reads as zero.
        std::memset(at + kReadHead, 0, size);
    } else if (size != 0) {
        // A write without data sends size zero bytes.
        if (data)
            std::memcpy(at + kWriteHead, data, size);
        else
            std::memset(at + kWriteHead, 0, size);
    }
    // The record's place and size are kept here, so CopyAnswers can check the block without
    // trusting it.
    queued_.push_back({type, next_, size, destination});
    next_ += head + size;
    result = kFsuipcOk;
    return true;
}

bool TFsuipcLink::Process(int& result) {
    if (!base_) {
        result = kFsuipcNotOpen;
        return false;
    }
    if (next_ == 0) {
        result = kFsuipcNoData;
        return false;
    }
    // The end mark goes after the last record, and the room check in Queue guarantees it fits
    // below the block limit.
    Put32(base_ + next_, 0);
    // The queue is reset before the exchange, so even a failed Process leaves an empty queue for
    // the next requests.
    next_ = 0;
    if (!Exchange(result)) {
        queued_.clear();
        if (result == kFsuipcTimeout) Close();
        return false;
    }
    const bool copied = CopyAnswers();
    queued_.clear();
    result = copied ? kFsuipcOk : kFsuipcData;
    return copied;
}

bool TFsuipcLink::Exchange(int& result) {
    auto outcome = IFsuipcPlatform::TSend::Failed;
    std::uintptr_t reply = 0;
    // A window remembered as hung gets one short probe instead of the full retries.
    const bool probe = hungWindow_ != 0 && window_ == hungWindow_;
    const int tries = probe ? 1 : kSendTries;
    for (int attempt = 0; attempt < tries; ++attempt) {
        outcome = platform_.Send(window_, message_, atom_, probe ? timings_.ProbeTimeoutMs : timings_.SendTimeoutMs,
                                 reply);
        if (outcome == IFsuipcPlatform::TSend::Answered) break;
        if (!probe) platform_.Sleep(timings_.RetrySleepMs);
    }
    // Only a time-out marks the window. An answer or a plain send failure clears the mark, so the
    // next exchange uses full retries again.
    hungWindow_ = outcome == IFsuipcPlatform::TSend::TimedOut ? window_ : 0;
    if (outcome != IFsuipcPlatform::TSend::Answered) {
        result = outcome == IFsuipcPlatform::TSend::TimedOut ? kFsuipcTimeout : kFsuipcSendMsg;
        return false;
    }
    // The other side answers 1 when it has processed the block; any other reply counts as bad
    // data.
    if (reply != 1) {
        result = kFsuipcData;
        return false;
    }
    return true;
}

// Copies each read's answer by what was queued, never by sizes or addresses
// found in the block; a record whose head the other side changed ends the
// walk as a bad answer.
bool TFsuipcLink::CopyAnswers() {
    for (const TQueued& q : queued_) {
        const std::uint8_t* at = base_ + q.at;
        if ((Get32(at) & 0xFF) != q.type || Get32(at + 8) != q.size) return false;
        if (q.type == kReadRequest && q.destination && q.size != 0)
            std::memcpy(q.destination, at + kReadHead, q.size);
    }
    return true;
}

// std::exchange zeroes each handle as it is released, so calling Close again, as the destructor
// does, releases nothing twice.
void TFsuipcLink::Close() {
    window_ = 0;
    message_ = 0;
    next_ = 0;
    queued_.clear();
    if (atom_) {
        platform_.DeleteAtom(std::exchange(atom_, 0));
    }
    if (base_) {
        platform_.UnmapView(std::exchange(base_, nullptr));
    }
    if (mapping_) {
        platform_.CloseMapping(std::exchange(mapping_, 0));
    }
}

}  // namespace orvalink
