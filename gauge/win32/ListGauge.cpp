// The "list" gauge: 400 x 500, the station list or the selection's ATIS,
// with its buttons.
#include <array>
#include <utility>

#include "gauge/win32/GaugeElements.h"
#include "gauge/win32/GaugeParts.h"
#include "gauge/win32/GaugeRoutines.h"

namespace orvalink::gauge {

namespace {

// Resource ids of the background bitmap and of the three-image strip the status icons share.
constexpr int kBackgroundBitmap = 4096;
constexpr int kIconBitmaps = 4352;

// One callback per getter: the template argument picks the module's text member. If the body
// throws, GuardEntry keeps the error from the simulator and the callback returns 0.0.
template <std::string (TGaugeModule::*Text)() const>
double GAUGE_API TextCallback(abi::StringElement* element) {
    double result = 0.0;
    GuardEntry("list text", [&] { result = PutElementText(element, (Module().*Text)()); });
    return result;
}

// Row is 1-based; the row's colour is written into the element on every call, before its text.
template <int Row>
double GAUGE_API RowCallback(abi::StringElement* element) {
    double result = 0.0;
    GuardEntry("list row", [&] {
        element->foreground = Module().ListRowColour(Row);
        result = PutElementText(element, Module().ListRowString(Row));
    });
    return result;
}

// The icon shown is the module's integer index returned as a double, or 0.0 when the getter
// throws.
template <int (TGaugeModule::*Index)() const>
double GAUGE_API IconCallback(abi::IconElement*) {
    double result = 0.0;
    GuardEntry("list icon", [&] { result = (Module().*Index)(); });
    return result;
}

// Each button runs its module handler inside the guard and returns FALSE.
template <void (TGaugeModule::*Handler)()>
BOOL GAUGE_API MouseHandler(abi::PixPoint*, std::uint32_t) {
    GuardEntry("list mouse", [] { (Module().*Handler)(); });
    return FALSE;
}

// Must equal kRowsPerPage plus the six fixed strings (title, subtitle, selected title and name,
// page number, status), so the constructor leaves the last slot of children null.
constexpr int kTextElements = 20;

// Rows are 20 pixels apart from y 75: index 0 becomes row 1 at y 75, index 1 row 2 at y 95.
template <std::size_t... Rows>
std::array<abi::StringElement, kRowsPerPage> MakeRows(std::index_sequence<Rows...>) {
    return {MakeString(25, 75 + 20 * static_cast<int>(Rows), 350, 20, 0xFFFFFF, 40,
                       &RowCallback<static_cast<int>(Rows) + 1>)...};
}

struct TListElements {
    abi::StringElement title = MakeString(25, 25, 350, 20, 0x00FFFF, 40, &TextCallback<&TGaugeModule::TitleLineString>);
    abi::StringElement subtitle =
        MakeString(25, 45, 350, 20, 0x00FFFF, 40, &TextCallback<&TGaugeModule::SubtitleLineString>);
    std::array<abi::StringElement, kRowsPerPage> rows = MakeRows(std::make_index_sequence<kRowsPerPage>{});
    abi::StringElement selectedTitle =
        MakeString(25, 364, 350, 20, 0xFFFF00, 40, &TextCallback<&TGaugeModule::SelectedTitleString>);
    abi::StringElement selectedName =
        MakeString(25, 382, 350, 20, 0xFFFF00, 40, &TextCallback<&TGaugeModule::SelectedNameString>);
    abi::StringElement pageNumber =
        MakeString(25, 400, 350, 20, 0x00FFFF, 40, &TextCallback<&TGaugeModule::PageNumberString>);
    abi::StringElement status = MakeString(120, 400, 245, 20, 0x0080FF, 28, &TextCallback<&TGaugeModule::StatusString>);
    abi::IconElement network = MakeIcon(kIconBitmaps, 215, 455, 3, &IconCallback<&TGaugeModule::NetworkIconIndex>);
    abi::IconElement tuneMode = MakeIcon(kIconBitmaps, 310, 455, 3, &IconCallback<&TGaugeModule::TuneModeIconIndex>);
    abi::IconElement autoLoad = MakeIcon(kIconBitmaps, 130, 455, 3, &IconCallback<&TGaugeModule::AutoLoadIconIndex>);
    // Twenty text elements, three icons and a null terminator.
    std::array<abi::ElementHeader*, kTextElements + 3 + 1> children{};
    abi::StaticImageElement background = MakeStaticImage(kBackgroundBitmap, children.data());
    std::array<abi::ElementHeader*, 2> list{&background.header, nullptr};

    // Fills children in drawing order; the members are built before this body runs, so their
    // addresses are final.
    TListElements() {
        std::size_t i = 0;
        for (abi::StringElement* e : {&title, &subtitle}) children[i++] = &e->header;
        for (abi::StringElement& e : rows) children[i++] = &e.header;
        for (abi::StringElement* e : {&selectedTitle, &selectedName, &pageNumber, &status}) children[i++] = &e->header;
        for (abi::IconElement* e : {&network, &tuneMode, &autoLoad}) children[i++] = &e->header;
    }
};

using abi::kCursorDown;
using abi::kCursorHand;
using abi::kCursorUp;

// A clickable child rectangle whose box is x, y, w, h as given.
abi::MouseRect Child(int x, int y, int w, int h, abi::Cursor cursor, abi::MouseFunction f) {
    return MakeMouseRect(abi::kRectChild, {x, y, w, h}, cursor, f);
}

// One parent rectangle, thirteen buttons, then the end-of-parent and end markers: 1 + 13 + 2 = 16
// entries. The down and up rectangles of the network, tune-mode and auto-load buttons share their
// icons' x positions.
std::array<abi::MouseRect, 16> listMouse = {
    MakeMouseRect(abi::kRectParent),
    Child(10, 455, 50, 20, kCursorDown, &MouseHandler<&TGaugeModule::PreviousPage>),
    Child(68, 455, 50, 20, kCursorUp, &MouseHandler<&TGaugeModule::NextPage>),
    Child(40, 430, 50, 20, kCursorDown, &MouseHandler<&TGaugeModule::SelectPreviousRow>),
    Child(40, 475, 50, 20, kCursorUp, &MouseHandler<&TGaugeModule::SelectNextRow>),
    Child(203, 430, 70, 22, kCursorHand, &MouseHandler<&TGaugeModule::RequestData>),
    Child(308, 430, 70, 22, kCursorHand, &MouseHandler<&TGaugeModule::ConnectSelected>),
    Child(310, 455, 80, 20, kCursorDown, &MouseHandler<&TGaugeModule::PreviousTuneMode>),
    Child(310, 480, 80, 20, kCursorUp, &MouseHandler<&TGaugeModule::NextTuneMode>),
    Child(215, 455, 80, 20, kCursorDown, &MouseHandler<&TGaugeModule::PreviousNetwork>),
    Child(215, 480, 80, 20, kCursorUp, &MouseHandler<&TGaugeModule::NextNetwork>),
    Child(130, 455, 80, 20, kCursorDown, &MouseHandler<&TGaugeModule::PreviousAutoLoadMode>),
    Child(130, 480, 80, 20, kCursorUp, &MouseHandler<&TGaugeModule::NextAutoLoadMode>),
    Child(120, 430, 45, 20, kCursorHand, &MouseHandler<&TGaugeModule::ToggleAtisView>),
    MakeMouseRect(abi::kRectEndParent),
    MakeMouseRect(abi::kRectEnd),
};

// elements is declared before header, so the element list exists when MakeHeader takes its
// address; the constructor then links every element to header.
struct TListGauge {
    TListElements elements;
    abi::GaugeHeader header = TGaugeRoutines<&ListGaugeHeader>::MakeHeader("list", elements.list.data(),
                                                                           listMouse.data(), nullptr, 400);
    TListGauge() { LinkElements(header); }
};

}  // namespace

// Built on the first call; the routines of TGaugeRoutines<&ListGaugeHeader> call back here to find
// the element list.
abi::GaugeHeader& ListGaugeHeader() {
    static TListGauge gauge;
    return gauge.header;
}

}  // namespace orvalink::gauge
