#include "ui/win32/MainToolBar.h"

#include <iterator>

#include "winui/Gdi.h"

namespace orvalink {
namespace {

constexpr COLORREF kMask = RGB(255, 0, 255);

enum Picture : int { kWeatherPicture, kCodesPicture, kClockPicture, kNotifyPicture, kColumnsPicture, kPictureCount };

// Shapes filled without an outline: a silhouette drawn once a pixel larger
// in the outline colour, then in the fill, gives overlapping shapes one
// clean edge.
void FillEllipse(HDC dc, RECT box, COLORREF colour) {
    const winui::Brush brush(CreateSolidBrush(colour));
    const winui::Selection b(dc, brush.Get()), p(dc, GetStockObject(NULL_PEN));
    // A null pen leaves the right and bottom edge out: one more pixel.
    Ellipse(dc, box.left, box.top, box.right + 1, box.bottom + 1);
}

void FillBox(HDC dc, RECT box, COLORREF colour) {
    const winui::Brush brush(CreateSolidBrush(colour));
    FillRect(dc, &box, brush.Get());
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width = 1) {
    const winui::Pen pen(CreatePen(PS_SOLID, width, colour));
    const winui::Selection p(dc, pen.Get());
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// Weather: the sun behind a cloud.
void DrawWeather(HDC dc) {
    FillEllipse(dc, {1, 0, 10, 9}, RGB(230, 140, 0));
    FillEllipse(dc, {2, 1, 9, 8}, RGB(255, 220, 40));
    const RECT cloud[] = {{3, 7, 9, 13}, {7, 4, 14, 11}, {1, 9, 6, 14}, {3, 10, 14, 14}};
    for (const RECT& part : cloud)
        FillEllipse(dc, {part.left - 1, part.top - 1, part.right + 1, part.bottom + 1}, RGB(96, 112, 140));
    for (const RECT& part : cloud) FillEllipse(dc, part, RGB(250, 250, 255));
}

// The codes browser: a page of codes under a magnifying glass.
void DrawCodes(HDC dc) {
    FillBox(dc, {1, 0, 12, 14}, RGB(96, 96, 96));
    FillBox(dc, {2, 1, 11, 13}, RGB(255, 255, 255));
    for (int y = 3; y <= 9; y += 3) Line(dc, 3, y, y == 6 ? 7 : 10, y, RGB(0, 0, 160));
    Line(dc, 11, 11, 14, 14, RGB(128, 64, 0), 3);
    FillEllipse(dc, {5, 5, 13, 13}, RGB(32, 32, 32));
    FillEllipse(dc, {6, 6, 12, 12}, RGB(170, 215, 255));
}

// The world clock: a face with its hands at ten past ten.
void DrawClock(HDC dc) {
    FillEllipse(dc, {0, 0, 15, 15}, RGB(0, 64, 128));
    FillEllipse(dc, {1, 1, 14, 14}, RGB(255, 255, 255));
    const POINT ticks[] = {{7, 2}, {12, 7}, {7, 12}, {2, 7}};
    for (const POINT& tick : ticks) SetPixel(dc, tick.x, tick.y, RGB(0, 0, 0));
    Line(dc, 7, 7, 4, 4, RGB(0, 0, 0), 2);
    Line(dc, 7, 7, 11, 4, RGB(0, 0, 0));
    SetPixel(dc, 7, 7, RGB(200, 0, 0));
}

// The notification options: a bell.
void DrawBell(HDC dc) {
    const POINT bell[] = {{7, 1}, {9, 1}, {11, 3}, {11, 8}, {14, 11}, {14, 12}, {2, 12}, {2, 11}, {5, 8}, {5, 3}};
    const winui::Brush brush(CreateSolidBrush(RGB(240, 190, 30)));
    const winui::Pen pen(CreatePen(PS_SOLID, 1, RGB(150, 100, 0)));
    {
        const winui::Selection b(dc, brush.Get()), p(dc, pen.Get());
        Polygon(dc, bell, static_cast<int>(std::size(bell)));
    }
    FillEllipse(dc, {6, 12, 10, 15}, RGB(150, 100, 0));
}

// Column widths: a list's header with a two-headed arrow under it.
void DrawColumns(HDC dc) {
    FillBox(dc, {0, 1, 16, 6}, RGB(96, 96, 96));
    const RECT cells[] = {{1, 2, 5, 5}, {6, 2, 10, 5}, {11, 2, 15, 5}};
    for (const RECT& cell : cells) FillBox(dc, cell, RGB(212, 208, 200));
    Line(dc, 2, 11, 14, 11, RGB(0, 0, 160));
    for (int d = 1; d <= 3; ++d) {
        Line(dc, 1 + d, 11 - d, 1 + d, 12 + d, RGB(0, 0, 160));
        Line(dc, 14 - d, 11 - d, 14 - d, 12 + d, RGB(0, 0, 160));
    }
}

void DrawPicture(HDC dc, int picture) {
    switch (picture) {
        case kWeatherPicture: DrawWeather(dc); break;
        case kCodesPicture: DrawCodes(dc); break;
        case kClockPicture: DrawClock(dc); break;
        case kNotifyPicture: DrawBell(dc); break;
        case kColumnsPicture: DrawColumns(dc); break;
        default: break;
    }
}

struct ToolButton {
    int command;
    int picture;
    const char* hint;
};

const ToolButton kButtons[] = {
    {TMainToolBar::kMetarBtn, kWeatherPicture, "Request METAR/TAF reports by ICAO code"},
    {TMainToolBar::kIcaoBtn, kCodesPicture, "ICAO codes"},
    {TMainToolBar::kClockBtn, kClockPicture, "World Clock"},
    {TMainToolBar::kNotifyBtn, kNotifyPicture, "Set notification options"},
    {TMainToolBar::kOptColBtn, kColumnsPicture, "Optimize column widths"},
};

}  // namespace

bool TMainToolBar::Create(HWND parent, Commands commands) {
    commands_ = std::move(commands);
    if (!bar_.Create(parent, kToolBar1Id, 0, 0, 200, kHeight)) return false;
    // Without pictures the buttons still work, and show their hints.
    if (images_.Create(16, 16, kPictureCount)) images_.AddDrawnStrip(kPictureCount, &DrawPicture, kMask);
    bar_.SetImages(images_.Handle());
    for (const ToolButton& button : kButtons) {
        if (button.command == kOptColBtn) bar_.AddSeparator();
        bar_.AddButton(button.command, button.picture);
        bar_.SetButtonHint(button.command, button.hint);
    }
    bar_.onClick = [this](int command) { Run(command); };
    // One Tab stop, its buttons walked by the arrows: the column widths have
    // no menu item, so this is their only way by keys.
    bar_.EnableKeyboard();
    ApplyStates();
    return true;
}

void TMainToolBar::Run(int command) {
    // A press that reached us while the button is off does nothing.
    if (!bar_.ButtonEnabled(command) || !bar_.ButtonVisible(command)) return;
    const std::function<void()>* action = nullptr;
    switch (command) {
        case kMetarBtn: action = &commands_.metar; break;
        case kIcaoBtn: action = &commands_.icaoCodes; break;
        case kClockBtn: action = &commands_.worldClock; break;
        case kNotifyBtn: action = &notify_; break;
        case kOptColBtn: action = &commands_.optimizeColumns; break;
        default: break;
    }
    if (action && *action) (*action)();
}

void TMainToolBar::SetNotifyHandler(std::function<void()> handler) {
    notify_ = std::move(handler);
    ApplyStates();
}

void TMainToolBar::SetDataProcessing(bool processing) {
    processing_ = processing;
    ApplyStates();
}

void TMainToolBar::SetNetworkIdle(bool idle) {
    idle_ = idle;
    ApplyStates();
}

void TMainToolBar::ApplyStates() {
    if (!bar_.Handle()) return;
    for (const ToolButton& button : kButtons) bar_.SetButtonEnabled(button.command, !processing_);
    if (!idle_) bar_.SetButtonEnabled(kMetarBtn, false);
    bar_.SetButtonVisible(kNotifyBtn, static_cast<bool>(notify_));
}

}  // namespace orvalink
