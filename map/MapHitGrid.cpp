/*
 * Keeps the per-pixel object codes and two bit planes in step. Every write through Set, Fill or
 * FillFree stores the code, sets a taken bit for a non-zero code and a blocking bit for a positive
 * one, so the label placer can test 64 cells with one word. BeginPaint must come before any write
 * of a paint, because until then the writable box is empty; it clears only the box the previous
 * paint could write and stamps the load. ObjectAt answers only while the grid is valid and for the
 * stamped load, decoding the stored code back into a kind and an index.
 */
#include "map/MapHitGrid.h"

#include <algorithm>
#include <bit>

namespace orvalink {

namespace {
constexpr int kKindShift = 24;
// Masking the magnitude with this gives the index back whatever the sign of the code.
constexpr std::int32_t kIndexMask = kMapObjectIndexLimit - 1;

// The bits of columns left..right (inclusive) that fall in bit word w.
std::uint64_t SpanMask(int w, int left, int right)
{
    // Columns are made relative to word w and clamped to 0..63; callers pass only words the span
    // touches. Example: w = 1, left 70, right 200 gives bits 6 to 63.
    const int first = std::max(left - w * 64, 0), last = std::min(right - w * 64, 63);
    // Bit 63 is a case of its own because shifting 1 left by 64 is undefined in C++.
    const std::uint64_t upTo = last == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1;
    return upTo & (~std::uint64_t{0} << first);
}

// Sets (or clears) the bits of columns left..right in a row of bit words.
inline void SetSpan(std::uint64_t* bits, int left, int right, bool on)
{
    // Example: left 10, right 130 touches words 0..2. The head covers bits 10-63 of word 0, word 1
    // is set whole, and the tail covers bits 0-2 of word 2 (columns 128-130).
    const int first = left / 64, last = right / 64;
    const std::uint64_t head = ~std::uint64_t{0} << (left % 64);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - right % 64);
    if (first == last) {
        const std::uint64_t mask = head & tail;
        bits[first] = on ? bits[first] | mask : bits[first] & ~mask;
        return;
    }
    bits[first] = on ? bits[first] | head : bits[first] & ~head;
    for (int w = first + 1; w < last; ++w) bits[w] = on ? ~std::uint64_t{0} : 0;
    bits[last] = on ? bits[last] | tail : bits[last] & ~tail;
}

void SetBit(std::uint64_t* bits, int x, bool on)
{
    const std::uint64_t bit = std::uint64_t{1} << (x % 64);
    bits[x / 64] = on ? bits[x / 64] | bit : bits[x / 64] & ~bit;
}
}  // namespace

std::int32_t MapObjectCode(TMapObjectKind kind, int index)
{
    // An out-of-range index gives 0, which every reader takes as empty, so such an object is drawn
    // but never found.
    if (kind == TMapObjectKind::None || index < 0 || index >= kMapObjectIndexLimit) return 0;
    const std::int32_t code = (static_cast<std::int32_t>(kind) << kKindShift) | index;
    // The largest kind shifted by 24 plus any index stays below 2^31, so the negation cannot
    // overflow.
    return kind == TMapObjectKind::Airport ? -code : code;
}

TMapObject DecodeMapObject(std::int32_t code)
{
    if (code == 0) return {};
    const std::int32_t magnitude = code < 0 ? -code : code;
    const auto kind = static_cast<TMapObjectKind>(magnitude >> kKindShift);
    // A sign that disagrees with the kind, or a kind past the last enumerator, decodes to nothing
    // rather than to a wrong object.
    if ((kind == TMapObjectKind::Airport) != (code < 0) || kind > TMapObjectKind::AirportAtcLabel) return {};
    return {kind, magnitude & kIndexMask};
}

void TMapHitGrid::Allocate(int columns, int rows)
{
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    // Bit rows are rounded up to whole words: a row of 65 columns uses 2 words.
    words_ = (columns_ + 63) / 64;
    taken_.assign(static_cast<std::size_t>(words_) * static_cast<std::size_t>(rows_), 0);
    blocking_.assign(taken_.size(), 0);
    // With both clip limits at 0, every write is ignored and every At reads 0 until BeginPaint
    // opens a box.
    clipX_ = clipY_ = 0;
    writtenRows_ = writtenColumns_ = 0;
    valid_ = false;
}

void TMapHitGrid::BeginPaint(int paintWidth, int paintHeight, std::uint64_t load)
{
    clipX_ = std::clamp(paintWidth, 0, columns_);
    clipY_ = std::clamp(paintHeight, 0, rows_);
    // Writes stay inside the paint box, so only the last paint's box can
    // hold codes; the rest is still 0.
    for (int y = 0; y < writtenRows_; ++y) {
        std::int32_t* row = &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_)];
        std::fill(row, row + writtenColumns_, 0);
        std::fill(Bits(taken_, y), Bits(taken_, y) + words_, 0);
        std::fill(Bits(blocking_, y), Bits(blocking_, y) + words_, 0);
    }
    // Recorded so that the next BeginPaint clears only this box, not the whole grid.
    writtenRows_ = clipY_;
    writtenColumns_ = clipX_;
    load_ = load;
    valid_ = true;
}

TMapObject TMapHitGrid::ObjectAt(int x, int y, std::uint64_t load) const
{
    // A grid painted for another load, or invalidated, reports nothing rather than an object of
    // other data.
    if (!valid_ || load != load_) return {};
    return DecodeMapObject(At(x, y));
}

bool TMapHitGrid::Clip(int& left, int& top, int& right, int& bottom) const
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    // With a clip of 0, right becomes -1 and the test below fails, so nothing is written before a
    // paint.
    right = std::min(right, clipX_ - 1);
    bottom = std::min(bottom, clipY_ - 1);
    return left <= right && top <= bottom;
}

void TMapHitGrid::Set(int x, int y, std::int32_t code)
{
    if (x < 0 || y < 0 || x >= clipX_ || y >= clipY_) return;
    cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)] = code;
    // Writing 0 clears both bits. A negative (airport) code marks the cell taken but not blocking.
    SetBit(Bits(taken_, y), x, code != 0);
    SetBit(Bits(blocking_, y), x, code > 0);
}

void TMapHitGrid::Fill(int left, int top, int right, int bottom, std::int32_t code)
{
    if (!Clip(left, top, right, bottom)) return;
    for (int y = top; y <= bottom; ++y) {
        std::int32_t* row = &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_)];
        std::fill(row + left, row + right + 1, code);
        SetSpan(Bits(taken_, y), left, right, code != 0);
        SetSpan(Bits(blocking_, y), left, right, code > 0);
    }
}

void TMapHitGrid::FillFree(int left, int top, int right, int bottom, std::int32_t code)
{
    // Code 0 would claim no cell, so the call returns at once.
    if (code == 0 || !Clip(left, top, right, bottom)) return;
    for (int y = top; y <= bottom; ++y) {
        std::int32_t* row = &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_)];
        std::uint64_t* taken = Bits(taken_, y);
        std::uint64_t* blocking = Bits(blocking_, y);
        for (int w = left / 64; w <= right / 64; ++w) {
            const std::uint64_t span = SpanMask(w, left, right);
            // Only cells in the span that no earlier write took receive the code.
            std::uint64_t free = span & ~taken[w];
            if (free == 0) continue;
            taken[w] |= free;
            if (code > 0) blocking[w] |= free;
            // Visits each free bit once: countr_zero gives the lowest set bit and free &= free - 1
            // clears it.
            for (; free != 0; free &= free - 1) row[w * 64 + std::countr_zero(free)] = code;
        }
    }
}

bool TMapHitGrid::InteriorBlocked(int left, int top, int right, int bottom) const
{
    // Strictly inside the box, and inside the paint box (columns and rows
    // from 1, as the map's inside test counts them).
    int l = std::max(left + 1, 1), t = std::max(top + 1, 1);
    int r = std::min(right - 1, clipX_ - 1), b = std::min(bottom - 1, clipY_ - 1);
    // An empty column range answers false here; an empty row range just runs no loop.
    if (l > r) return false;
    for (int y = t; y <= b; ++y) {
        const std::uint64_t* blocking = Bits(blocking_, y);
        // Only the blocking plane is read, so cells holding zero or an airport code never block.
        // Example: a box over columns 0..3 tests columns 1 and 2.
        for (int w = l / 64; w <= r / 64; ++w)
            if (blocking[w] & SpanMask(w, l, r)) return true;
    }
    return false;
}

}  // namespace orvalink
