// The program's download into its working files, against our HTTP peer: a
// link by a working file's name is never written through, and a failed
// download leaves no file behind.
#include <gtest/gtest.h>
#include <windows.h>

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

}  // namespace
