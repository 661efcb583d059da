// The remarks reference: the abbreviations met in the remarks section of
// US METARs, each with its meaning and the number of a longer explanation
// (0 for none), in the order the reference list adds them.
#pragma once

#include <array>
#include <string>

namespace orvalink {

struct TRemarkRow {
    const char* Abbreviation;
    const char* Meaning;
    int Explanation;
};

inline constexpr int kRemarkRowCount = 94;
inline constexpr int kRemarkExplanationCount = 51;

extern const std::array<TRemarkRow, kRemarkRowCount> kRemarkRows;
// The explanation of a number; empty for 0, the unused numbers and any
// number outside the table.
std::string RemarkExplanation(int number);

extern const char* const kRemarksSource;

}  // namespace orvalink
