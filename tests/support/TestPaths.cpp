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
    // Shards of one suite run side by side: each has scratch folders of its own.
    const char* shard = std::getenv("GTEST_SHARD_INDEX");
    const std::string root = shard && *shard ? "scratch/shard" + std::string(shard) + "/" : "scratch/";
    std::string folder = BinaryPath(root + name);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::filesystem::create_directories(folder, error);
    return folder + "/";
}

}  // namespace testsupport
