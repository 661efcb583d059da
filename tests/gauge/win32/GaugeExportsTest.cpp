/*
 * Loads each built gauge module and checks its two exported data symbols. The linkage record must
 * carry the module id, the version for that build, and both init and deinit entry points. The
 * import table must start with the panels entry and end with a zero id and null services. Each
 * build is one parameter of the suite.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "gauge/win32/GaugeAbi.h"
#include "tests/support/TestPaths.h"

namespace {

struct Build {
    const char* folder;
    std::uint32_t moduleVersion;
};

class GaugeExports : public ::testing::TestWithParam<Build> {};

TEST_P(GaugeExports, BothBuildsLoadAndExportLinkageAndImportTable) {
    std::string path = testsupport::BinaryPath(std::string("gauge/") + GetParam().folder + "/orvalink.gau");
    HMODULE module = LoadLibraryA(path.c_str());
    ASSERT_NE(module, nullptr) << path;
    auto* linkage = reinterpret_cast<const orvalink::gauge::abi::ModuleLinkage*>(GetProcAddress(module, "Linkage"));
    auto* imports =
        reinterpret_cast<const orvalink::gauge::abi::ImportTableLayout*>(GetProcAddress(module, "ImportTable"));
    ASSERT_NE(linkage, nullptr);
    ASSERT_NE(imports, nullptr);
    EXPECT_EQ(linkage->moduleId, 0x13u);
    EXPECT_EQ(linkage->version, GetParam().moduleVersion);
    EXPECT_NE(linkage->moduleInit, nullptr);
    EXPECT_NE(linkage->moduleDeinit, nullptr);
    EXPECT_EQ(imports->panels.id, 0x0Fu);
    EXPECT_EQ(imports->end.id, 0u);
    EXPECT_EQ(imports->end.services, nullptr);
    // Reached only when every ASSERT above passed; a failed ASSERT returns early and leaves the
    // module loaded.
    FreeLibrary(module);
}

INSTANTIATE_TEST_SUITE_P(Builds, GaugeExports,
                         ::testing::Values(Build{"fs2000", 0}, Build{"fs2004", 0x0800}));

}  // namespace
