// Tests that cannot run here for want of what they need (Unix links, file
// marks, a mounted file system) say so and skip; on CI (CI=true, as the
// fixtures see it) the machine is made for them, so there it is a failure.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

bool OnCi();
// For checks inside a longer test: a failure on CI, a note everywhere else;
// the test goes on either way.
void NoteMissingPremise(const std::string& why);

}  // namespace testsupport

// Ends the test: skipped, or failed on CI.
#define ORVALINK_MISSING_PREMISE(why)                                                      \
    do {                                                                                  \
        if (::testsupport::OnCi()) FAIL() << (why) << " (CI=true: this test must run)";  \
        GTEST_SKIP() << (why);                                                            \
    } while (false)
