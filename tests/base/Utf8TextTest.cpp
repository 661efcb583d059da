#include <gtest/gtest.h>

#include <string>

#include "base/Utf8Text.h"

namespace {

using orvalink::Utf8FieldToWindows1252;

// What is recoded, to what, and what stays as it was read.
TEST(Utf8Text, RecodesOnlyWholeValidMultiByteUtf8) {
    const struct {
        const char* field;
        const char* recoded;  // nullptr: left alone
    } cases[] = {
        {"M\xC3\xBCller", "M\xFCller"},
        {"\xE2\x80\x9Cq\xE2\x80\x9D \xC5\x93", "\x93q\x94 \x9C"},  // quotes and oe from 0x80-0x9F
        {"\xC2\x81 \xC2\xA0", "? \xA0"},                            // a C1 control has no Windows-1252 byte
        {"\xF0\x9F\x98\x80", "?"},
        {"plain ascii", nullptr},
        {"M\xFCller", nullptr},          // Windows-1252
        {"\xC3", nullptr},               // cut short
        {"\xC3\x28", nullptr},           // bad continuation
        {"\xE0\x80\xAF", nullptr},       // overlong
        {"\xED\xA0\x80", nullptr},       // surrogate
        {"\xF4\x90\x80\x80", nullptr},   // beyond U+10FFFF
        {"\xC3\xBC \xBC", nullptr},      // valid, then a stray byte
    };
    for (const auto& c : cases) {
        std::string out = "unchanged";
        EXPECT_EQ(Utf8FieldToWindows1252(c.field, out), c.recoded != nullptr) << c.field;
        EXPECT_EQ(out, c.recoded ? c.recoded : "unchanged") << c.field;
    }
}

}  // namespace
