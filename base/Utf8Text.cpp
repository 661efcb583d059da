/*
 * Converts between UTF-8 and Windows-1252. DecodeOne checks and decodes one sequence,
 * ToWindows1252 maps a code point through the 0x80-0x9F table, and Recode joins the two. Recode
 * leaves its output alone unless the whole field decodes and holds a byte of 0x80 or above.
 * Windows1252ToUtf8 goes the other way, writing one to three bytes per input byte.
 */
#include "base/Utf8Text.h"

#include <cstdint>

namespace orvalink {

namespace {

// Windows-1252 bytes 0x80-0x9F by code point; 0 where the code page has none.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// withControls: the C1 controls whose bytes the code page leaves undefined
// are those bytes, as Windows1252ToUtf8 makes them.
char ToWindows1252(std::uint32_t code, bool withControls) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    // A code point whose table entry is 0 maps back to its own byte, so text from
    // Windows1252ToUtf8 returns unchanged.
    if (withControls && code < 0xA0 && kHighControls[code - 0x80] == 0) return static_cast<char>(code);
    // A match at index i gives byte 0x80 + i, and code points missing from the table become '?'.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == code) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one sequence at text[i]; its length, or 0 when it is not valid
// UTF-8 (stray continuation byte, overlong form, surrogate, beyond U+10FFFF).
std::size_t DecodeOne(std::string_view text, std::size_t i, std::uint32_t& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    std::uint32_t min;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // 0xC0 and 0xC1 are left out because they only begin overlong two-byte forms.
        length = 2, min = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07u;
    } else {
        return 0;
    }
    // The length is checked before any continuation byte is read, so a sequence cut off at the end
    // never reads past the text.
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // The min check rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool Recode(std::string_view field, std::string& out, bool withControls) {
    std::size_t i = 0;
    while (i < field.size() && static_cast<unsigned char>(field[i]) < 0x80) ++i;
    // Plain ASCII reports false, so callers keep the text as it is.
    if (i == field.size()) return false;
    std::string recoded(field.substr(0, i));
    while (i < field.size()) {
        std::uint32_t code = 0;
        const std::size_t length = DecodeOne(field, i, code);
        // One invalid sequence abandons the whole field.
        if (length == 0) return false;
        recoded += ToWindows1252(code, withControls);
        i += length;
    }
    out = std::move(recoded);
    return true;
}

}  // namespace

bool Utf8FieldToWindows1252(std::string_view field, std::string& out) { return Recode(field, out, false); }

std::string Utf8TextToWindows1252(std::string_view text) {
    std::string out(text);
    Recode(text, out, true);
    return out;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        std::uint32_t code = byte;
        // Bytes 0xA0-0xFF and unmapped control bytes keep their own value as the code point.
        if (byte >= 0x80 && byte < 0xA0 && kHighControls[byte - 0x80] != 0) code = kHighControls[byte - 0x80];
        if (code < 0x80) {
            out += c;
        } else if (code < 0x800) {
            // 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace orvalink
