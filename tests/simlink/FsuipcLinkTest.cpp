/*
 * Tests TFsuipcLink against FakePlatform, an IFsuipcPlatform that runs in the same process and
 * answers each Send by serving the shared block from a byte table. Open goes through these
 * platform steps in order: window lookup, message registration, atom, mapping, view, then a
 * handshake exchange. Queued reads and writes are later sent together by Process. FakePlatform
 * counts atoms, mappings and views up on each acquire and down on each release, so a sum of zero
 * shows the link released everything. The tests cover open and failure codes, retries and
 * time-outs, batching, size limits, tampered answers, and the position and COM1 conversions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "simlink/FsuipcLink.h"

namespace orvalink {
namespace {

// The system side in one process: a simulator window that answers from an
// offset table, and counts of what the link holds.
class FakePlatform : public IFsuipcPlatform {
public:
    // FindSimulatorWindow succeeds only for this class. The tests set "OTHER" to make the lookup
    // fail and "FS98MAIN" to take the older-class path.
    std::string windowClass = "UIPCMAIN";
    // Each flag makes its platform step report failure: a zero message id, a zero atom, or a null
    // view.
    bool registerFails = false, atomFails = false, viewFails = false;
    // CreateMapping returns this value after it allocates the block. Failed returns before any
    // allocation or count. Existed allocates and counts, then reports the name as taken.
    TMapping mappingOutcome = TMapping::Created;
    // Any value other than Answered returns before Serve runs, so the block and the reply are left
    // untouched.
    TSend sendOutcome = TSend::Answered;
    // Copied into the reply of each answered Send. The case that sets it to 0 expects kFsuipcData.
    std::uintptr_t replyValue = 1;
    // Runs after Serve and before the reply is set, so the link sees the corrupted block as its
    // answer.
    std::function<void(std::uint8_t*)> tamper;  // changes the block after the answer
    // A simulator that keeps every block it has seen open, so its name stays in use.
    bool keepsBlocks = false;
    // insert().second is false for a name already kept. A repeated name is then reported as
    // Existed, with handle 0x78 and no new block.
    std::set<std::string> keptBlocks;
    // The timeout passed to each Send, in call order, including the sends that time out.
    std::vector<unsigned> sendTimeouts;

    // Unset offsets read as 0, because std::map::operator[] inserts a zero byte.
    std::map<std::uint32_t, std::uint8_t> table;  // offset -> byte
    // An acquire adds one and a release subtracts one, so zero means balanced. sends counts every
    // Send, whatever its outcome.
    int atoms = 0, mappings = 0, views = 0, sends = 0, sleeps = 0;
    // Offset of each write record, in the order Serve met them.
    std::vector<std::uint32_t> writtenOffsets;

    // Seeds the two words the handshake reads, so a default platform opens with FsuipcVersion
    // 0x34000000 and SimulatorVersion 7.
    FakePlatform() {
        Set32(0x3304, 0x34000000);
        Set32(0x3308, 0xFADE0007);
    }
    void Set32(std::uint32_t offset, std::uint32_t v) {
        // Little-endian: Set32(0x3304, 0x34000000) puts 00 00 00 34 at 0x3304..0x3307.
        for (int i = 0; i < 4; ++i) table[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // What a test reads back: the last value written, or the served one.
    std::uint32_t Get(std::uint32_t offset, int size) {
        std::uint32_t v = 0;
        // Reads through Cell, so for 0x3304..0x330B it returns what the client wrote rather than
        // the served table.
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint32_t>(Cell(offset + i)) << (8 * i);
        return v;
    }

    // Zero is the not-found result; any match returns the same nonzero handle.
    Handle FindSimulatorWindow(const char* className) override { return windowClass == className ? 0x1234 : 0; }
    unsigned RegisterMessage(const char*) override { return registerFails ? 0 : 0xC123; }
    unsigned CurrentProcessId() override { return 0xABC; }
    // Keeps the last name. The tests expect it to be built from CurrentProcessId in hex (0xABC
    // gives ABC) and a per-open count.
    std::uint16_t AddAtom(const std::string& name) override {
        if (atomFails) return 0;
        atomName = name;
        ++atoms;
        return 0xC001;
    }
    void DeleteAtom(std::uint16_t) override { --atoms; }
    TMapping CreateMapping(const std::string& name, std::size_t size, Handle& handle) override {
        if (mappingOutcome == TMapping::Failed) return mappingOutcome;
        // The count still rises for a reused name. The totals return to zero only if the link also
        // closes the handle of a mapping that already existed.
        if (keepsBlocks && !keptBlocks.insert(name).second) {
            ++mappings;
            handle = 0x78;
            return TMapping::Existed;
        }
        block = std::make_unique<std::uint8_t[]>(size);
        // 0xEE fills every byte the link does not write, so stale bytes past its records are not
        // type 1 or 2 and are not zero.
        std::memset(block.get(), 0xEE, size);
        ++mappings;
        handle = 0x77;
        return mappingOutcome;
    }
    // Returns the block made by the latest CreateMapping; each open gets a fresh one.
    std::uint8_t* MapView(Handle) override {
        if (viewFails) return nullptr;
        ++views;
        return block.get();
    }
    void UnmapView(std::uint8_t*) override { --views; }
    void CloseMapping(Handle) override { --mappings; }
    // When answered, the block is served in place, then tampered, then the reply is set; the order
    // matters for the tamper cases.
    TSend Send(Handle, unsigned, std::uint16_t, unsigned timeoutMs, std::uintptr_t& reply) override {
        ++sends;
        sendTimeouts.push_back(timeoutMs);
        if (sendOutcome != TSend::Answered) return sendOutcome;
        Serve(block.get());
        if (tamper) tamper(block.get());
        reply = replyValue;
        return TSend::Answered;
    }
    void Sleep(unsigned) override { ++sleeps; }

    std::string atomName;

private:
    // Walks the request records until it meets a type other than 1 or 2. A read record is a
    // 16-byte header of type, offset and size plus a spare word, followed by size bytes that Serve
    // fills. A write record is a 12-byte header followed by its data. For example, a 4-byte read
    // at 0x100 takes bytes 0..19, and the next record starts at 20.
    void Serve(std::uint8_t* p) {
        for (;;) {
            std::uint32_t type, offset, size;
            std::memcpy(&type, p, 4);
            std::memcpy(&offset, p + 4, 4);
            std::memcpy(&size, p + 8, 4);
            if (type == 1) {
                for (std::uint32_t i = 0; i < size; ++i) p[16 + i] = table[offset + i];
                p += 16 + size;
            } else if (type == 2) {
                writtenOffsets.push_back(offset);
                // Writes go through Cell, so a client version written at 0x330A lands in written
                // and never changes the words the handshake reads.
                for (std::uint32_t i = 0; i < size; ++i) Cell(offset + i) = p[12 + i];
                p += 12 + size;
            } else {
                return;
            }
        }
    }
    // The module's version words read the same whatever a client writes
    // there (its own version goes to 0x330A); what was written is kept apart.
    std::uint8_t& Cell(std::uint32_t at) {
        return at >= 0x3304 && at < 0x330C ? written[at] : table[at];
    }
    std::map<std::uint32_t, std::uint8_t> written;
    std::unique_ptr<std::uint8_t[]> block;
};

// Declaring fake before link means the platform outlives the link, including its destructor.
// result starts at -1 so a call that never sets it is noticed.
class FsuipcLinkTest : public ::testing::Test {
protected:
    // Checks that the link holds no atom, mapping or view and reports itself closed.
    void ExpectNothingHeld() {
        EXPECT_EQ(fake.atoms, 0);
        EXPECT_EQ(fake.mappings, 0);
        EXPECT_EQ(fake.views, 0);
        EXPECT_FALSE(link.IsOpen());
    }
    FakePlatform fake;
    TFsuipcLink link{fake};
    int result = -1;
};

TEST_F(FsuipcLinkTest, OpensWithTheHandshakeAndKeepsTheSimulatorNumber) {
    ASSERT_TRUE(link.Open(0, result));
    EXPECT_EQ(result, kFsuipcOk);
    // The trailing 1 is this link's first open. EveryOpenNamesItsBlockAfresh checks that it rises
    // with each open.
    EXPECT_EQ(fake.atomName, "FSASMLIB:IPC:ABC:1");
    EXPECT_EQ(link.FsuipcVersion(), 0x34000000u);
    EXPECT_EQ(link.SimulatorVersion(), 7u);
    // The handshake writes the library version 1004 at 0x330A. Cell keeps it apart from the served
    // table, and Get reads it back.
    EXPECT_EQ(fake.Get(0x330A, 2), 1004u);
    EXPECT_EQ(fake.sends, 1);

    // A second Open fails with kFsuipcOpen but neither closes the link nor sends anything.
    EXPECT_FALSE(link.Open(0, result));  // a second open leaves the link alone
    EXPECT_EQ(result, kFsuipcOpen);
    EXPECT_TRUE(link.IsOpen());
    link.Close();
    ExpectNothingHeld();
    // Closing an already closed link changes no count.
    link.Close();
    ExpectNothingHeld();
}

// Each case arranges a fresh platform and expects its own code, with every acquired resource
// released.
TEST_F(FsuipcLinkTest, EveryOpenFailureHasItsCodeAndReleasesEverything) {
    struct Case {
        const char* name;
        std::function<void(FakePlatform&)> arrange;
        int requested;
        int code;
    } cases[] = {
        {"no window", [](FakePlatform& f) { f.windowClass = "OTHER"; }, 0, kFsuipcNoFs},
        {"register", [](FakePlatform& f) { f.registerFails = true; }, 0, kFsuipcRegMsg},
        {"atom", [](FakePlatform& f) { f.atomFails = true; }, 0, kFsuipcAtom},
        {"mapping", [](FakePlatform& f) { f.mappingOutcome = IFsuipcPlatform::TMapping::Failed; }, 0, kFsuipcMap},
        {"name in use", [](FakePlatform& f) { f.mappingOutcome = IFsuipcPlatform::TMapping::Existed; }, 0, kFsuipcMap},
        {"view", [](FakePlatform& f) { f.viewFails = true; }, 0, kFsuipcView},
        {"old FSUIPC", [](FakePlatform& f) { f.Set32(0x3304, 0x19980004); }, 0, kFsuipcVersion},
        {"no answer", [](FakePlatform& f) { f.Set32(0x3304, 0); }, 0, kFsuipcVersion},
        {"no answer, older class",
         [](FakePlatform& f) {
             // Only the class and the word at 0x3308 differ from the default here; the word at
             // 0x3304 is still valid, yet the code is kFsuipcRunning.
             f.windowClass = "FS98MAIN";
             f.Set32(0x3308, 0x12340007);
         },
         0, kFsuipcRunning},
        {"other simulator", [](FakePlatform&) {}, 8, kFsuipcWrongFs},
        {"time-out", [](FakePlatform& f) { f.sendOutcome = IFsuipcPlatform::TSend::TimedOut; }, 0, kFsuipcTimeout},
        {"send error", [](FakePlatform& f) { f.sendOutcome = IFsuipcPlatform::TSend::Failed; }, 0, kFsuipcSendMsg},
        {"bad reply", [](FakePlatform& f) { f.replyValue = 0; }, 0, kFsuipcData},
    };
    for (const Case& c : cases) {
        FakePlatform f;
        c.arrange(f);
        {
            // The counts are checked while l is still alive, so a failed Open must release its
            // resources itself and not rely on the destructor.
            TFsuipcLink l(f);
            int code = -1;
            EXPECT_FALSE(l.Open(c.requested, code)) << c.name;
            EXPECT_EQ(code, c.code) << c.name;
            EXPECT_FALSE(l.IsOpen()) << c.name;
            EXPECT_EQ(f.atoms + f.mappings + f.views, 0) << c.name;
        }
    }
}

TEST_F(FsuipcLinkTest, HandshakeRetriesFiveTimesAndWritesTheLibraryVersionOnce) {
    // Makes every handshake answer fail the version check.
    fake.Set32(0x3304, 0);
    EXPECT_FALSE(link.Open(0, result));
    // Five handshake sends, but only one write record at 0x330A: the retries send without
    // repeating the version write.
    EXPECT_EQ(fake.sends, 5);
    EXPECT_EQ(std::count(fake.writtenOffsets.begin(), fake.writtenOffsets.end(), 0x330Au), 1);

    FakePlatform slow;
    slow.sendOutcome = IFsuipcPlatform::TSend::TimedOut;
    TFsuipcLink timedOut(slow);
    EXPECT_FALSE(timedOut.Open(0, result));
    // Time-outs are retried ten times inside one Process, so ten sends.
    EXPECT_EQ(slow.sends, 10);  // one Process, ten tries
}

// With keepsBlocks, reusing a name would return Existed and fail the open. Each open therefore
// needs a new suffix, and OpenCount reaches 3.
TEST_F(FsuipcLinkTest, EveryOpenNamesItsBlockAfresh) {
    fake.keepsBlocks = true;
    for (const char* name : {"FSASMLIB:IPC:ABC:1", "FSASMLIB:IPC:ABC:2", "FSASMLIB:IPC:ABC:3"}) {
        ASSERT_TRUE(link.Open(0, result)) << name << ": " << result;
        EXPECT_EQ(fake.atomName, name);
        link.Close();
        ExpectNothingHeld();
    }
    EXPECT_EQ(link.OpenCount(), 3u);
}

TEST_F(FsuipcLinkTest, AHungSimulatorCostsOneFullWaitThenAShortProbePerOpen) {
    fake.sendOutcome = IFsuipcPlatform::TSend::TimedOut;
    EXPECT_FALSE(link.Open(0, result));
    EXPECT_EQ(result, kFsuipcTimeout);
    // The first open against a hung simulator waits the full SendTimeoutMs on all ten tries.
    EXPECT_EQ(fake.sendTimeouts, std::vector<unsigned>(10, TFsuipcTimings{}.SendTimeoutMs));
    for (int open = 0; open < 3; ++open) {
        fake.sendTimeouts.clear();
        EXPECT_FALSE(link.Open(0, result));
        EXPECT_EQ(result, kFsuipcTimeout);
        // Later opens send one probe with ProbeTimeoutMs, fail with kFsuipcTimeout and still
        // release everything.
        EXPECT_EQ(fake.sendTimeouts, std::vector<unsigned>{TFsuipcTimings{}.ProbeTimeoutMs});
        ExpectNothingHeld();
    }

    // It answers again: the probe opens, and the next exchange has the full wait.
    fake.sendOutcome = IFsuipcPlatform::TSend::Answered;
    ASSERT_TRUE(link.Open(0, result)) << result;
    std::int32_t lat = 0;
    fake.sendTimeouts.clear();
    ASSERT_TRUE(link.Read(kOffsetLatitude, 4, &lat, result));
    ASSERT_TRUE(link.Process(result));
    // Once a probe opens the link, the next exchange is back to one full SendTimeoutMs wait.
    EXPECT_EQ(fake.sendTimeouts, std::vector<unsigned>{TFsuipcTimings{}.SendTimeoutMs});

    // A time-out while the link is held open (the notification lines) closes it.
    fake.sendOutcome = IFsuipcPlatform::TSend::TimedOut;
    ASSERT_TRUE(link.Read(kOffsetLatitude, 4, &lat, result));
    EXPECT_FALSE(link.Process(result));
    EXPECT_EQ(result, kFsuipcTimeout);
    // A time-out on an open link closes it and releases the atom, mapping and view; later requests
    // get kFsuipcNotOpen.
    ExpectNothingHeld();
    EXPECT_FALSE(link.Read(kOffsetLatitude, 4, &lat, result));
    EXPECT_EQ(result, kFsuipcNotOpen);
}

TEST_F(FsuipcLinkTest, ReadsAndWritesGoThroughOneExchange) {
    // Requests simulator 7, which matches the low half of the seeded word at 0x3308.
    ASSERT_TRUE(link.Open(7, result));
    fake.Set32(0x0564, 5000000);
    std::int32_t lat = 0;
    std::uint16_t com = 0x2280;
    ASSERT_TRUE(link.Read(kOffsetLatitude, 4, &lat, result));
    ASSERT_TRUE(link.Write(kOffsetCom1, 2, &com, result));
    const int before = fake.sends;
    ASSERT_TRUE(link.Process(result));
    // The read and the write go out in a single Send. The latitude comes from 0x0564 and COM1
    // lands at 0x034E.
    EXPECT_EQ(fake.sends, before + 1);
    EXPECT_EQ(lat, 5000000);
    EXPECT_EQ(fake.Get(0x034E, 2), 0x2280u);

    // Nothing is queued after a Process, so a second one fails with kFsuipcNoData without calling
    // Send.
    EXPECT_FALSE(link.Process(result));
    EXPECT_EQ(result, kFsuipcNoData);
    EXPECT_EQ(fake.sends, before + 1);
}

TEST_F(FsuipcLinkTest, RequestsOnAClosedLinkAreRefused) {
    std::int32_t v = 0;
    EXPECT_FALSE(link.Read(0x564, 4, &v, result));
    EXPECT_EQ(result, kFsuipcNotOpen);
    EXPECT_FALSE(link.Write(0x564, 4, &v, result));
    EXPECT_EQ(result, kFsuipcNotOpen);
    EXPECT_FALSE(link.Process(result));
    EXPECT_EQ(result, kFsuipcNotOpen);
}

// The numbers assume a 32512-byte block that ends in a 4-byte end mark. A 32500-byte read needs 16
// + 32500 + 4 = 32520 bytes and is refused with kFsuipcSize. The write of 32472 needs 12 + 32472 =
// 32484 bytes, and the read of 8 needs 24, so 32484 + 24 + 4 = 32512. After that even an empty
// read's 16-byte header does not fit. Once Process empties the queue, a 32492-byte read fits
// exactly. The hostile sizes would wrap 32-bit sums, and both Read and Write refuse them.
TEST_F(FsuipcLinkTest, SizeLimitLeavesRoomForTheEndMarkAndCannotWrap) {
    ASSERT_TRUE(link.Open(0, result));
    static std::uint8_t big[32512];
    EXPECT_FALSE(link.Read(0, 32500, big, result));
    EXPECT_EQ(result, kFsuipcSize);
    for (std::uint32_t hostile : {0xFFFFFFFFu, 0xFFFFFFF0u, 0x80000000u}) {
        EXPECT_FALSE(link.Read(0, hostile, big, result));
        EXPECT_FALSE(link.Write(0, hostile, big, result));
    }
    EXPECT_TRUE(link.Write(0, 32512 - 4 - 12 - 16 - 8, big, result));
    EXPECT_TRUE(link.Read(0, 8, big, result));  // exactly fills the block
    EXPECT_FALSE(link.Read(0, 0, big, result));
    EXPECT_EQ(result, kFsuipcSize);
    ASSERT_TRUE(link.Process(result));
    EXPECT_TRUE(link.Read(0, 32492, big, result));
}

// Two 4-byte reads lay out records at 0..19 and 20..39, with the end mark at 40. p+28 is the
// second record's size field and p[20] its type. The guards on both sides of guard[1] show that no
// copy strays outside its 4-byte target. On a failed answer the target stays 0, yet the link stays
// open.
TEST_F(FsuipcLinkTest, AMalformedAnswerBlockNeverSteersTheCopy) {
    ASSERT_TRUE(link.Open(0, result));
    struct Case {
        const char* name;
        std::function<void(std::uint8_t*)> tamper;
        bool ok;
    } cases[] = {
        {"size grown", [](std::uint8_t* p) { std::memcpy(p + 8 + 20, "\xF0\xFF\xFF\x7F", 4); }, false},
        {"type changed", [](std::uint8_t* p) { p[20] = 7; }, false},
        {"end mark gone", [](std::uint8_t* p) { std::memset(p + 40, 1, 64); }, true},
        {"all ones", [](std::uint8_t* p) { std::memset(p, 0xFF, kFsuipcBlockSize); }, false},
    };
    for (const Case& c : cases) {
        fake.tamper = c.tamper;
        fake.Set32(0x100, 0x11111111);
        fake.Set32(0x200, 0x22222222);
        std::uint32_t guard[3] = {0xAAAAAAAA, 0, 0xBBBBBBBB};
        std::uint32_t first = 0;
        ASSERT_TRUE(link.Read(0x100, 4, &first, result));
        ASSERT_TRUE(link.Read(0x200, 4, &guard[1], result));
        EXPECT_EQ(link.Process(result), c.ok) << c.name;
        EXPECT_EQ(result, c.ok ? kFsuipcOk : kFsuipcData) << c.name;
        EXPECT_EQ(guard[0], 0xAAAAAAAAu) << c.name;
        EXPECT_EQ(guard[2], 0xBBBBBBBBu) << c.name;
        EXPECT_EQ(guard[1], c.ok ? 0x22222222u : 0u) << c.name;
        EXPECT_TRUE(link.IsOpen());
    }
    fake.tamper = nullptr;
}

TEST(FsuipcConversions, PositionsAndCom1Bcd) {
    // Latitude is scaled so that 10001750 units give 90 degrees. 5720724 gives about 51.4775, and
    // INT32_MIN still gives a finite value.
    EXPECT_DOUBLE_EQ(LatitudeDegrees(10001750), 90.0);
    EXPECT_DOUBLE_EQ(LatitudeDegrees(-5000875), -45.0);
    EXPECT_NEAR(LatitudeDegrees(5720724), 51.4775, 1e-5);
    EXPECT_TRUE(std::isfinite(LatitudeDegrees(INT32_MIN)));
    // Longitude is scaled so that 0x40000000, a quarter of 2^32, is 90 degrees, and INT32_MIN is
    // -180.
    EXPECT_DOUBLE_EQ(LongitudeDegrees(0x40000000), 90.0);
    EXPECT_DOUBLE_EQ(LongitudeDegrees(INT32_MIN), -180.0);
    EXPECT_NEAR(LongitudeDegrees(-5505000), -0.46142, 1e-4);

    struct Case {
        double mhz;
        bool ok;
        std::uint16_t bcd;
    } cases[] = {{122.80, true, 0x2280}, {118.00, true, 0x1800}, {100.01, true, 0x0001},
                 {199.99, true, 0x9999}, {136.975, true, 0x3698}, {100.00, false, 0},
                 {99.5, false, 0},       {200.00, false, 0},      {0, false, 0}};
    for (const Case& c : cases) {
        std::uint16_t bcd = 0;
        EXPECT_EQ(Com1Bcd(c.mhz, bcd), c.ok) << c.mhz;
        EXPECT_EQ(bcd, c.bcd) << c.mhz;
    }
}

}  // namespace
}  // namespace orvalink
