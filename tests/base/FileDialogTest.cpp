/*
 * Checks that DialogFilterText turns a '|'-separated filter list into the file dialog's
 * NUL-separated form, ended by two NULs.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/FileDialog.h"

namespace orvalink {
namespace {

using namespace std::string_literals;

TEST(FileDialog, FilterTextUsesTheDialogsSeparators) {
    EXPECT_EQ(DialogFilterText("IVAO files|*.iva"), "IVAO files\0*.iva\0\0"s);
    // A trailing '|' does not add an extra empty entry, and empty input gives an empty string.
    EXPECT_EQ(DialogFilterText("Text (*.txt)|*.txt|All (*.*)|*.*|"), "Text (*.txt)\0*.txt\0All (*.*)\0*.*\0\0"s);
    EXPECT_EQ(DialogFilterText(""), "");
}

}  // namespace
}  // namespace orvalink
