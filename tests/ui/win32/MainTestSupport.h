// What the main window tests share: a run folder with the shipped reference
// files and a settings file, and dropping the quit message a closed main
// window leaves behind.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/TestPaths.h"

namespace maintest {

inline std::string RunFolder(const std::string& name, const std::string& ini, bool withFir = true,
                             bool withReference = true) {
    const std::string folder = testsupport::MakeScratchFolder(name);
    auto copy = [&](const char* file) {
        testsupport::WriteFileBytes(folder + file,
                                    testsupport::ReadFileBytes(testsupport::SourcePath(std::string("refdata/") + file)));
    };
    if (withReference) {
        copy("orvalink.dat");
        copy("Worldmap.dat");
    }
    if (withFir) copy("fir.dat");
    if (!ini.empty()) testsupport::WriteFileBytes(folder + "orvalink.ini", ini);
    return folder;
}

// Only the quit: the shared pump would take it as the end of the program for
// every later test.
inline void DropQuit() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace maintest
