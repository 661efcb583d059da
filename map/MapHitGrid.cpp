#include "map/MapHitGrid.h"

#include <algorithm>

namespace orvalink {

namespace {
constexpr int kKindShift = 24;
constexpr std::int32_t kIndexMask = kMapObjectIndexLimit - 1;
}  // namespace

std::int32_t MapObjectCode(TMapObjectKind kind, int index)
{
    if (kind == TMapObjectKind::None || index < 0 || index >= kMapObjectIndexLimit) return 0;
    const std::int32_t code = (static_cast<std::int32_t>(kind) << kKindShift) | index;
    return kind == TMapObjectKind::Airport ? -code : code;
}

TMapObject DecodeMapObject(std::int32_t code)
{
    if (code == 0) return {};
    const std::int32_t magnitude = code < 0 ? -code : code;
    const auto kind = static_cast<TMapObjectKind>(magnitude >> kKindShift);
    if ((kind == TMapObjectKind::Airport) != (code < 0) || kind > TMapObjectKind::AirportAtcLabel) return {};
    return {kind, magnitude & kIndexMask};
}

void TMapHitGrid::Allocate(int columns, int rows)
{
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
    clipX_ = clipY_ = 0;
    valid_ = false;
}

void TMapHitGrid::BeginPaint(int paintWidth, int paintHeight, std::uint64_t load)
{
    std::fill(cells_.begin(), cells_.end(), 0);
    clipX_ = std::clamp(paintWidth, 0, columns_);
    clipY_ = std::clamp(paintHeight, 0, rows_);
    load_ = load;
    valid_ = true;
}

TMapObject TMapHitGrid::ObjectAt(int x, int y, std::uint64_t load) const
{
    if (!valid_ || load != load_) return {};
    return DecodeMapObject(At(x, y));
}

bool TMapHitGrid::Clip(int& left, int& top, int& right, int& bottom) const
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, clipX_ - 1);
    bottom = std::min(bottom, clipY_ - 1);
    return left <= right && top <= bottom;
}

void TMapHitGrid::Fill(int left, int top, int right, int bottom, std::int32_t code)
{
    if (!Clip(left, top, right, bottom)) return;
    for (int y = top; y <= bottom; ++y) {
        std::int32_t* row = &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_)];
        std::fill(row + left, row + right + 1, code);
    }
}

void TMapHitGrid::FillFree(int left, int top, int right, int bottom, std::int32_t code)
{
    if (!Clip(left, top, right, bottom)) return;
    for (int y = top; y <= bottom; ++y) {
        std::int32_t* row = &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_)];
        // Branch-free, so the compiler can vectorise it.
        for (int x = left; x <= right; ++x) row[x] = row[x] == 0 ? code : row[x];
    }
}

bool TMapHitGrid::InteriorBlocked(int left, int top, int right, int bottom) const
{
    // Strictly inside the box, and inside the paint box (columns and rows
    // from 1, as the map's inside test counts them).
    int l = std::max(left + 1, 1), t = std::max(top + 1, 1);
    int r = std::min(right - 1, clipX_ - 1), b = std::min(bottom - 1, clipY_ - 1);
    for (int y = t; y <= b; ++y) {
        const std::int32_t* row = &cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_)];
        int blocked = 0;  // a row at a time, without an early exit inside it
        for (int x = l; x <= r; ++x) blocked |= row[x] > 0;
        if (blocked) return true;
    }
    return false;
}

}  // namespace orvalink
