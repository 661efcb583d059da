#include "base/FieldSplit.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "base/TextUtils.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvalink {

namespace {

// Bit k set when text[k] is the separator, for k below 64 and below size.
std::uint64_t SeparatorMask(const char* text, std::size_t size, char separator)
{
    std::uint64_t mask = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    // Whole blocks of sixteen bytes inside the text; the rest one by one.
    const __m128i pattern = _mm_set1_epi8(separator);
    for (; k + 16 <= size && k < 64; k += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + k));
        const auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, pattern)));
        mask |= static_cast<std::uint64_t>(bits) << k;
    }
#endif
    for (; k < size && k < 64; ++k)
        mask |= static_cast<std::uint64_t>(text[k] == separator) << k;
    return mask;
}

// The text from b to e without the blanks at either end.
inline std::string_view TrimmedPart(const char* data, std::size_t b, std::size_t e)
{
    while (b < e && IsBlankByte(data[b]))
        ++b;
    while (e > b && IsBlankByte(data[e - 1]))
        --e;
    return std::string_view(data + b, e - b);
}

// SplitFieldViews into fields already sized, leaving those past the count.
int SplitInto(std::string_view text, char separator, std::vector<std::string_view>& fields, int maxFields)
{
    if (text.empty() || maxFields == 0)
        return 0;
    const std::string_view rest = TrimView(text);
    const char* const data = rest.data();
    const std::size_t size = rest.size();
    std::string_view* const first = fields.data() + 1;
    std::string_view* const last = first + maxFields;
    std::string_view* out = first;
    std::size_t start = 0;
    // Sixty-four bytes at a time: a mask of the separators among them, taken
    // lowest first. Fields are short, so this beats a search per field, and
    // a line takes only a few rounds of the outer loop.
    for (std::size_t i = 0; i < size; i += 64) {
        std::uint64_t mask = SeparatorMask(data + i, size - i, separator);
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
            mask &= mask - 1;
            *out++ = TrimmedPart(data, start, at);
            start = at + 1;
            if (out == last)
                return maxFields;
        }
    }
    if (out == first) {
        *out = rest;  // no separator: the whole text is the one field
        return 1;
    }
    // A separator at the end closes the last field; none is added then.
    if (start < size)
        *out++ = TrimmedPart(data, start, size);
    return static_cast<int>(out - first);
}

}  // namespace

std::size_t FindLineBreak(std::string_view text, std::size_t from)
{
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    // One pass for either byte, sixteen bytes at a time: a file with only one
    // kind of line end is still read in linear time.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    for (; i < size; ++i)
        if (data[i] == '\r' || data[i] == '\n')
            return i;
    return size;
}

int SplitFieldViews(std::string_view text, char separator, std::vector<std::string_view>& fields, int maxFields)
{
    if (maxFields < 0)
        maxFields = 0;
    // Every field past the count reads empty: the ones not reached are
    // cleared at the end rather than all of them up front.
    fields.resize(static_cast<std::size_t>(maxFields) + 1);
    fields[0] = std::string_view();
    const int count = SplitInto(text, separator, fields, maxFields);
    std::fill(fields.begin() + count + 1, fields.end(), std::string_view());
    return count;
}

int SplitFields(std::string_view text, char separator, std::vector<std::string>& fields, int maxFields)
{
    std::vector<std::string_view> views;
    const int count = SplitFieldViews(text, separator, views, maxFields);
    fields.resize(views.size());
    for (std::size_t i = 0; i < views.size(); ++i)
        fields[i].assign(views[i]);
    return count;
}

}  // namespace orvalink
