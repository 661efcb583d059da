/*
 * Builds the records the gauges declare, each value-initialised so that every field not set here
 * stays zero, and links a gauge's elements back to its header. MakeStaticImage hangs a
 * null-terminated child array off a background. LinkElements walks the header's list and,
 * recursively, each element's next list, pointing every element's gauge field at the header.
 * PutElementText is the common tail of the string callbacks: it fills the element's buffer and
 * gives the value they return.
 */
#include "gauge/win32/GaugeElements.h"

#include "gauge/win32/GaugeParts.h"

#include <algorithm>
#include <cstring>

namespace orvalink::gauge {

namespace {
abi::ElementHeader MakeHeader(abi::ElementType type, int resourceId, int x, int y) {
    abi::ElementHeader h{};
    h.type = type;
    h.resourceId = resourceId;
    h.position = {x, y};
    return h;
}
}  // namespace

abi::StaticImageElement MakeStaticImage(int resourceId, abi::ElementHeader** children) {
    abi::StaticImageElement e{};
    e.header = MakeHeader(abi::kStaticImage, resourceId, 0, 0);
    e.header.next = children;
    return e;
}

abi::StringElement MakeString(int x, int y, int width, int height, COLORREF colour, int maxLength,
                              abi::StringCallback callback) {
    abi::StringElement e{};
    // String elements have resource id -1 and are placed by x, y.
    e.header = MakeHeader(abi::kString, -1, x, y);
    e.size = {width, height};
    e.foreground = colour;
    e.background = kTextBackground;
    e.highlight = kTextHighlight;
    std::strcpy(e.fontName, "Courier New");
    e.fontWeight = 400;
    // The cast keeps only the low 16 bits; the gauges pass 40 and 28.
    e.maxLength = static_cast<std::uint16_t>(maxLength);
    e.update = callback;
    return e;
}

abi::IconElement MakeIcon(int resourceId, int x, int y, int iconCount, abi::IconCallback callback) {
    abi::IconElement e{};
    e.header = MakeHeader(abi::kIcon, resourceId, x, y);
    e.scale = 1.0;
    e.iconCount = iconCount;
    e.update = callback;
    return e;
}

abi::MouseRect MakeMouseRect(abi::MouseRectType type, abi::PixBox box, abi::Cursor cursor,
                             abi::MouseFunction function) {
    abi::MouseRect r{};
    r.type = type;
    r.box = box;
    r.cursor = cursor;
    // A rectangle reacts to a single left click only when it has a function, so marker rectangles
    // get no flags.
    r.mouseFlags = function ? abi::kMouseLeftSingle : 0;
    r.function = function;
    return r;
}

namespace {
void LinkList(abi::ElementHeader** list, abi::GaugeHeader& header) {
    for (; list && *list; ++list) {
        (*list)->gauge = &header;
        LinkList((*list)->next, header);
    }
}
}  // namespace

void LinkElements(abi::GaugeHeader& header) { LinkList(header.elements, header); }

double PutElementText(abi::StringElement* element, const std::string& text) {
    if (element->string) {
        // At most maxLength bytes are copied and the terminator goes at index n, so the buffer
        // needs maxLength + 1 bytes; a 50-character text with maxLength 40 keeps its first 40. A
        // null buffer is left alone.
        const std::size_t n = std::min<std::size_t>(text.size(), element->maxLength);
        std::memcpy(element->string, text.data(), n);
        element->string[n] = '\0';
    }
#if defined(ORVALINK_GAUGE_FS2000)
    // The older simulator redraws a text only when its value changes.
    return element->sourceVar[0].value.n == 0.0 ? 1.0 : 0.0;
#else
    return 1.0;
#endif
}

}  // namespace orvalink::gauge
