// The simulator's panel interface as a gauge module sees it: the gauge
// header, the element and mouse-rectangle structures, the panel-service
// table, the import table and the module linkage. Our own declarations of
// the published layouts (4-byte packing, __stdcall routines); the asserts
// below pin every size and offset, so a change that would break loading in
// the simulator fails the build instead.
//
// The builds differ in the header and module version numbers they write.
// The header version tells the panel system how much of a gauge header it
// may read and write: the FS2000 panel system (700) knows the fields up to
// and including the usage text, the FS2002/FS2004 one (800) also the size
// and user area after them. Both builds declare the whole record of the
// later SDK (a panel system never touches what lies past its own version's
// part, so the longer record is safe with the older simulator, while a
// shorter one would let a simulator that knows more write past it); the
// same holds for the element records, whose later fields come after the
// ones every version shares.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#define GAUGE_API __stdcall

namespace orvalink::gauge::abi {

// Header and module versions of the two panel interfaces.
inline constexpr std::uint32_t kHeaderVersion700 = 700;  // FS2000
inline constexpr std::uint32_t kHeaderVersion800 = 800;  // FS2002 and FS2004
inline constexpr std::uint32_t kModuleVersion700 = 0;
inline constexpr std::uint32_t kModuleVersion800 = 0x0800;
// What the panel system of each header version reads and writes of a header.
inline constexpr std::size_t kGaugeHeaderPart700 = 100;
inline constexpr std::size_t kGaugeHeaderPart800 = 196;

#if defined(ORVALINK_GAUGE_FS2000)
inline constexpr std::uint32_t kModuleVersion = kModuleVersion700;
inline constexpr std::uint32_t kGaugeHeaderVersion = kHeaderVersion700;
#else
inline constexpr std::uint32_t kModuleVersion = kModuleVersion800;
inline constexpr std::uint32_t kGaugeHeaderVersion = kHeaderVersion800;
#endif

inline constexpr std::uint32_t kModuleId = 0x13;
inline constexpr std::uint32_t kPanelServicesImportId = 0x0F;

// Gauge callback service ids.
enum ServiceId : std::int32_t {
    kPreQuery = 0, kPostQuery, kPreInstall, kPostInstall, kPreInitialize, kPostInitialize,
    kPreUpdate, kPostUpdate, kPreGenerate, kPostGenerate, kPreDraw, kPostDraw, kPreKill, kPostKill,
};

enum ElementType : std::uint32_t { kStaticImage = 0, kNeedle, kString, kSlider, kIcon, kMovingImage, kSprite };
enum MouseRectType : std::uint32_t { kRectEnd = 0, kRectParent, kRectChild, kRectEndParent, kRectUser };
enum Cursor : std::int32_t { kCursorNone = -1, kCursorNormal = 0, kCursorUp, kCursorDown, kCursorLeft, kCursorRight, kCursorHand };
inline constexpr std::uint32_t kMouseLeftSingle = 0x20000000;

#pragma pack(push, 4)

struct PixPoint {
    std::int32_t x, y;
};
struct PixBox {
    std::int32_t x, y, width, height;
};

// A simulator variable by token, with its value as the simulator keeps it.
union UniversalValue {
    double n;
    std::int32_t b;
    void* p;
    std::uint32_t d;
};
struct ModuleVar {
    std::uint32_t id;
    void* varPtr;
    std::uint32_t varType;
    UniversalValue value;
    UniversalValue old;
};

struct GaugeHeader;
struct ElementHeader;
struct MouseRect;

using QueryRoutine = void(GAUGE_API*)();
using InstallRoutine = void(GAUGE_API*)(void* resourceFile);
using InitializeRoutine = void(GAUGE_API*)();
using UpdateRoutine = void(GAUGE_API*)();
using GenerateRoutine = void(GAUGE_API*)(std::uint32_t phase);
using DrawRoutine = void(GAUGE_API*)();
using KillRoutine = void(GAUGE_API*)();
using GaugeCallback = void(GAUGE_API*)(GaugeHeader* gauge, std::int32_t serviceId, std::uint32_t extraData);
using MouseFunction = BOOL(GAUGE_API*)(PixPoint* args, std::uint32_t mouseFlags);

struct GaugeHeader {
    std::uint32_t version;
    const char* name;
    ElementHeader** elements;
    QueryRoutine query;
    InstallRoutine install;
    InitializeRoutine initialize;
    UpdateRoutine update;
    GenerateRoutine generate;
    DrawRoutine draw;
    KillRoutine kill;
    void* reserved1;
    std::uint32_t sizeXmm;
    std::uint32_t sizeYmm;
    float xAdjust;
    float yAdjust;
    void* reserved2;
    void* reserved3;
    PixPoint position;
    void* reserved4;
    MouseRect* mouseRects;
    GaugeCallback callback;
    std::uint32_t userData;
    char* parameters;
    char* usage;
    // Version 800 on.
    std::int32_t reserved5;
    void* reserved6;
    PixPoint size;
    double userArea[10];
    // Later versions (900 on).
    std::uint32_t flags;
    void* reserved7;
};

// The fields every element begins with.
struct ElementHeader {
    ElementType type;
    std::int32_t resourceId;
    PixPoint position;
    PixPoint previousPosition;
    PixPoint offset;
    GaugeHeader* gauge;
    ElementHeader* previous;
    ElementHeader** next;  // null-terminated list of the elements drawn on this one
    void* failures;
    std::uint32_t imageFlags;
    std::uint32_t aircraftSpecial;
    std::uint32_t reserved;
};

struct ImageSet {
    void* final;
    void* source;
    void* reserved1;
    void* reserved2;
};

struct StaticImageElement {
    ElementHeader header;
    ImageSet image;
    void* saveBuffer;
    HDC dc;
    HBITMAP bitmap;
    HBITMAP reserved1;
    void* reserved2;
};

struct StringElement;
using StringCallback = double(GAUGE_API*)(StringElement* element);

struct StringElement {
    ElementHeader header;
    ModuleVar sourceVar[3];
    double saveVar[3];
    void* sourceVarCallback[3];
    void* sourceFunction;
    char* string;  // the simulator's text buffer, max length + 1 bytes
    char* stringOld;
    PixPoint size;
    void* stringData;
    void* saveBuffer;
    COLORREF foreground;
    COLORREF background;
    COLORREF highlight;
    HDC dc;
    HFONT font;
    HFONT reserved1;
    HBITMAP bitmap;
    HBITMAP reserved2;
    HBRUSH brush;
    HBRUSH reserved3;
    char fontName[32];
    std::int32_t fontWeight;
    std::uint8_t fontCharset;
    std::uint32_t drawTextFlags;
    std::uint16_t maxLength;
    std::uint16_t charWidth;
    std::int16_t selectionStart;
    std::int16_t selectionEnd;
    void* sequence;
    std::int32_t saveGlobalSequence;
    std::int32_t charHeight;
    StringCallback update;
    BOOL useUserColour;
    COLORREF userColour;
};

struct IconElement;
using IconCallback = double(GAUGE_API*)(IconElement* element);

struct IconElement {
    ElementHeader header;
    ModuleVar sourceVar;
    void* sourceVarCallback;
    std::int32_t switchType;
    std::int32_t switchCount;
    double scale;
    std::int32_t offset;
    std::int32_t iconCount;  // consecutive bitmaps from the header's resource id
    std::int32_t currentIcon;
    std::int32_t targetIcon;
    ImageSet* icons;
    void* saveBuffer;
    IconCallback update;
    std::int32_t reserved1;
};

struct MouseRect {
    MouseRectType type;
    PixBox box;
    Cursor cursor;
    std::int32_t helpId;
    std::uint32_t mouseFlags;
    std::uint32_t eventId;
    MouseFunction function;
    void* apiData;
};

// What a mouse function's first argument really points to.
struct MouseCallbackArgs {
    PixPoint relative;
    void* userData;
    MouseRect* mouse;
    PixPoint screen;
    void* reserved;
};

using ModuleRoutine = void(GAUGE_API*)();

// The panel-service table the simulator hands the module through the
// import table; slots the module never calls keep their place as reserved.
struct PanelServices {
    std::uint32_t moduleId;
    ModuleRoutine moduleInit;
    ModuleRoutine moduleDeinit;
    std::uint32_t moduleFlags;
    std::uint32_t modulePriority;
    std::uint32_t moduleVersion;
    void* reserved1[5];
    BOOL(GAUGE_API* isPanelWindowVisible)(std::uint32_t ident);
    void* reserved2[12];
    void(GAUGE_API* elementListQuery)(ElementHeader* element);
    void(GAUGE_API* elementListInstall)(ElementHeader* element, void* resourceFile);
    void(GAUGE_API* elementListInitialize)(ElementHeader* element);
    void(GAUGE_API* elementListUpdate)(ElementHeader* element);
    void(GAUGE_API* elementListGenerate)(ElementHeader* element, std::uint32_t phase);
    void(GAUGE_API* elementListPlot)(ElementHeader* element);
    void(GAUGE_API* elementListErase)(ElementHeader* element);
    void(GAUGE_API* elementListKill)(ElementHeader* element);
    void(GAUGE_API* mouseListInstall)(MouseRect* rect, GaugeHeader* gauge, PixPoint* size);
    void(GAUGE_API* mouseListRegister)(MouseRect* rect, GaugeHeader* gauge);
    void(GAUGE_API* mouseListUnregister)(MouseRect* rect, GaugeHeader* gauge);
    BOOL(GAUGE_API* panelWindowToggle)(std::uint32_t ident);
    std::uint32_t(GAUGE_API* triggerKeyEvent)(std::uint32_t eventId, std::uint32_t value);
    void(GAUGE_API* registerVarByName)(void* var, std::uint32_t type, char* name);
    void(GAUGE_API* initializeVar)(ModuleVar* var);
    void(GAUGE_API* initializeVarByName)(ModuleVar* var, char* name);
    void(GAUGE_API* lookupVar)(ModuleVar* var);
    void(GAUGE_API* unregisterVarByName)(char* name);
    void(GAUGE_API* unregisterAllNamedVars)();
    void* reserved3[2];
    BOOL(GAUGE_API* panelWindowCloseIdent)(std::uint32_t ident);
    BOOL(GAUGE_API* panelWindowOpenIdent)(std::uint32_t ident);
};

struct ImportEntry {
    std::uint32_t id;
    PanelServices* services;
};
struct ImportTableLayout {
    ImportEntry panels;
    ImportEntry end;
};

// The module's export: linkage, then the gauge headers, null-terminated.
struct ModuleLinkage {
    std::uint32_t moduleId;
    ModuleRoutine moduleInit;
    ModuleRoutine moduleDeinit;
    std::uint32_t flags;
    std::uint32_t priority;
    std::uint32_t version;
    GaugeHeader* gauges[3];  // "list", "toggle", end
};

#pragma pack(pop)

static_assert(sizeof(PixPoint) == 8 && sizeof(PixBox) == 16);
static_assert(sizeof(ModuleVar) == 28 && offsetof(ModuleVar, value) == 12 && offsetof(ModuleVar, old) == 20);

static_assert(offsetof(GaugeHeader, name) == 4 && offsetof(GaugeHeader, elements) == 8);
static_assert(offsetof(GaugeHeader, query) == 12 && offsetof(GaugeHeader, kill) == 36);
static_assert(offsetof(GaugeHeader, sizeXmm) == 44 && offsetof(GaugeHeader, xAdjust) == 52);
static_assert(offsetof(GaugeHeader, position) == 68 && offsetof(GaugeHeader, mouseRects) == 80);
static_assert(offsetof(GaugeHeader, callback) == 84 && offsetof(GaugeHeader, userData) == 88);
static_assert(offsetof(GaugeHeader, usage) == 96 && offsetof(GaugeHeader, size) == 108);
static_assert(offsetof(GaugeHeader, userArea) == 116 && offsetof(GaugeHeader, flags) == 196);
static_assert(offsetof(GaugeHeader, usage) + sizeof(char*) == kGaugeHeaderPart700);
static_assert(offsetof(GaugeHeader, userArea) + sizeof(double[10]) == kGaugeHeaderPart800);
static_assert(sizeof(GaugeHeader) == 204);

static_assert(sizeof(ElementHeader) == 60 && offsetof(ElementHeader, position) == 8);
static_assert(offsetof(ElementHeader, gauge) == 32 && offsetof(ElementHeader, next) == 40);
static_assert(offsetof(ElementHeader, imageFlags) == 48);
static_assert(sizeof(StaticImageElement) == 96);

static_assert(offsetof(StringElement, sourceVar) == 60 && offsetof(StringElement, saveVar) == 144);
static_assert(offsetof(StringElement, string) == 184 && offsetof(StringElement, size) == 192);
static_assert(offsetof(StringElement, foreground) == 208 && offsetof(StringElement, highlight) == 216);
static_assert(offsetof(StringElement, dc) == 220 && offsetof(StringElement, fontName) == 248);
static_assert(offsetof(StringElement, fontWeight) == 280 && offsetof(StringElement, drawTextFlags) == 288);
static_assert(offsetof(StringElement, maxLength) == 292 && offsetof(StringElement, sequence) == 300);
static_assert(offsetof(StringElement, charHeight) == 308 && offsetof(StringElement, update) == 312);
static_assert(offsetof(StringElement, userColour) == 320 && sizeof(StringElement) == 324);

static_assert(offsetof(IconElement, sourceVar) == 60 && offsetof(IconElement, switchType) == 92);
static_assert(offsetof(IconElement, scale) == 100 && offsetof(IconElement, iconCount) == 112);
static_assert(offsetof(IconElement, update) == 132 && sizeof(IconElement) == 140);

static_assert(sizeof(MouseRect) == 44 && offsetof(MouseRect, cursor) == 20);
static_assert(offsetof(MouseRect, mouseFlags) == 28 && offsetof(MouseRect, function) == 36);
static_assert(sizeof(MouseCallbackArgs) == 28 && offsetof(MouseCallbackArgs, mouse) == 12);

static_assert(offsetof(PanelServices, moduleVersion) == 20 && offsetof(PanelServices, isPanelWindowVisible) == 44);
static_assert(offsetof(PanelServices, elementListQuery) == 96 && offsetof(PanelServices, elementListPlot) == 116);
static_assert(offsetof(PanelServices, elementListKill) == 124 && offsetof(PanelServices, panelWindowToggle) == 140);
static_assert(offsetof(PanelServices, triggerKeyEvent) == 144 && offsetof(PanelServices, initializeVar) == 152);
static_assert(offsetof(PanelServices, lookupVar) == 160 && offsetof(PanelServices, panelWindowOpenIdent) == 184);
static_assert(sizeof(ImportTableLayout) == 16);
static_assert(offsetof(ModuleLinkage, version) == 20 && offsetof(ModuleLinkage, gauges) == 24);

}  // namespace orvalink::gauge::abi
