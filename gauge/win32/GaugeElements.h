// Builders of the element and mouse-rectangle records the gauges declare,
// with every field the gauges do not use left at zero.
#pragma once

#include <cstdint>
#include <string>

#include "gauge/win32/GaugeAbi.h"

namespace orvalink::gauge {

inline constexpr COLORREF kTextBackground = 0x000000;
inline constexpr COLORREF kTextHighlight = 0x5C5C5C;

abi::StaticImageElement MakeStaticImage(int resourceId, abi::ElementHeader** children);
abi::StringElement MakeString(int x, int y, int width, int height, COLORREF colour, int maxLength,
                              abi::StringCallback callback);
abi::IconElement MakeIcon(int resourceId, int x, int y, int iconCount, abi::IconCallback callback);
abi::MouseRect MakeMouseRect(abi::MouseRectType type, abi::PixBox box = {}, abi::Cursor cursor = abi::kCursorNone,
                             abi::MouseFunction function = nullptr);

// Puts text into a string element's buffer, never past its maximum length,
// and returns what the text callbacks return in this build.
double PutElementText(abi::StringElement* element, const std::string& text);

}  // namespace orvalink::gauge
