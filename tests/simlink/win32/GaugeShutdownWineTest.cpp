// The program's side of the gauge at exit, where a link someone put into the
// simulator's folder must not turn a clean-up into the loss of another file.
#include <windows.h>

#include <gtest/gtest.h>

#include "simlink/GaugeLink.h"
#include "simlink/GaugeFormats.h"
#include "tests/support/Premise.h"
#include "tests/support/TestPaths.h"
#include "tests/support/win32/UnixLink.h"

namespace orvalink {
namespace {

TEST(GaugeShutdownWine, RemovesTheVoiceConfigLinkNotTheFileItNames) {
    const std::string folder = testsupport::MakeScratchFolder("gauge-shutdown-link");
    const std::string victim = folder + "victim.txt";
    ASSERT_TRUE(testsupport::WriteFileBytes(victim, "theirs"));
    if (!testsupport::MakeUnixLink(folder + kTeamSpeakConfigFileName, victim))
        ORVALINK_MISSING_PREMISE("no Unix links here (not under Wine)");
    TSettings settings;
    settings.FsPath = folder;
    settings.GaugeOutput = 1;

    GaugeShutdown(settings, TGaugeLinkValues{});

    EXPECT_EQ(testsupport::ReadFileBytes(victim), "theirs");
    EXPECT_EQ(GetFileAttributesA((folder + kTeamSpeakConfigFileName).c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace orvalink
