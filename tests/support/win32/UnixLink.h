// Unix symbolic links made from a Windows test under Wine. Wine shows such a
// link as the file it names, or as nothing when that file is missing: the
// way a link someone put into the program folder looks to the program.
#pragma once

#include <string>

namespace testsupport {

// Makes a link at linkPath (a path on drive Z:, Wine's Unix root) to the
// existing file target and waits until it can be seen. False where no Unix
// program can be run (not under Wine).
bool MakeUnixLink(const std::string& linkPath, const std::string& target);
// A link at linkPath to a file that no longer exists.
bool MakeBrokenUnixLink(const std::string& linkPath);

}  // namespace testsupport
