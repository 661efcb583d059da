// The "toggle" gauge: 105 x 75, two lamps; a click opens or closes the
// list's panel window, and its callback carries out the exchange with the
// program.
#include <array>

#include "gauge/win32/GaugeElements.h"
#include "gauge/win32/GaugeParts.h"
#include "gauge/win32/GaugeRoutines.h"

namespace orvalink::gauge {

namespace {

// Resource ids of the background and of each lamp's two-image strip.
constexpr int kBackgroundBitmap = 4608;
constexpr int kRangeLampBitmaps = 4864;
constexpr int kSelectionLampBitmaps = 5120;

// The module's state becomes the lamp's image index; with two images, 0 and 1 select them. It is
// 0.0 if the getter throws.
template <int (TGaugeModule::*State)() const>
double GAUGE_API LampCallback(abi::IconElement*) {
    double result = 0.0;
    GuardEntry("toggle lamp", [&] { result = (Module().*State)(); });
    return result;
}

// Only the service id reaches the module; the header pointer and the last argument are ignored.
void GAUGE_API ToggleGaugeCallback(abi::GaugeHeader*, std::int32_t serviceId, std::uint32_t) {
    GuardEntry("toggle callback", [serviceId] { Module().ToggleGaugeCallback(serviceId); });
}

// Returns FALSE like the list gauge's buttons.
BOOL GAUGE_API ToggleListWindow(abi::PixPoint*, std::uint32_t) {
    GuardEntry("toggle mouse", [] { Module().ToggleListWindow(); });
    return FALSE;
}

struct TToggleElements {
    abi::IconElement rangeLamp = MakeIcon(kRangeLampBitmaps, 0, 0, 2, &LampCallback<&TGaugeModule::RangeLampState>);
    abi::IconElement selectionLamp =
        MakeIcon(kSelectionLampBitmaps, 0, 32, 2, &LampCallback<&TGaugeModule::SelectionLampState>);
    // The two lamps, 32 pixels apart vertically, and a null terminator.
    std::array<abi::ElementHeader*, 3> children{&rangeLamp.header, &selectionLamp.header, nullptr};
    abi::StaticImageElement background = MakeStaticImage(kBackgroundBitmap, children.data());
    std::array<abi::ElementHeader*, 2> list{&background.header, nullptr};
};

// One child rectangle covers the whole 105 x 75 gauge, so a click anywhere on it toggles the list
// window.
std::array<abi::MouseRect, 4> toggleMouse = {
    MakeMouseRect(abi::kRectParent),
    MakeMouseRect(abi::kRectChild, {0, 0, 105, 75}, abi::kCursorHand, &ToggleListWindow),
    MakeMouseRect(abi::kRectEndParent),
    MakeMouseRect(abi::kRectEnd),
};

// As in the list gauge, the elements exist before the header points at them, and the constructor
// links them.
struct TToggleGauge {
    TToggleElements elements;
    abi::GaugeHeader header = TGaugeRoutines<&ToggleGaugeHeader>::MakeHeader(
        "toggle", elements.list.data(), toggleMouse.data(), &ToggleGaugeCallback, 105);
    TToggleGauge() { LinkElements(header); }
};

}  // namespace

abi::GaugeHeader& ToggleGaugeHeader() {
    static TToggleGauge gauge;
    return gauge.header;
}

}  // namespace orvalink::gauge
