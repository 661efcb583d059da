#include "data/FirBoundaries.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/AuxiliaryUnit.h"

namespace orvalink {

std::vector<std::string> FirBoundaryList;
std::vector<TFirBoundary> FirBoundaries;

namespace {

// Splits the file into lines at CR LF, CR or LF (views into the bytes).
void SplitLines(std::string_view bytes, std::vector<std::string_view>& lines)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(i));
            break;
        }
        lines.emplace_back(bytes.substr(i, end - i));
        i = end + 1;
        if (bytes[end] == '\r' && i < bytes.size() && bytes[i] == '\n')
            ++i;
    }
}

bool Decimal(std::string_view text, double& value)
{
    return TryParseDecimal(text, value);
}

std::int32_t Scaled(double degrees)
{
    return static_cast<std::int32_t>(RoundToInt(degrees * 10000.0));
}

bool InWorld(double lat, double lon)
{
    return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
}

}  // namespace

FirReadResult ParseFirBoundaries(std::string_view bytes, std::vector<std::string>& lines,
                                 std::vector<TFirBoundary>& boundaries, std::string* error)
{
    // One pass over views of the bytes: a line is copied once, into the
    // boundary list, and a point line not at all.
    std::vector<std::string_view> all;
    SplitLines(bytes, all);
    lines.clear();
    boundaries.clear();
    std::vector<std::string_view> f;
    std::size_t at = 0;
    bool faults = false;
    // Each fault: the line as read, then the message; one empty line between.
    auto report = [&](std::size_t line, const std::string& message) {
        if (error) {
            if (faults)
                *error += "\r\n\r\n";
            else
                error->clear();
            *error += std::string(line < all.size() ? all[line] : std::string_view()) + "\r\n" + message;
        }
        faults = true;
        return FirReadResult::FormatError;
    };
    while (at < all.size()) {
        // Blank lines between boundaries (a final line end) are not boundaries.
        if (TrimView(all[at]).empty()) {
            ++at;
            continue;
        }
        const std::size_t header = at;
        const std::string where = " (line " + std::to_string(header + 1) + ")";
        TFirBoundary b;
        int count = 0;
        int n = SplitFieldViews(all[header], ',', f, 9);
        if (n < 9 || f[1].empty() || !SafeStrToInt(f[2], count) || count < 0 || !Decimal(f[3], b.minLat) ||
            !Decimal(f[4], b.minLon) || !Decimal(f[5], b.maxLat) || !Decimal(f[6], b.maxLon) ||
            f[7].size() < 7 || !Decimal(f[8], b.labelLat) || !Decimal(f[9], b.labelLon))
            return report(header, "*  bad FIR boundary header" + where);
        if (static_cast<std::size_t>(count) > all.size() - header - 1)
            return report(header, "*  FIR boundary " + std::string(f[1]) + " has fewer point lines than its header says" +
                                      where);
        b.code = f[1];
        b.flags = f[7];
        // A boundary that is whole in its lines but cannot be a FIR (a
        // position off the world, more points than one may have) is left
        // out; the boundaries after it are still read.
        bool usable = static_cast<std::size_t>(count) <= kMaxFirBoundaryPoints && InWorld(b.minLat, b.minLon) &&
                      InWorld(b.maxLat, b.maxLon) && InWorld(b.labelLat, b.labelLon);
        if (usable) {
            b.points.reserve(static_cast<std::size_t>(count));
            b.latitudes.reserve(static_cast<std::size_t>(count));
            b.longitudes.reserve(static_cast<std::size_t>(count));
        }
        for (int k = 1; k <= count; ++k) {
            double lat = 0, lon = 0;
            const std::string_view line = all[header + static_cast<std::size_t>(k)];
            if (SplitFieldViews(line, ',', f, 3) != 2 || !Decimal(f[1], lat) || !Decimal(f[2], lon))
                return report(header + static_cast<std::size_t>(k),
                              "*  bad point in FIR boundary " + b.code + " (line " +
                                  std::to_string(header + static_cast<std::size_t>(k) + 1) + ")");
            if (!usable)
                continue;
            if (!InWorld(lat, lon)) {
                usable = false;
                continue;
            }
            b.points.push_back(TFirPoint{Scaled(lat), Scaled(lon)});
            b.latitudes.push_back(lat);
            b.longitudes.push_back(lon);
        }
        at = header + static_cast<std::size_t>(count) + 1;
        if (!usable) {
            report(header, static_cast<std::size_t>(count) > kMaxFirBoundaryPoints
                               ? "*  FIR boundary " + b.code + " has more than " +
                                     std::to_string(kMaxFirBoundaryPoints) + " points" + where
                               : "*  FIR boundary " + b.code + " lies outside the world" + where);
            continue;
        }
        b.headerLine = static_cast<int>(lines.size());
        for (std::size_t k = header; k < at; ++k)
            lines.emplace_back(all[k]);
        boundaries.push_back(std::move(b));
    }
    // An empty file (one cut to nothing) draws no FIR and finds none: it
    // is as damaged as a file with a bad line.
    if (boundaries.empty() && !faults) return report(all.size(), "*  no FIR boundary in the file");
    return faults ? FirReadResult::FormatError : FirReadResult::Ok;
}

namespace {
void MarkFirIndexStale();
}  // namespace

FirReadResult ReadFirBoundaries(const std::string& path, std::string* error)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return FirReadResult::NotFound;
    std::string message;
    std::vector<std::string> lines;
    std::vector<TFirBoundary> boundaries;
    FirReadResult result = ParseFirBoundaries(bytes, lines, boundaries, &message);
    FirBoundaryList = std::move(lines);
    FirBoundaries = std::move(boundaries);
    // Built again at the first position lookup: start-up needs none.
    MarkFirIndexStale();
    if (result == FirReadResult::FormatError) {
        if (error)
            *error = message;
        // Same layout as the reference database's log: the line, the message,
        // an empty line.
        std::string log;
        const std::string logPath = ExtractFilePath(path) + "orvalink.err";
        ReadWholeFile(logPath, log);
        WriteWholeFile(logPath, log + message + "\r\n\r\n");
    }
    return result;
}

void ClearFirBoundaries()
{
    FirBoundaryList.clear();
    FirBoundaries.clear();
    MarkFirIndexStale();
}

namespace {

// Whether the ray from (x, y) towards growing x crosses the edge from pi to
// pj. Products of two coordinate differences exceed 32 bits; work in doubles
// (exact for coordinates of this size) as the division is real anyway.
inline bool EdgeCrosses(const TFirPoint& pi, const TFirPoint& pj, std::int64_t x, std::int64_t y)
{
    const double xi = pi.lat, yi = pi.lon;
    const double xj = pj.lat, yj = pj.lon;
    const double yy = static_cast<double>(y);
    return ((yi <= yy && yy < yj) || (yj <= yy && yy < yi)) &&
           static_cast<double>(x) < (xj - xi) * (yy - yi) / (yj - yi) + xi;
}

}  // namespace

bool PointInPolygon(const TFirPoint* points, int count, std::int64_t x, std::int64_t y)
{
    bool inside = false;
    if (!points || count <= 0)
        return false;
    for (int i = 0, j = count - 1; i < count; j = i++)
        if (EdgeCrosses(points[i], points[j], x, y))
            inside = !inside;
    return inside;
}

namespace {

bool InBox(const TFirBoundary& b, std::int32_t lat, std::int32_t lon)
{
    const double la = lat, lo = lon;
    return la >= b.minLat * 10000.0 && la <= b.maxLat * 10000.0 && lo >= b.minLon * 10000.0 &&
           lo <= b.maxLon * 10000.0;
}

bool BoundaryContains(const TFirBoundary& b, std::int32_t lat, std::int32_t lon)
{
    return InBox(b, lat, lon) && PointInPolygon(b.points.data(), static_cast<int>(b.points.size()), lat, lon);
}

// Grid of one-degree cells; each cell lists, in file order, the boundaries
// whose bounding box touches it. Coordinates outside the world clamp to the
// edge cells, which keeps every box that contains a point in that point's
// cell.
constexpr int kLatCells = 180;
constexpr int kLonCells = 360;

// The edges of a large boundary sorted into bands of longitude: an edge is
// listed in every band its longitude range touches, so the even-odd test at a
// position needs only the edges of that position's band (a crossing needs
// the edge's range to hold the position's longitude). The parity does not
// depend on the order the edges are counted in.
constexpr std::size_t kMinBandedPoints = 32;
constexpr std::size_t kPointsPerBand = 4;

struct EdgeBands {
    std::int64_t lonMin = 0, lonMax = 0, width = 1;
    std::vector<std::uint32_t> start;  // bands + 1
    std::vector<std::uint32_t> edges;  // index i of the edge from point i to point i - 1 (or the last)
};

// An edge is listed in every band it spans; the bands are made wider until
// the lists hold at most this many entries per edge, so a boundary whose
// edges each run across much of its range (a zigzag over the world) cannot
// make the index grow with the square of its points.
constexpr std::uint64_t kBandEntriesPerEdge = 8;

EdgeBands BuildEdgeBands(const std::vector<TFirPoint>& points)
{
    EdgeBands bands;
    const std::size_t n = points.size();
    bands.lonMin = bands.lonMax = points[0].lon;
    for (const TFirPoint& p : points) {
        bands.lonMin = std::min<std::int64_t>(bands.lonMin, p.lon);
        bands.lonMax = std::max<std::int64_t>(bands.lonMax, p.lon);
    }
    auto firstBand = [&](std::size_t i) {
        const std::size_t j = i == 0 ? n - 1 : i - 1;
        return (std::min(points[i].lon, points[j].lon) - bands.lonMin) / bands.width;
    };
    auto lastBand = [&](std::size_t i) {
        const std::size_t j = i == 0 ? n - 1 : i - 1;
        return (std::max(points[i].lon, points[j].lon) - bands.lonMin) / bands.width;
    };
    std::int64_t count = std::max<std::int64_t>(static_cast<std::int64_t>(n / kPointsPerBand), 1);
    for (;;) {
        bands.width = (bands.lonMax - bands.lonMin) / count + 1;
        std::uint64_t entries = 0;
        for (std::size_t i = 0; i < n; ++i)
            entries += static_cast<std::uint64_t>(lastBand(i) - firstBand(i) + 1);
        if (count == 1 || entries <= kBandEntriesPerEdge * n)
            break;
        count = std::max<std::int64_t>(count / 4, 1);
    }
    const std::size_t bandCount = static_cast<std::size_t>((bands.lonMax - bands.lonMin) / bands.width + 1);
    auto forEachBand = [&](std::size_t i, auto&& fn) {
        for (std::int64_t b = firstBand(i); b <= lastBand(i); ++b)
            fn(static_cast<std::size_t>(b));
    };
    std::vector<std::uint32_t> counts(bandCount + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        forEachBand(i, [&](std::size_t b) { ++counts[b + 1]; });
    for (std::size_t b = 0; b < bandCount; ++b)
        counts[b + 1] += counts[b];
    bands.start = counts;
    bands.edges.resize(counts[bandCount]);
    for (std::size_t i = 0; i < n; ++i)
        forEachBand(i, [&](std::size_t b) { bands.edges[counts[b]++] = static_cast<std::uint32_t>(i); });
    return bands;
}

// PointInPolygon over the edges of the position's band only.
bool InsideByBands(const TFirBoundary& b, const EdgeBands& bands, std::int32_t lat, std::int32_t lon)
{
    if (lon < bands.lonMin || lon > bands.lonMax)
        return false;  // no edge's range holds the longitude
    const std::size_t band = static_cast<std::size_t>((lon - bands.lonMin) / bands.width);
    const std::size_t n = b.points.size();
    bool inside = false;
    for (std::uint32_t k = bands.start[band]; k < bands.start[band + 1]; ++k) {
        const std::size_t i = bands.edges[k];
        if (EdgeCrosses(b.points[i], b.points[i == 0 ? n - 1 : i - 1], lat, lon))
            inside = !inside;
    }
    return inside;
}

// An item of a cell flagged this way is a boundary that holds the whole cell
// (box and polygon): the lookup ends there without a test.
constexpr std::uint32_t kWholeCell = 0x80000000u;
// A cell whose first item is flagged this way is split into kSubCells x
// kSubCells smaller cells, listed from the item's number on in subStart. The
// split is made by the first lookup in the cell (kNotSplitYet), from the
// boundaries listed after the flagged item.
constexpr std::uint32_t kSplitCell = 0x40000000u;
constexpr std::uint32_t kItemNumber = 0x3FFFFFFFu;
constexpr std::uint32_t kNotSplitYet = kItemNumber;
constexpr int kSubCells = 4;
constexpr std::int64_t kSubCellSize = 10000 / kSubCells;

struct FirIndex {
    const std::vector<TFirBoundary>* source = nullptr;
    std::size_t size = 0;
    const TFirBoundary* first = nullptr;
    std::vector<std::uint32_t> cellStart;  // kLatCells * kLonCells + 1
    std::vector<std::uint32_t> items;
    // Split cells: kSubCells * kSubCells + 1 starts each, into subItems.
    std::vector<std::uint32_t> subStart;
    std::vector<std::uint32_t> subItems;
    std::vector<EdgeBands> bands;  // per boundary; empty for small ones
    // Per boundary, its box x 10000 (as InBox computes it), kept together so
    // the candidates of a cell are ruled out without touching the boundaries.
    struct Box {
        double minLat, maxLat, minLon, maxLon;
    };
    std::vector<Box> boxes;
};

FirIndex g_firIndex;

int LatCell(double scaled)
{
    double c = std::floor(scaled / 10000.0) + 90;
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(kLatCells - 1)));
}

int LonCell(double scaled)
{
    double c = std::floor(scaled / 10000.0) + 180;
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(kLonCells - 1)));
}

void MarkFirIndexStale()
{
    g_firIndex.source = nullptr;
}

FirIndex& CurrentFirIndex()
{
    if (g_firIndex.source != &FirBoundaries || g_firIndex.size != FirBoundaries.size() ||
        g_firIndex.first != (FirBoundaries.empty() ? nullptr : FirBoundaries.data()))
        RebuildFirIndex();
    return g_firIndex;
}

}  // namespace

namespace {

// Cells of one degree that hold a bounded range of positions (the edge cells
// also take everything beyond the world). Such a cell holds the whole numbers
// from its first to its last value.
bool BoundedCell(int latCell, int lonCell)
{
    return latCell > 0 && latCell < kLatCells - 1 && lonCell > 0 && lonCell < kLonCells - 1;
}
std::int64_t FirstOfLatCell(int latCell) { return (static_cast<std::int64_t>(latCell) - 90) * 10000; }
std::int64_t FirstOfLonCell(int lonCell) { return (static_cast<std::int64_t>(lonCell) - 180) * 10000; }
constexpr std::int64_t kCellLast = 9999;  // last value of a cell, from its first

// An edge that comes this close (in 1/10000 degree) to a cell may change the
// even-odd answer inside it; any farther, every position of the cell gets the
// same answer, the rounding of the crossing test being far below it.
constexpr double kEdgeMargin = 4.0;

// Whether the segment from a to b touches the rectangle [x0, x1] x [y0, y1]
// (clipping the segment's parameter range against each side).
bool SegmentTouchesRect(double ax, double ay, double bx, double by, double x0, double x1, double y0, double y1)
{
    double t0 = 0.0, t1 = 1.0;
    auto clip = [&](double p, double q) {
        if (p == 0.0)
            return q >= 0.0;
        const double r = q / p;
        if (p < 0.0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    const double dx = bx - ax, dy = by - ay;
    return clip(-dx, ax - x0) && clip(dx, x1 - ax) && clip(-dy, ay - y0) && clip(dy, y1 - ay);
}

// A square of whole positions: [x0, x0 + last] x [y0, y0 + last].
struct CellRect {
    std::int64_t x0, y0, last;
};

bool EdgeNearRect(const TFirPoint& a, const TFirPoint& c, const CellRect& r)
{
    const double m = kEdgeMargin;
    if (std::max(a.lat, c.lat) < static_cast<double>(r.x0) - m || std::min(a.lat, c.lat) > static_cast<double>(r.x0 + r.last) + m ||
        std::max(a.lon, c.lon) < static_cast<double>(r.y0) - m || std::min(a.lon, c.lon) > static_cast<double>(r.y0 + r.last) + m)
        return false;  // the edge's own box is apart
    return SegmentTouchesRect(a.lat, a.lon, c.lat, c.lon, static_cast<double>(r.x0) - kEdgeMargin,
                              static_cast<double>(r.x0 + r.last) + kEdgeMargin, static_cast<double>(r.y0) - kEdgeMargin,
                              static_cast<double>(r.y0 + r.last) + kEdgeMargin);
}

struct CellRange {
    int la0, la1, lo0, lo1;
};

CellRange BoxCells(const TFirBoundary& b)
{
    return {LatCell(b.minLat * 10000.0), LatCell(b.maxLat * 10000.0), LonCell(b.minLon * 10000.0),
            LonCell(b.maxLon * 10000.0)};
}

// The longitudes the edge from a to c takes while its latitude lies in
// [x0, x1]; false when it never does. A little wide, never narrow.
bool EdgeLonsInRow(const TFirPoint& a, const TFirPoint& c, double x0, double x1, double& yMin, double& yMax)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = static_cast<double>(c.lat) - a.lat;
    if (dx == 0.0) {
        if (a.lat < x0 || a.lat > x1)
            return false;
    } else {
        t0 = (x0 - a.lat) / dx;
        t1 = (x1 - a.lat) / dx;
        if (t0 > t1)
            std::swap(t0, t1);
        t0 = std::max(t0, 0.0);
        t1 = std::min(t1, 1.0);
        if (t0 > t1)
            return false;
    }
    const double dy = static_cast<double>(c.lon) - a.lon;
    const double y0 = a.lon + t0 * dy, y1 = a.lon + t1 * dy;
    yMin = std::min(y0, y1);
    yMax = std::max(y0, y1);
    return true;
}

// Per cell of a boundary's box (row by row), whether an edge of the boundary
// comes near the cell.
std::vector<unsigned char> CellsNearEdges(const TFirBoundary& b, const CellRange& box)
{
    if (box.la1 < box.la0 || box.lo1 < box.lo0)
        return {};  // an empty box is in no cell
    const int width = box.lo1 - box.lo0 + 1;
    std::vector<unsigned char> near(static_cast<std::size_t>(box.la1 - box.la0 + 1) * static_cast<std::size_t>(width), 0);
    const std::vector<TFirPoint>& p = b.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TFirPoint& a = p[i];
        const TFirPoint& c = p[i == 0 ? p.size() - 1 : i - 1];
        const double xMin = std::min(a.lat, c.lat) - kEdgeMargin, xMax = std::max(a.lat, c.lat) + kEdgeMargin;
        const int la0 = std::max(box.la0, LatCell(xMin)), la1 = std::min(box.la1, LatCell(xMax));
        for (int la = la0; la <= la1; ++la) {
            // Only the cells of this row that the edge's stretch in the row
            // comes near: a long slanted edge passes few of its box's cells.
            double yMin = 0, yMax = 0;
            if (!EdgeLonsInRow(a, c, static_cast<double>(FirstOfLatCell(la)) - kEdgeMargin - 1,
                               static_cast<double>(FirstOfLatCell(la) + kCellLast) + kEdgeMargin + 1, yMin, yMax))
                continue;
            const int lo0 = std::max(box.lo0, LonCell(yMin - kEdgeMargin - 1));
            const int lo1 = std::min(box.lo1, LonCell(yMax + kEdgeMargin + 1));
            for (int lo = lo0; lo <= lo1; ++lo) {
                unsigned char& mark = near[static_cast<std::size_t>(la - box.la0) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(lo - box.lo0)];
                if (!mark && EdgeNearRect(a, c, CellRect{FirstOfLatCell(la), FirstOfLonCell(lo), kCellLast}))
                    mark = 1;
            }
        }
    }
    return near;
}

// The edges (by their first point) of a boundary that come near a square;
// a large boundary's bands of longitude give the edges to look at.
std::vector<std::size_t> EdgesNearRect(const TFirBoundary& b, const EdgeBands& bands, const CellRect& r)
{
    std::vector<std::size_t> near;
    const std::vector<TFirPoint>& p = b.points;
    auto test = [&](std::size_t i) {
        if (EdgeNearRect(p[i], p[i == 0 ? p.size() - 1 : i - 1], r))
            near.push_back(i);
    };
    if (bands.start.empty()) {
        for (std::size_t i = 0; i < p.size(); ++i)
            test(i);
        return near;
    }
    // Every edge lies in the bands its longitudes touch.
    const std::int64_t from = std::max<std::int64_t>(r.y0 - static_cast<std::int64_t>(kEdgeMargin) - 1, bands.lonMin);
    const std::int64_t to = std::min<std::int64_t>(r.y0 + r.last + static_cast<std::int64_t>(kEdgeMargin) + 1, bands.lonMax);
    if (from > to)
        return near;
    std::vector<std::size_t> edges;
    for (std::int64_t band = (from - bands.lonMin) / bands.width; band <= (to - bands.lonMin) / bands.width; ++band)
        for (std::uint32_t k = bands.start[static_cast<std::size_t>(band)]; k < bands.start[static_cast<std::size_t>(band) + 1]; ++k)
            edges.push_back(bands.edges[k]);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (std::size_t i : edges)
        test(i);
    return near;
}

// Whether a boundary holds a position, as the lookup tests it.
bool PolygonHolds(const FirIndex& index, std::uint32_t i, std::int64_t lat, std::int64_t lon)
{
    const TFirBoundary& b = FirBoundaries[i];
    return index.bands[i].start.empty()
               ? PointInPolygon(b.points.data(), static_cast<int>(b.points.size()), lat, lon)
               : InsideByBands(b, index.bands[i], static_cast<std::int32_t>(lat), static_cast<std::int32_t>(lon));
}

// Appends to kept, in file order, the candidates that may hold positions of
// the square, ending with the first that holds all of them (flagged).
// near(n) tells whether an edge of candidate n comes near the square; one
// that does not either holds every position of the square or none, which
// inside(n) tells.
template <typename Near, typename Inside>
void KeepCandidates(const FirIndex& index, const CellRect& r, const std::uint32_t* candidates, std::size_t count,
                    Near&& near, Inside&& inside, std::vector<std::uint32_t>& kept)
{
    for (std::size_t n = 0; n < count; ++n) {
        const std::uint32_t i = candidates[n];
        if (near(n)) {
            kept.push_back(i);
            continue;
        }
        if (!inside(n))
            continue;
        const FirIndex::Box& box = index.boxes[i];
        if (box.minLat <= static_cast<double>(r.x0) && box.maxLat >= static_cast<double>(r.x0 + r.last) &&
            box.minLon <= static_cast<double>(r.y0) && box.maxLon >= static_cast<double>(r.y0 + r.last)) {
            kept.push_back(i | kWholeCell);
            return;  // nothing after it is ever reached
        }
        kept.push_back(i);
    }
}

// The parts of a split cell and, per boundary, which parts an edge comes
// near and whether it holds the others. Neighbouring parts no edge comes
// near lie on the same side of the boundary (an edge between them would
// touch both), so one test serves each connected group of them.
struct CellParts {
    static constexpr int kCount = kSubCells * kSubCells;
    CellRect rects[kCount];
    explicit CellParts(const CellRect& cell)
    {
        for (int p = 0; p < kCount; ++p)
            rects[p] = {cell.x0 + (p / kSubCells) * kSubCellSize, cell.y0 + (p % kSubCells) * kSubCellSize,
                        kSubCellSize - 1};
    }
};

struct PartSides {
    bool near[CellParts::kCount];
    bool inside[CellParts::kCount];
};

PartSides SidesOfParts(const FirIndex& index, std::uint32_t i, const std::vector<std::size_t>& edges,
                       const CellParts& parts)
{
    PartSides sides{};
    bool known[CellParts::kCount] = {};
    // Each edge is tried against the parts its own box reaches.
    const std::vector<TFirPoint>& pts = FirBoundaries[i].points;
    const CellRect& first = parts.rects[0];
    auto partOf = [](double v, std::int64_t origin) {
        const double k = std::floor((v - static_cast<double>(origin)) / static_cast<double>(kSubCellSize));
        return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(kSubCells - 1)));
    };
    for (std::size_t e : edges) {
        const TFirPoint& a = pts[e];
        const TFirPoint& c = pts[e == 0 ? pts.size() - 1 : e - 1];
        const int r0 = partOf(std::min(a.lat, c.lat) - kEdgeMargin, first.x0);
        const int r1 = partOf(std::max(a.lat, c.lat) + kEdgeMargin, first.x0);
        const int c0 = partOf(std::min(a.lon, c.lon) - kEdgeMargin, first.y0);
        const int c1 = partOf(std::max(a.lon, c.lon) + kEdgeMargin, first.y0);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) {
                const int p = row * kSubCells + col;
                if (!sides.near[p] && EdgeNearRect(a, c, parts.rects[p]))
                    sides.near[p] = true;
            }
    }
    for (int p = 0; p < CellParts::kCount; ++p) {
        if (sides.near[p] || known[p])
            continue;
        const CellRect& r = parts.rects[p];
        const bool in = PolygonHolds(index, i, r.x0 + r.last / 2, r.y0 + r.last / 2);
        int stack[CellParts::kCount], top = 0;
        stack[top++] = p;
        known[p] = true;
        while (top > 0) {
            const int q = stack[--top];
            sides.inside[q] = in;
            const int row = q / kSubCells, col = q % kSubCells;
            const int next[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
            for (const auto& [nr, nc] : next) {
                if (nr < 0 || nr >= kSubCells || nc < 0 || nc >= kSubCells)
                    continue;
                const int m = nr * kSubCells + nc;
                if (!known[m] && !sides.near[m]) {
                    known[m] = true;
                    stack[top++] = m;
                }
            }
        }
    }
    return sides;
}

}  // namespace

void RebuildFirIndex()
{
    FirIndex index;
    index.source = &FirBoundaries;
    index.size = FirBoundaries.size();
    index.first = FirBoundaries.empty() ? nullptr : FirBoundaries.data();
    const std::size_t cells = static_cast<std::size_t>(kLatCells) * kLonCells;
    std::vector<std::uint32_t> counts(cells + 1, 0);
    auto forEachCell = [](const CellRange& r, auto&& fn) {
        for (int la = r.la0; la <= r.la1; ++la)
            for (int lo = r.lo0; lo <= r.lo1; ++lo)
                fn(la, lo, static_cast<std::size_t>(la) * kLonCells + static_cast<std::size_t>(lo));
    };
    for (const TFirBoundary& b : FirBoundaries)
        forEachCell(BoxCells(b), [&](int, int, std::size_t c) { ++counts[c + 1]; });
    std::partial_sum(counts.begin(), counts.end(), counts.begin());
    std::vector<std::uint32_t> items(counts[cells]);
    std::vector<unsigned char> nearEdge(counts[cells]);
    {
        std::vector<std::uint32_t> next(counts.begin(), counts.end() - 1);
        for (std::size_t i = 0; i < FirBoundaries.size(); ++i) {
            const CellRange box = BoxCells(FirBoundaries[i]);
            const std::vector<unsigned char> near = CellsNearEdges(FirBoundaries[i], box);
            const std::size_t width = static_cast<std::size_t>(box.lo1 - box.lo0 + 1);
            forEachCell(box, [&](int la, int lo, std::size_t c) {
                const std::uint32_t k = next[c]++;
                items[k] = static_cast<std::uint32_t>(i);
                nearEdge[k] = near[static_cast<std::size_t>(la - box.la0) * width + static_cast<std::size_t>(lo - box.lo0)];
            });
        }
    }
    index.boxes.reserve(FirBoundaries.size());
    for (const TFirBoundary& b : FirBoundaries)
        index.boxes.push_back({b.minLat * 10000.0, b.maxLat * 10000.0, b.minLon * 10000.0, b.maxLon * 10000.0});
    index.bands.resize(FirBoundaries.size());
    for (std::size_t i = 0; i < FirBoundaries.size(); ++i)
        if (FirBoundaries[i].points.size() >= kMinBandedPoints)
            index.bands[i] = BuildEdgeBands(FirBoundaries[i].points);

    // Each bounded cell keeps, in file order, the boundaries that may hold
    // some of its positions, up to the first that holds all of them (flagged):
    // a boundary no edge comes near either holds the whole cell or none of it.
    // A cell where a lookup would still have to test a boundary is marked for
    // splitting.
    index.cellStart.assign(cells + 1, 0);
    index.items.reserve(items.size());
    std::vector<std::uint32_t> kept;
    for (std::size_t c = 0; c < cells; ++c) {
        // A row of the grid that no box reaches is passed in one step: most
        // rows are empty when few boundaries are read.
        if (c % kLonCells == 0 && counts[c + kLonCells] == counts[c]) {
            std::fill_n(index.cellStart.begin() + static_cast<std::ptrdiff_t>(c), kLonCells,
                        static_cast<std::uint32_t>(index.items.size()));
            c += kLonCells - 1;
            continue;
        }
        index.cellStart[c] = static_cast<std::uint32_t>(index.items.size());
        const int la = static_cast<int>(c / kLonCells), lo = static_cast<int>(c % kLonCells);
        const std::uint32_t* const candidates = items.data() + counts[c];
        const std::size_t count = counts[c + 1] - counts[c];
        if (count == 0)
            continue;
        if (!BoundedCell(la, lo)) {
            index.items.insert(index.items.end(), candidates, candidates + count);
            continue;
        }
        const CellRect rect{FirstOfLatCell(la), FirstOfLonCell(lo), kCellLast};
        kept.clear();
        KeepCandidates(
            index, rect, candidates, count, [&](std::size_t k) { return nearEdge[counts[c] + k] != 0; },
            [&](std::size_t k) { return PolygonHolds(index, candidates[k], rect.x0 + rect.last / 2, rect.y0 + rect.last / 2); },
            kept);
        if (!kept.empty() && !(kept.front() & kWholeCell))
            index.items.push_back(kSplitCell | kNotSplitYet);
        index.items.insert(index.items.end(), kept.begin(), kept.end());
    }
    index.cellStart[cells] = static_cast<std::uint32_t>(index.items.size());
    index.items.shrink_to_fit();
    g_firIndex = std::move(index);
}

namespace {

// Splits a marked cell (its kept boundaries follow the mark at `mark`) into
// parts sorted like the cells; false when the split table is full.
bool SplitCell(FirIndex& index, std::size_t cell, std::uint32_t mark)
{
    const std::size_t splitCount = index.subStart.size() / (CellParts::kCount + 1);
    if (splitCount >= kNotSplitYet)
        return false;
    const int la = static_cast<int>(cell / kLonCells), lo = static_cast<int>(cell % kLonCells);
    const CellRect rect{FirstOfLatCell(la), FirstOfLonCell(lo), kCellLast};
    const CellParts parts(rect);
    std::vector<std::uint32_t> plain;
    for (std::uint32_t k = mark + 1; k < index.cellStart[cell + 1]; ++k)
        plain.push_back(index.items[k] & kItemNumber);
    // Each kept boundary against the parts of the cell.
    std::vector<PartSides> sides(plain.size());
    for (std::size_t n = 0; n < plain.size(); ++n)
        sides[n] = SidesOfParts(index, plain[n], EdgesNearRect(FirBoundaries[plain[n]], index.bands[plain[n]], rect), parts);
    std::vector<std::uint32_t> partKept;
    for (int p = 0; p < CellParts::kCount; ++p) {
        index.subStart.push_back(static_cast<std::uint32_t>(index.subItems.size()));
        partKept.clear();
        KeepCandidates(
            index, parts.rects[p], plain.data(), plain.size(), [&](std::size_t n) { return sides[n].near[p]; },
            [&](std::size_t n) { return sides[n].inside[p]; }, partKept);
        index.subItems.insert(index.subItems.end(), partKept.begin(), partKept.end());
    }
    index.subStart.push_back(static_cast<std::uint32_t>(index.subItems.size()));
    index.items[mark] = kSplitCell | static_cast<std::uint32_t>(splitCount);
    return true;
}

}  // namespace

std::string FirAtPosition(std::int32_t lat, std::int32_t lon)
{
    FirIndex& index = CurrentFirIndex();
    if (index.size == 0)
        return {};
    const int latCell = LatCell(lat), lonCell = LonCell(lon);
    const std::size_t cell = static_cast<std::size_t>(latCell) * kLonCells + static_cast<std::size_t>(lonCell);
    std::uint32_t k = index.cellStart[cell], end = index.cellStart[cell + 1];
    if (k < end && index.items[k] == (kSplitCell | kNotSplitYet) && !SplitCell(index, cell, k))
        ++k;  // no room for the split: the cell's own list
    const std::uint32_t* items = index.items.data();
    if (k < end && (items[k] & kSplitCell)) {
        // Only bounded cells are split, so the position lies inside this one.
        const std::size_t part = static_cast<std::size_t>((lat - FirstOfLatCell(latCell)) / kSubCellSize) * kSubCells +
                                 static_cast<std::size_t>((lon - FirstOfLonCell(lonCell)) / kSubCellSize);
        const std::uint32_t* starts =
            index.subStart.data() + static_cast<std::size_t>(items[k] & kItemNumber) * (CellParts::kCount + 1);
        items = index.subItems.data();
        k = starts[part];
        end = starts[part + 1];
    }
    for (; k < end; ++k) {
        const std::uint32_t item = items[k];
        const std::uint32_t i = item & kItemNumber;
        if (item & kWholeCell)
            return FirBoundaries[i].code;
        const FirIndex::Box& box = index.boxes[i];
        const double la = lat, lo = lon;
        if (la >= box.minLat && la <= box.maxLat && lo >= box.minLon && lo <= box.maxLon && PolygonHolds(index, i, lat, lon))
            return FirBoundaries[i].code;
    }
    return {};
}

std::string FirAtPositionLinear(std::int32_t lat, std::int32_t lon)
{
    for (const TFirBoundary& b : FirBoundaries)
        if (BoundaryContains(b, lat, lon))
            return b.code;
    return {};
}

}  // namespace orvalink
