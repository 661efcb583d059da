// The printer of the weather printout on the real Windows print path: the
// print dialog chooses the printer and gives its device context, and the
// lines go out through StartDoc, StartPage and TextOut.
#pragma once

#include <windows.h>
// The printer interface has a TextOut of its own.
#undef TextOut

#include <memory>
#include <string>

#include "weather/WeatherPrint.h"

namespace orvalink {

class TWinPrinter : public IPrinterDevice {
public:
    // Shows the print dialog; nullptr when the user cancelled or no printer
    // could be opened.
    static std::unique_ptr<TWinPrinter> Choose(HWND owner);
    ~TWinPrinter() override;
    TWinPrinter(const TWinPrinter&) = delete;
    TWinPrinter& operator=(const TWinPrinter&) = delete;

    bool BeginDoc() override;
    void SetFont(const std::string& name, int points, bool bold) override;
    int LineHeight() const override;
    int PageHeight() const override;
    int PageWidth() const override;
    int TextWidth(const std::string& text) const override;
    void TextOut(int y, const std::string& text) override;
    void NewPage() override;
    void EndDoc() override;

private:
    explicit TWinPrinter(HDC dc) : dc_(dc) {}
    HDC dc_;
    HFONT font_ = nullptr;
    bool inDoc_ = false;
    bool pageOpen_ = false;
};

}  // namespace orvalink
