// Where tests find the source tree, the build tree, the shared samples and
// scratch folders, in the path form of the platform they run on.
#pragma once

#include <string>

namespace testsupport {

std::string SourcePath(const std::string& relative);   // e.g. "tests/data/fixtures/x.dat"
std::string BinaryPath(const std::string& relative);
std::string SharedPath(const std::string& relative);   // ../shared/<relative>
bool FileExists(const std::string& path);
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// A fresh empty folder under the build tree, with a trailing separator.
std::string MakeScratchFolder(const std::string& name);

}  // namespace testsupport
