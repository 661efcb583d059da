#include "tests/support/win32/UnixLink.h"

#include <windows.h>

#include "tests/support/TestPaths.h"

namespace testsupport {
namespace {

// The Unix path of a path on drive Z:; empty for any other.
std::string UnixPathOf(const std::string& path)
{
    if (path.size() < 3 || (path[0] != 'Z' && path[0] != 'z') || path[1] != ':') return std::string();
    std::string unix = path.substr(2);
    for (char& c : unix)
        if (c == '\\') c = '/';
    return unix;
}

}  // namespace

bool MakeUnixLink(const std::string& linkPath, const std::string& target)
{
    const std::string from = UnixPathOf(linkPath), to = UnixPathOf(target);
    if (from.empty() || to.empty() || (from + to).find_first_of(" \"") != std::string::npos ||
        GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    // Wine runs a Unix program given to CreateProcess, without a handle to
    // wait on: a marker file made after the link is the sign it ran. A link
    // left by an earlier run is replaced.
    const std::string made = linkPath + ".made";
    DeleteFileA(made.c_str());
    // Wine splits the command line by the Windows rules: one quoted script,
    // paths without blanks in it.
    std::string command = "sh -c \"ln -sf " + to + " " + from + " && : > " + from + ".made\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
    for (int waited = 0; waited < 5000; waited += 10) {
        if (GetFileAttributesA(made.c_str()) != INVALID_FILE_ATTRIBUTES) {
            DeleteFileA(made.c_str());
            return GetFileAttributesA(linkPath.c_str()) != INVALID_FILE_ATTRIBUTES;
        }
        Sleep(10);
    }
    return false;
}

bool MakeBrokenUnixLink(const std::string& linkPath)
{
    const std::string target = linkPath + ".gone";
    if (!WriteFileBytes(target, "gone") || !MakeUnixLink(linkPath, target)) return false;
    // The file itself, by its own name: the link stays, naming nothing.
    return DeleteFileA(target.c_str()) != FALSE && GetFileAttributesA(linkPath.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace testsupport
