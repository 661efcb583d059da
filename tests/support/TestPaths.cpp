#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

std::string SourcePath(const std::string& relative) {
    return std::string(ORVALINK_SOURCE_DIR) + "/" + relative;
}
std::string BinaryPath(const std::string& relative) {
    return std::string(ORVALINK_BINARY_DIR) + "/" + relative;
}
std::string SharedPath(const std::string& relative) {
    return std::string(ORVALINK_SHARED_DIR) + "/" + relative;
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string MakeScratchFolder(const std::string& name) {
    // Runs side by side each have scratch folders of their own: the shards
    // of one suite, and the Wine sessions of one build (the window-manager
    // session beside the plain one), each known by its prefix.
    std::string root = "scratch/";
    if (const char* prefix = std::getenv("ORVALINK_WINE_PREFIX"); prefix && *prefix)
        root += std::filesystem::path(prefix).filename().string() + "/";
    if (const char* shard = std::getenv("GTEST_SHARD_INDEX"); shard && *shard) root += "shard" + std::string(shard) + "/";
    std::string folder = BinaryPath(root + name);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    return folder + "/";
}

}  // namespace testsupport
