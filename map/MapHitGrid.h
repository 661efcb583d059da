// The map's hit grid: one object code per pixel, written by the painters as
// they draw and read by the label placer (to put text where nothing is yet)
// and by the mouse (to know what lies under the cursor). A code holds the
// kind of object and its index in separate bits, so two kinds never share a
// code however long a list grows; airports are stored negative so that
// labels may cover them (only positive codes block a label). The grid is
// stamped with the data load it was painted for and answers nothing for
// another.
#pragma once

#include <cstdint>
#include <vector>

namespace orvalink {

enum class TMapObjectKind : std::uint8_t {
    None = 0,
    Aircraft,         // PilotData row
    Tower,            // AtcData row
    GroundAtc,        // AtcData row (ground, delivery, clearance)
    Approach,         // AtcData row (approach, departure): its label box
    FirSector,        // OverviewKeys entry of a manned FIR
    OceanicSector,    // OverviewKeys entry
    OtherSector,      // OverviewKeys entry
    UirSector,        // OverviewKeys entry
    WeatherStation,   // METAR list item
    Departures,       // airport list index
    Arrivals,         // airport list index
    Airport,          // airport list index (stored negative)
    FirLabel,         // header line index in FirBoundaryList
    AirportAtcLabel,  // no index
};

struct TMapObject {
    TMapObjectKind kind = TMapObjectKind::None;
    int index = 0;
    friend bool operator==(const TMapObject&, const TMapObject&) = default;
};

// Codes: kind in bits 24-30, index in bits 0-23.
inline constexpr int kMapObjectIndexLimit = 1 << 24;
// The cell value of an object; 0 (nothing) for an index the grid cannot hold.
std::int32_t MapObjectCode(TMapObjectKind kind, int index);
TMapObject DecodeMapObject(std::int32_t code);

class TMapHitGrid {
public:
    // Room for the largest paint box the screen allows.
    void Allocate(int columns, int rows);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

    // Start of a paint: every cell 0, writes limited to the paint box (and
    // the grid), stamped with the load the paint shows.
    void BeginPaint(int paintWidth, int paintHeight, std::uint64_t load);
    // A load replaced the data: the grid answers nothing until repainted.
    void Invalidate() { valid_ = false; }

    // The cell, 0 outside the grid or the paint box.
    std::int32_t At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= clipX_ || y >= clipY_) return 0;
        return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)];
    }
    // What the mouse finds at (x, y) for the load on show.
    TMapObject ObjectAt(int x, int y, std::uint64_t load) const;

    void Set(int x, int y, std::int32_t code);
    // Every cell of the box (edges included), clipped: claimed over any code.
    void Fill(int left, int top, int right, int bottom, std::int32_t code);
    // The same, only cells that hold 0.
    void FillFree(int left, int top, int right, int bottom, std::int32_t code);
    // Whether a cell strictly inside the box and within the paint box holds
    // a positive code.
    bool InteriorBlocked(int left, int top, int right, int bottom) const;

private:
    // Clips the box to the writable area; false when nothing remains.
    bool Clip(int& left, int& top, int& right, int& bottom) const;
    std::uint64_t* Bits(std::vector<std::uint64_t>& bits, int y)
    {
        return &bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(words_)];
    }
    const std::uint64_t* Bits(const std::vector<std::uint64_t>& bits, int y) const
    {
        return &bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(words_)];
    }

    std::vector<std::int32_t> cells_;  // row-major
    // One bit a cell beside the codes, so the label placer's two questions
    // (anything here? anything blocking here?) read 64 cells at a time.
    std::vector<std::uint64_t> taken_;     // code is not 0
    std::vector<std::uint64_t> blocking_;  // code is positive
    int words_ = 0;                        // bit words a row
    int writtenRows_ = 0;  // the box the last paint could write
    int writtenColumns_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    int clipX_ = 0;  // writable columns 0 .. clipX_ - 1
    int clipY_ = 0;
    std::uint64_t load_ = 0;
    bool valid_ = false;
};

}  // namespace orvalink
