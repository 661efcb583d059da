// Byte-string helpers shared by the whole program. Text is Windows-1252 bytes
// in std::string; positions are 1-based and no helper throws or reads past
// the end of its argument. Case folding is ASCII only, numbers use '.'
// whatever the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvalink {

// Up to count bytes from the 1-based position index; an index below 1 counts
// as 1, a count below 1 or an index past the end gives an empty text.
std::string Copy(std::string_view text, int index, int count);
// The rest of the text from the 1-based position index.
std::string CopyFrom(std::string_view text, int index);
// 1-based position of the first occurrence of sub in text, 0 when absent or
// when sub is empty.
int Pos(std::string_view sub, std::string_view text);
// As Pos, starting the search at the 1-based position offset.
int PosFrom(std::string_view sub, std::string_view text, int offset);
inline bool Contains(std::string_view text, std::string_view sub) { return Pos(sub, text) > 0; }
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

// Whitespace here is every byte <= ' ' (blanks and control characters).
inline bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= ' '; }
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string_view TrimView(std::string_view text);

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline char UpCaseChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char LowCaseChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Case-insensitive (ASCII) equality and ordering; CompareText gives <0, 0, >0.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);
// Case-sensitive byte ordering (unsigned bytes), <0, 0, >0.
int CompareStr(std::string_view a, std::string_view b);

// Replaces every occurrence of from (non-empty) by to.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// As ReplaceAll, matching from without regard to ASCII case.
std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to);

// Decimal integer: an optional '+' or '-' then digits only, within 32 bits.
bool TryParseInt(std::string_view text, int& value);
bool TryParseInt64(std::string_view text, std::int64_t& value);
// Decimal number with '.' as separator, whatever the locale: optional sign
// ('+' accepted), digits with an optional fraction, optional exponent;
// blanks around it are ignored. No hex, infinity or NaN.
bool TryParseDecimal(std::string_view text, double& value);

// Round half to even. Values outside the range of the result are clamped,
// NaN gives 0.
std::int64_t RoundHalfEven(double value);
int RoundToInt(double value);

// Number as text with '.' and exactly `decimals` digits after it (0 gives no
// separator), rounded half to even on the binary value.
std::string FormatFixed(double value, int decimals);
std::string IntToStr(std::int64_t value);
// Integer padded with leading zeros to at least `width` digits.
std::string ZeroPad(std::int64_t value, int width);

}  // namespace orvalink
