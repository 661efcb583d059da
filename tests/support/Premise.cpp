/*
 * Missing premises fail a test only where CI is exactly "true"; elsewhere they print a note,
 * flushed so it stays in order among the runner's output.
 */
#include "tests/support/Premise.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {

bool OnCi() {
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

void NoteMissingPremise(const std::string& why) {
    if (OnCi()) {
        ADD_FAILURE() << why << " (CI=true: these checks must run)";
        return;
    }
    std::printf("[   NOTE   ] %s: the checks that need it did not run\n", why.c_str());
    std::fflush(stdout);
}

}  // namespace testsupport
