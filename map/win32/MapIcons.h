// The map's pictures, drawn once at start-up with GDI (no picture files):
// the aircraft in 36 headings, the departure and arrival count symbols, and
// the map toolbar's images, among them the tower and ground controller icons
// the map also draws.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "map/MapCanvas.h"
#include "winui/Gdi.h"
#include "winui/ImageList.h"

namespace orvalink {

// Images of the map toolbar list, by button; 12 and 13 are also drawn on
// the map for tower and ground controllers.
enum TMapToolImage : int {
    kBackImage = 0,
    kForwardImage,
    kHomeImage,
    kFitImage,
    kFitWorldImage,
    kAircraftImage,
    kAircraftLabelsImage,
    kGroundImage,
    kAtcImage,
    kAtcLabelsImage,
    kFirImage,
    kFirLabelsImage,
    kTowerImage = 12,
    kGroundAtcImage = 13,
    kAirportImage,
    kAirportLabelsImage,
    // The mouse modes, fonts, refresh, settings and weather buttons.
    kSelectImage,
    kZoomInImage,
    kZoomOutImage,
    kZoomWinImage,
    kMoveImage,
    kFontImage,
    kFontUpImage,
    kFontDownImage,
    kRepaintImage,
    kMapSettingsImage,
    kWxImage,
    kWxLabelsImage,
    kGetWxImage,
    kFilterImage,
    kWxSettingsImage,
    kMapToolImageCount
};

// Pictures of one size side by side, each with its mask, drawn with two
// blits and nothing made per picture: the map draws thousands a paint.
class TIconStrip {
public:
    // Draws picture i (0 .. count - 1) with draw(dc, i) in a width x height
    // box at the origin on the mask colour, which becomes transparent.
    bool Create(int width, int height, int count, const std::function<void(HDC, int)>& draw);
    bool Draw(HDC dc, int index, int x, int y) const;
    // The same written into the pixels of a DIB section (GDI flushed).
    bool DrawInto(const winui::DibPixels& dib, int index, int x, int y) const;

private:
    int width_ = 0, height_ = 0, count_ = 0;
    std::unique_ptr<winui::DibSection> pictures_, masks_;
    const std::uint32_t* picturePixels_ = nullptr;
    const std::uint32_t* maskPixels_ = nullptr;
};

class TMapIcons {
public:
    // Draws every picture; false when GDI could not make one of them.
    bool Create();
    // The map toolbar's images.
    const winui::ImageList& ToolbarImages() const { return toolbarImages_; }
    // The weather set is the METAR window's list of icons, handed in by
    // the window that owns it; without one it draws nothing.
    void SetWeatherImages(HIMAGELIST images) { weatherImages_ = images; }
    bool Draw(HDC dc, TMapIconSet set, int index, int x, int y) const;
    // The same written into the pixels of a DIB section; false for a set
    // GDI must draw (the weather icons of their image list).
    bool DrawInto(const winui::DibPixels& dib, TMapIconSet set, int index, int x, int y) const;

private:
    HIMAGELIST weatherImages_ = nullptr;
    TIconStrip aircraft_, groundCounts_, toolbar_;
    winui::ImageList toolbarImages_;
};

}  // namespace orvalink
