// The program's download into its working files, against our HTTP peer: a
// link by a working file's name is never written through, a failed
// download leaves no file behind, and a second request while one runs is
// refused without touching it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <utility>

#include "data/win32/HttpCliSource.h"
#include "net/win32/WinsockPlatform.h"
#include "tests/support/PeerProcess.h"
#include "tests/support/Premise.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/UnixLink.h"

namespace {

using namespace orvalink;

class HttpCliSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        origin_ = new testsupport::PeerProcess;
        ASSERT_TRUE(origin_->Start("http_peer")) << origin_->Error();
    }
    static void TearDownTestSuite()
    {
        delete origin_;
        origin_ = nullptr;
    }
    HttpGetResult Get(const std::string& path, const std::string& file)
    {
        return source.Get("http://127.0.0.1:" + std::to_string(origin_->Port()) + path, file, nullptr, 1 << 20);
    }

    static testsupport::PeerProcess* origin_;
    THttpCli client{WinsockPlatform()};
    THttpCliSource source{client};
    std::string folder = testsupport::MakeScratchFolder("httpclisource");
};
testsupport::PeerProcess* HttpCliSourceTest::origin_ = nullptr;

TEST_F(HttpCliSourceTest, ALinkByTheWorkingFilesNameIsReplacedNotWrittenThrough)
{
    const std::string victim = folder + "victim.txt";
    ASSERT_TRUE(testsupport::WriteFileBytes(victim, "theirs"));
    if (!testsupport::MakeUnixLink(folder + "orvalink.tmp", victim)) ORVALINK_MISSING_PREMISE("no Unix links here (not under Wine)");
    ASSERT_TRUE(testsupport::MakeBrokenUnixLink(folder + "rwurl.tmp"));
    EXPECT_TRUE(Get("/ok", folder + "orvalink.tmp").ok);
    EXPECT_TRUE(Get("/chunked", folder + "rwurl.tmp").ok);
    EXPECT_EQ(testsupport::ReadFileBytes(victim), "theirs");
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "orvalink.tmp").size(), 3000u);
    EXPECT_EQ(testsupport::ReadFileBytes(folder + "rwurl.tmp").size(), 3000u);
}

TEST_F(HttpCliSourceTest, AFailedDownloadLeavesNoFile)
{
    const std::string file = folder + "orvalink.tmp";
    for (const char* path : {"/chunked-cut", "/short", "/reset", "/notfound", "/huge"}) {
        ASSERT_TRUE(testsupport::WriteFileBytes(file, "the last download"));
        EXPECT_FALSE(Get(path, file).ok) << path;
        EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    }
    EXPECT_TRUE(Get("/ok", file).ok);
    EXPECT_EQ(testsupport::ReadFileBytes(file).size(), 3000u);
}

// Runs a handler on the first block of the transfer, as the program's pump
// runs the user's commands while a download goes on.
class FirstBlock : public IHttpProgress {
public:
    explicit FirstBlock(std::function<void()> handler) : handler_(std::move(handler)) {}
    void HeaderEnd(const std::vector<std::string>&) override {}
    void DocData(std::int64_t) override {
        if (handler_) std::exchange(handler_, nullptr)();
    }

private:
    std::function<void()> handler_;
};

TEST_F(HttpCliSourceTest, ARequestWhileOneRunsIsRefusedAndTheRunningOneKeepsItsFile)
{
    const std::string base = "http://127.0.0.1:" + std::to_string(origin_->Port());
    const std::string file = folder + "orvalink.tmp";
    const std::string other = folder + "metar.tmp";
    HttpGetResult second;
    FirstBlock progress([&] {
        EXPECT_TRUE(source.Busy());
        second = source.Get(base + "/ok", other, nullptr, 1 << 20);
    });
    // Ten blocks of a thousand bytes with pauses: the second request comes
    // after the first block.
    const HttpGetResult first = source.Get(base + "/slow", file, &progress, 1 << 20);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.statusCode, 1);
    EXPECT_EQ(second.reason, "HTTP component is busy");
    EXPECT_EQ(GetFileAttributesA(other.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(first.ok) << first.reason;
    EXPECT_EQ(testsupport::ReadFileBytes(file).size(), 10000u);
    EXPECT_FALSE(source.Busy());
}

}  // namespace
