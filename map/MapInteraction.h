// What the mouse does on the map: the five modes (select, zoom in, zoom out,
// zoom window, move/pan), zooming around a point, the rubber line and
// rectangle of a drag, the position read-out and hints of every move, and
// the clicks of select mode that open the flight or ATC details, draw a
// flight's legs or an airport's routes or pop up a decoded weather report.
// Everything is decided here from the view and the hit grid of the last
// paint; the map window only turns its messages into these calls and does
// what IMapWindow asks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/MapCanvas.h"
#include "map/MapHitGrid.h"
#include "map/MapPainter.h"
#include "map/MapView.h"

namespace orvalink {

enum class TMapMouseMode { Select, ZoomIn, ZoomOut, ZoomWindow, Move };

enum class TMapCursor {
    Default,
    Help,       // select mode
    HandPoint,  // select mode over a clickable object
    ZoomIn,     // resource cursor "ZOOMIN"
    ZoomOut,    // "ZOOMOUT"
    Cross,      // zoom window
    SizeAll,    // move
    HandFlat,   // the form during a pan drag ("HANDFLAT")
    HourGlass,
};

// The cursor that shows a mode.
TMapCursor CursorOfMode(TMapMouseMode mode);

struct TMapModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// What the interaction asks of the map window.
class IMapWindow {
public:
    virtual ~IMapWindow() = default;
    // The paint box, pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Asks for a paint of the whole map.
    virtual void Repaint() = 0;
    // Paints now: afterwards the view is fitted and the grid is the new one.
    virtual void RepaintNow() = 0;
    // A surface on the picture on show, until the next paint (rubber lines,
    // legs and routes).
    virtual std::unique_ptr<IMapCanvas> Overlay() = 0;
    virtual void Beep() = 0;
    // The paint box's cursor.
    virtual void SetCursor(TMapCursor cursor) = 0;
    // The cursor of the whole window while a pan drag lasts; Default ends it.
    virtual void SetFormCursor(TMapCursor cursor) = 0;
    // The paint box hint ("\r" between lines) and whether hints show.
    virtual void SetHint(const std::string& text, bool show) = 0;
    // Panel 1 of the status bar.
    virtual void SetPositionText(const std::string& text) = 0;
    // The other windows, through the calls the rest of the program uses.
    virtual void OpenFlightDetails(int row, const std::string& callsign) = 0;
    virtual void OpenAtcDetails(int row, const std::string& callsign) = 0;
    // The decoded report of METAR list item `item` (its station as painted),
    // anchored at paint-box pixel (x, y), opening away from the nearer edges.
    virtual void ShowDecodedMetar(int item, const std::string& station, int x, int y, bool rightHalf,
                                  bool lowerHalf) = 0;
    // An information box with OK.
    virtual void ShowMessage(const std::string& text) = 0;
};

// ZoomAtPoint: a new view of factor x the current spans around the map point
// under pixel (x, y). Refused with a beep (the view unchanged) beyond the
// poles, below the minimum span, or when a span would vanish; on success the
// view is set and a repaint asked for.
bool ZoomAtPoint(TMapViewState& view, const TMapProjection& projection, IMapWindow& window, int x, int y,
                 double factor);

// The first character of the flags of every fir.dat boundary whose label
// point (copy 1) lies inside the paint box, each once, each followed by the
// separator: the region letters of a weather request for the visible area.
std::string GetVisibleRegionPrefixes(const TMapProjection& projection, char separator);

// The view and grid the mouse reads, owned by the map sheet.
struct TMapMouseTarget {
    TMapViewState& view;
    const TMapHitGrid& grid;
    int screenWidth = 1024;
};

class TMapInteraction {
public:
    static constexpr double kZoomInFactor = 0.8;
    static constexpr double kZoomOutFactor = 1.25;
    static constexpr int kDragSlack = 10;  // pixels a drag must exceed

    TMapMouseMode Mode() const { return mode_; }
    // A mode button or popup item: the mode's cursor; every mode but select
    // clears the hint. A drag under way ends.
    void SetMode(TMapMouseMode mode, IMapWindow& window);

    // The paint that the grid now holds showed these weather stations (the
    // first four characters of each item's station text, in list order): a
    // click checks the list still holds the station it painted.
    void Painted(const TMapScene& scene);

    // The left button. scene: the tables on show now (data, work lists,
    // METAR list, its load number).
    void MouseDown(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int x, int y,
                   TMapModifiers modifiers);
    void MouseMove(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int x, int y, bool leftDown);
    void MouseUp(TMapMouseTarget target, IMapWindow& window, int x, int y);
    bool Dragging() const { return dragging_; }
    TMapPoint DragStart() const { return dragStart_; }
    TMapPoint DragEnd() const { return dragEnd_; }

    // What select mode finds at a pixel: the object when the grid is of the
    // load on show and the tables still hold it, else nothing.
    TMapObject ObjectAt(const TMapHitGrid& grid, const TMapScene& scene, int x, int y) const;
    // Whether a click on the object does something (not a FIR code label or
    // an airport ATC label; nothing in booking mode).
    static bool Clickable(const TMapObject& object, const TMapScene& scene);

    // A flight's legs (Ctrl: from its departure, Shift: to its destination,
    // Alt: both), in the world copy whose longitude lies under clickX.
    // Drawn when both airports show; otherwise the view first grows to
    // hold them, the map repaints now and the legs are drawn once in the
    // new view.
    void ShowFlightLegs(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int row, int clickX,
                        int clickY, TMapModifiers modifiers);
    // Lines from an airport to its inbound (Shift, dashed) and outbound
    // (Ctrl, solid) flights; the view grows to hold them when needed.
    void ShowAirportRoutes(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window,
                           TMapModifiers modifiers, const std::string& airport);

private:
    void Click(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int x, int y,
               TMapModifiers modifiers);
    void Hover(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int x, int y);
    void DrawRubber(IMapWindow& window, TMapPoint end);
    void DrawLegs(TMapMouseTarget target, const TMapScene& scene, IMapWindow& window, int row, int copy,
                  TMapModifiers modifiers, bool mayRefit);

    TMapMouseMode mode_ = TMapMouseMode::Select;
    bool dragging_ = false;
    TMapPoint dragStart_, dragEnd_;
    std::vector<std::string> paintedStations_;
};

}  // namespace orvalink
