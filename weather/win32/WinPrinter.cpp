/*
 * Prints through the Windows GDI print path. Choose shows the print dialog and keeps only the
 * device context that the dialog returns. BeginDoc opens the document and its first page, NewPage
 * moves to the next page, and EndDoc closes the document, with inDoc_ and pageOpen_ keeping the
 * StartDoc/StartPage and EndPage/EndDoc calls paired. The destructor closes a document that is
 * still open and releases the font and the DC.
 */
#include "weather/win32/WinPrinter.h"

#include <commdlg.h>

namespace orvalink {

std::unique_ptr<TWinPrinter> TWinPrinter::Choose(HWND owner) {
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    // The dialog hides the page-range and selection choices, and the driver handles copies and
    // collation itself.
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    if (!PrintDlgA(&dialog) || !dialog.hDC) return nullptr;
    // Only the DC is used, so the dialog's DEVMODE and DEVNAMES memory is freed right away.
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
    return std::unique_ptr<TWinPrinter>(new TWinPrinter(dialog.hDC));
}

TWinPrinter::~TWinPrinter() {
    if (inDoc_) EndDoc();
    if (font_) DeleteObject(font_);
    DeleteDC(dc_);
}

bool TWinPrinter::BeginDoc() {
    DOCINFOA info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = "Weather Information";
    if (StartDocA(dc_, &info) <= 0) return false;
    // inDoc_ is set before the page opens, so EndDoc and the destructor still close the document
    // when StartPage fails.
    inDoc_ = true;
    pageOpen_ = StartPage(dc_) > 0;
    return pageOpen_;
}

void TWinPrinter::SetFont(const std::string& name, int points, bool bold) {
    // A negative height asks for character height. For example, 10 points on a 600 dpi printer
    // gives MulDiv(10, 600, 72) = 83, so the height is -83.
    const int height = -MulDiv(points, GetDeviceCaps(dc_, LOGPIXELSY), 72);
    HFONT font = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                             name.c_str());
    if (!font) return;
    // The old font is deleted only after the new one is selected, so the DC never holds a deleted
    // font; when CreateFontA fails, the current font stays.
    SelectObject(dc_, font);
    if (font_) DeleteObject(font_);
    font_ = font;
}

int TWinPrinter::LineHeight() const {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    // The line pitch is the font's height plus its recommended spacing between lines, in device
    // pixels.
    return metrics.tmHeight + metrics.tmExternalLeading;
}

int TWinPrinter::PageHeight() const { return GetDeviceCaps(dc_, VERTRES); }

int TWinPrinter::PageWidth() const { return GetDeviceCaps(dc_, HORZRES); }

int TWinPrinter::TextWidth(const std::string& text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void TWinPrinter::TextOut(int y, const std::string& text) {
    // Text starts at x = 0, the left edge of the printable area; y is in the same device pixels as
    // PageHeight.
    TextOutA(dc_, 0, y, text.c_str(), static_cast<int>(text.size()));
}

void TWinPrinter::NewPage() {
    if (pageOpen_) EndPage(dc_);
    pageOpen_ = StartPage(dc_) > 0;
}

void TWinPrinter::EndDoc() {
    // A second call, or a call before BeginDoc, does nothing.
    if (!inDoc_) return;
    if (pageOpen_) EndPage(dc_);
    pageOpen_ = false;
    ::EndDoc(dc_);
    inDoc_ = false;
}

}  // namespace orvalink
