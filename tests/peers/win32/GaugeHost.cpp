/*
 * Loads a gauge module as a DLL, hands it a table of panel services, and drives its gauges through
 * install, per-frame update and draw, clicks and kill, so that tests can inspect the recorded
 * service calls, texts and pixels. Load checks the module's exports and versions, writes the
 * host's service table into the module's import table, and makes this host the one the free
 * service functions report to through a file-level pointer. Install must run before Frame, Pixel
 * or SavePicture give results, because it sizes each gauge's 32-bit picture and gives each string
 * element its buffer. Each entry into the module runs under a TModuleCall, which loads the
 * configured x87 state, records any control word or flags the module left changed, and restores
 * the caller's state.
 */
#include "tests/peers/win32/GaugeHost.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "gauge/win32/FpuScope.h"

namespace peers {

namespace {

// The service functions get no host argument, so they reach the host through this pointer. Load
// sets it, and the destructor clears it only when it still names the host being destroyed.
TGaugeHost* current = nullptr;  // the host whose table the module holds

// Treats PanelServices as a row of pointer-sized slots, so each slot can be preset with its own
// trap.
constexpr std::size_t kSlots = sizeof(abi::PanelServices) / sizeof(void*);

// Each slot gets a distinct instantiation, so the message names the exact slot the module used;
// the offset is Slot times the pointer size, e.g. slot 5 with 4-byte pointers is offset 20. The
// process then exits with code 3.
template <std::size_t Slot>
void GAUGE_API Trap() {
    std::fprintf(stderr, "gauge host: the module called panel-service slot %u (offset %u), which the host does not provide\n",
                 static_cast<unsigned>(Slot), static_cast<unsigned>(Slot * sizeof(void*)));
    std::fflush(stderr);
    ExitProcess(3);
}

// Expands to one assignment per index in the pack, so every slot from 0 to kSlots-1 holds its own
// trap.
template <std::size_t... Slots>
void FillTraps(void** table, std::index_sequence<Slots...>) {
    ((table[Slots] = reinterpret_cast<void*>(&Trap<Slots>)), ...);
}

// Dropped silently while no host is loaded.
void Record(const std::string& call) {
    if (current) current->Record(call);
}

std::uint16_t FpuControlWord() {
    std::uint16_t word = 0;
    // fnstcw stores only the 16-bit control word and does not disturb the rest of the FPU state.
    __asm__ __volatile__("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

using orvalink::gauge::TX87Environment;

// The thread's whole x87 environment; storing it masks every exception, so
// it is loaded straight back.
TX87Environment FpuEnvironment() {
    TX87Environment env{};
    __asm__ __volatile__("fnstenv %0\n\tfldenv %0" : "+m"(env) : : "memory");
    return env;
}

void LoadFpuEnvironment(const TX87Environment& env) {
    __asm__ __volatile__("fldenv %0" : : "m"(env) : "memory");
}

// The six exception flag bits in the low end of the x87 status word.
constexpr std::uint16_t kFpuExceptionFlags = 0x003F;

void GAUGE_API ElementQuery(abi::ElementHeader*) { Record("element_list_query"); }
void GAUGE_API ElementInstall(abi::ElementHeader*, void*) { Record("element_list_install"); }
void GAUGE_API ElementInitialize(abi::ElementHeader*) { Record("element_list_initialize"); }
void GAUGE_API ElementUpdate(abi::ElementHeader*) { Record("element_list_update"); }
void GAUGE_API ElementGenerate(abi::ElementHeader*, std::uint32_t) { Record("element_list_generate"); }
void GAUGE_API ElementPlot(abi::ElementHeader*) { Record("element_list_plot"); }
void GAUGE_API ElementErase(abi::ElementHeader*) { Record("element_list_erase"); }
void GAUGE_API ElementKill(abi::ElementHeader*) { Record("element_list_kill"); }
void GAUGE_API MouseInstall(abi::MouseRect*, abi::GaugeHeader*, abi::PixPoint*) { Record("mouse_list_install"); }
void GAUGE_API MouseRegister(abi::MouseRect*, abi::GaugeHeader*) { Record("mouse_list_register"); }
void GAUGE_API MouseUnregister(abi::MouseRect*, abi::GaugeHeader*) { Record("mouse_list_unregister"); }

// Flips the panel each time; PanelOpen and PanelClose below flip only when the state differs, so
// repeating them changes nothing. All three report success.
BOOL GAUGE_API PanelToggle(std::uint32_t ident) {
    Record("panel_window_toggle " + std::to_string(ident));
    if (current) current->TogglePanel(ident);
    return TRUE;
}
BOOL GAUGE_API ServicePanelVisible(std::uint32_t ident) { return current && current->PanelVisible(ident); }
BOOL GAUGE_API PanelOpen(std::uint32_t ident) {
    Record("panel_window_open_ident " + std::to_string(ident));
    if (current && !current->PanelVisible(ident)) current->TogglePanel(ident);
    return TRUE;
}
BOOL GAUGE_API PanelClose(std::uint32_t ident) {
    Record("panel_window_close_ident " + std::to_string(ident));
    if (current && current->PanelVisible(ident)) current->TogglePanel(ident);
    return TRUE;
}
// Logs the id and value in hexadecimal and returns 0 in every case.
std::uint32_t GAUGE_API TriggerKey(std::uint32_t id, std::uint32_t value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "trigger_key_event 0x%X 0x%X", id, value);
    Record(buffer);
    return 0;
}
void GAUGE_API InitializeVar(abi::ModuleVar* var) {
    Record("initialize_var " + std::to_string(var->id));
    // Points varPtr at the variable itself.
    var->varPtr = var;
}
void GAUGE_API LookupVar(abi::ModuleVar* var) {
    // Notes the control word in force during the lookup, so a test can see what the module had set
    // by then.
    if (current) current->NoteLookupFpuWord(FpuControlWord());
    Record("lookup_var " + std::to_string(var->id));
    // The value is 0 when no host is loaded or the host has no token for this id.
    var->value.n = current ? current->Token(static_cast<int>(var->id)) : 0.0;
}

// Every element of a list and the lists hung on it, depth first.
template <class Visit>
void ForEachElement(abi::ElementHeader** list, Visit&& visit) {
    // A list is an array of element pointers ended by a null entry; each element's next is another
    // such list, visited right after that element.
    for (; list && *list; ++list) {
        visit(**list);
        ForEachElement((*list)->next, visit);
    }
}

}  // namespace

// One call of the simulator into the module: under the simulator's control
// word and pending flags when they are set, noting whether the module gave
// both back; the caller's own environment afterwards.
class TGaugeHost::TModuleCall {
public:
    // The caller's environment is captured first so the destructor can restore it whether or not
    // fpu_ is set.
    TModuleCall(TGaugeHost& host, const char* what) : host_(host), what_(what), caller_(FpuEnvironment()) {
        if (!host_.fpu_) return;
        TX87Environment env = caller_;
        // Keeps the upper half of the stored 32-bit field and replaces the low 16 bits with the
        // configured word.
        env.controlWord = (env.controlWord & 0xFFFF0000u) | host_.fpu_->controlWord;
        // Clears the six exception flags and sets exactly the configured pending ones, leaving the
        // other status bits as the caller had them.
        env.statusWord = (env.statusWord & ~std::uint32_t{kFpuExceptionFlags}) | host_.fpu_->pendingFlags;
        LoadFpuEnvironment(env);
    }
    ~TModuleCall() {
        const TX87Environment left = FpuEnvironment();
        const auto word = static_cast<std::uint16_t>(left.controlWord);
        const auto flags = static_cast<std::uint16_t>(left.statusWord & kFpuExceptionFlags);
        // Compared only when fpu_ is set; e.g. for an install call that leaves control 0x037F
        // where 0x027F was loaded, the entry "install control 0x037F flags 0x00" is added to
        // fpuLeaks_.
        if (host_.fpu_ && (word != host_.fpu_->controlWord || flags != host_.fpu_->pendingFlags)) {
            char buffer[80];
            std::snprintf(buffer, sizeof buffer, "%s control 0x%04X flags 0x%02X", what_, word, flags);
            host_.fpuLeaks_.push_back(buffer);
        }
        // Restored unconditionally, so a module that changes the FPU state cannot affect the host
        // code that follows.
        LoadFpuEnvironment(caller_);
    }
    TModuleCall(const TModuleCall&) = delete;
    TModuleCall& operator=(const TModuleCall&) = delete;

private:
    TGaugeHost& host_;
    const char* what_;
    TX87Environment caller_;
};

// The header fields the host reads all lie in the part every version has.
static_assert(offsetof(abi::GaugeHeader, callback) + sizeof(abi::GaugeCallback) <= abi::kGaugeHeaderPart700);
static_assert(offsetof(abi::GaugeHeader, mouseRects) + sizeof(void*) <= abi::kGaugeHeaderPart700);

struct TGaugeHost::TGauge {
    abi::GaugeHeader* header = nullptr;
    std::map<abi::StringElement*, std::vector<char>> buffers;
    // Filled by Frame; Draw reads it for version-700 modules to skip strings whose value did not
    // change.
    std::map<abi::StringElement*, bool> changed;  // the text's value changed this frame
    // Set after the first Draw; version-700 modules get static images painted only before it is
    // set.
    bool drawn = false;
    winui::Bitmap dib;
    HDC dc = nullptr;
    // The object the memory DC held before the DIB was selected, put back before the DC is
    // deleted.
    HGDIOBJ previous = nullptr;
    // Top-down 32-bit pixels, width times height of them, written by GDI into the DIB section.
    std::uint32_t* bits = nullptr;
    int width = 0, height = 0;
};

TGaugeHost::TGaugeHost() : services_(std::make_unique<abi::PanelServices>()) {
    // Every slot is preset with a trap before the provided services are stored over it, so any
    // slot left unassigned exits with a report instead of jumping through an uninitialised
    // pointer.
    FillTraps(reinterpret_cast<void**>(services_.get()), std::make_index_sequence<kSlots>{});
    abi::PanelServices& s = *services_;
    s.moduleId = 0x0F;
    s.moduleInit = s.moduleDeinit = nullptr;
    s.moduleFlags = s.modulePriority = 0;
    s.moduleVersion = abi::kModuleVersion;
    s.isPanelWindowVisible = &ServicePanelVisible;
    s.elementListQuery = &ElementQuery;
    s.elementListInstall = &ElementInstall;
    s.elementListInitialize = &ElementInitialize;
    s.elementListUpdate = &ElementUpdate;
    s.elementListGenerate = &ElementGenerate;
    s.elementListPlot = &ElementPlot;
    s.elementListErase = &ElementErase;
    s.elementListKill = &ElementKill;
    s.mouseListInstall = &MouseInstall;
    s.mouseListRegister = &MouseRegister;
    s.mouseListUnregister = &MouseUnregister;
    s.panelWindowToggle = &PanelToggle;
    s.triggerKeyEvent = &TriggerKey;
    s.initializeVar = &InitializeVar;
    s.lookupVar = &LookupVar;
    s.panelWindowCloseIdent = &PanelClose;
    s.panelWindowOpenIdent = &PanelOpen;
}

TGaugeHost::~TGaugeHost() {
    for (auto& g : gauges_) {
        if (g->dc) {
            // The original object is selected back in before the DC is deleted.
            SelectObject(g->dc, g->previous);
            DeleteDC(g->dc);
        }
    }
    // Gauges, with their bitmaps and text buffers, are destroyed before the module is unloaded.
    gauges_.clear();
    if (module_) FreeLibrary(module_);
    if (current == this) current = nullptr;
}

bool TGaugeHost::Load(const std::string& path) {
    module_ = LoadLibraryA(path.c_str());
    // The comma expression stores the message in error_ and returns false; every failure below
    // follows the same pattern.
    if (!module_) return error_ = "cannot load " + path, false;
    linkage_ = reinterpret_cast<abi::ModuleLinkage*>(GetProcAddress(module_, "Linkage"));
    imports_ = reinterpret_cast<abi::ImportTableLayout*>(GetProcAddress(module_, "ImportTable"));
    if (!linkage_ || !imports_) return error_ = "no Linkage or ImportTable export", false;
    if (linkage_->moduleId != abi::kModuleId) return error_ = "module id is not 0x13", false;
    if (imports_->panels.id != abi::kPanelServicesImportId) return error_ = "import table lacks id 0x0F", false;
    // The panel system the module was built for.
    if (linkage_->version == abi::kModuleVersion700) {
        headerVersion_ = abi::kHeaderVersion700;
    } else if (linkage_->version == abi::kModuleVersion800) {
        headerVersion_ = abi::kHeaderVersion800;
    } else {
        return error_ = "module version " + std::to_string(linkage_->version) + " is neither FS2000 nor FS2002/FS2004",
               false;
    }
    // The gauge array ends with a null entry; all headers are checked before anything is handed to
    // the module, so a mismatch leaves the import table untouched.
    for (abi::GaugeHeader* const* h = linkage_->gauges; *h; ++h)
        if ((*h)->version != headerVersion_)
            return error_ = "gauge header version " + std::to_string((*h)->version) + " in a module of version " +
                            std::to_string(linkage_->version),
                   false;
    services_->moduleVersion = linkage_->version;
    // From here on the module's service calls land in this host's table and are recorded against
    // this host.
    imports_->panels.services = services_.get();
    current = this;
    for (abi::GaugeHeader* const* h = linkage_->gauges; *h; ++h) {
        auto g = std::make_unique<TGauge>();
        g->header = *h;
        gauges_.push_back(std::move(g));
    }
    return true;
}

std::vector<std::string> TGaugeHost::GaugeNames() const {
    std::vector<std::string> names;
    // A gauge with no name is listed as an empty string, which Find will never match.
    for (const auto& g : gauges_) names.push_back(g->header->name ? g->header->name : "");
    return names;
}

TGaugeHost::TGauge* TGaugeHost::Find(const std::string& name) const {
    for (const auto& g : gauges_)
        if (g->header->name && name == g->header->name) return g.get();
    return nullptr;
}

void TGaugeHost::Callback(TGauge& g, std::int32_t service) {
    // Gauges without a callback are skipped; the third argument is always 0.
    if (g.header->callback) g.header->callback(g.header, service, 0);
}

HBITMAP TGaugeHost::BitmapOf(int resourceId) {
    auto it = bitmaps_.find(resourceId);
    if (it == bitmaps_.end()) {
        HBITMAP b = LoadBitmapA(module_, MAKEINTRESOURCEA(resourceId));
        // A failed load is cached as an empty bitmap as well, so each missing id is reported once
        // and not loaded again.
        if (!b) missingBitmaps_.push_back(std::to_string(resourceId));
        it = bitmaps_.emplace(resourceId, winui::Bitmap(b)).first;
    }
    return it->second.Get();
}

void TGaugeHost::Install() {
    // One TModuleCall covers every gauge, so a leak is reported once under "install" for the whole
    // pass.
    TModuleCall call(*this, "install");
    for (auto& gp : gauges_) {
        TGauge& g = *gp;
        Callback(g, abi::kPreInstall);
        // The picture is the size of the gauge's background bitmap.
        g.width = static_cast<int>(g.header->sizeXmm);
        // Without a usable background bitmap the picture is square, e.g. sizeXmm 120 gives 120 by
        // 120 pixels.
        g.height = g.width;
        if (g.header->elements && g.header->elements[0]) {
            BITMAP info{};
            if (HBITMAP b = BitmapOf(g.header->elements[0]->resourceId); b && GetObjectA(b, sizeof info, &info)) {
                g.width = info.bmWidth;
                g.height = info.bmHeight;
            }
        }
        ForEachElement(g.header->elements, [&](abi::ElementHeader& e) {
            if (e.type == abi::kString) {
                auto& s = reinterpret_cast<abi::StringElement&>(e);
                auto& buffer = g.buffers[&s];
                // One extra zero byte, so a text of maxLength characters still ends in a
                // terminator; the map keeps the storage alive as long as the gauge.
                buffer.assign(static_cast<std::size_t>(s.maxLength) + 1, '\0');
                s.string = buffer.data();
            }
        });
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = g.width;
        // A negative height makes the DIB top-down, so bits[y * width + x] is row y counted from
        // the top.
        bi.bmiHeader.biHeight = -g.height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        g.dib.Reset(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
        g.bits = static_cast<std::uint32_t*>(bits);
        g.dc = CreateCompatibleDC(nullptr);
        g.previous = SelectObject(g.dc, g.dib.Get());
        Callback(g, abi::kPostInstall);
        Callback(g, abi::kPreInitialize);
        Callback(g, abi::kPostInitialize);
    }
}

void TGaugeHost::Frame() {
    TModuleCall call(*this, "frame");
    for (auto& gp : gauges_) {
        TGauge& g = *gp;
        Callback(g, abi::kPreUpdate);
        ForEachElement(g.header->elements, [&](abi::ElementHeader& e) {
            if (e.type == abi::kString) {
                auto& s = reinterpret_cast<abi::StringElement&>(e);
                if (!s.update) return;
                const double value = s.update(&s);
                // Compares against the value stored last frame before overwriting it; the first
                // frame compares against whatever the variable held.
                g.changed[&s] = value != s.sourceVar[0].value.n;
                s.sourceVar[0].value.n = value;
            } else if (e.type == abi::kIcon) {
                auto& icon = reinterpret_cast<abi::IconElement&>(e);
                // The update result is truncated to an integer and becomes the icon index Draw
                // uses.
                if (icon.update) icon.currentIcon = static_cast<std::int32_t>(icon.update(&icon));
            }
        });
        Callback(g, abi::kPostUpdate);
        Callback(g, abi::kPreDraw);
        Draw(g);
        Callback(g, abi::kPostDraw);
    }
}

void TGaugeHost::Draw(TGauge& g) {
    if (!g.dc) return;
    HDC source = CreateCompatibleDC(g.dc);
    // Skips resource ids with no bitmap, drawing nothing for them.
    const auto blit = [&](int resourceId, int x, int y) {
        HBITMAP b = BitmapOf(resourceId);
        BITMAP info{};
        if (!b || !GetObjectA(b, sizeof info, &info)) return;
        winui::Selection selected(source, b);
        BitBlt(g.dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    };
    const bool fs2000 = headerVersion_ == abi::kHeaderVersion700;
    ForEachElement(g.header->elements, [&](abi::ElementHeader& e) {
        if (e.type == abi::kStaticImage) {
            if (!fs2000 || !g.drawn) blit(e.resourceId, e.position.x, e.position.y);
        } else if (e.type == abi::kIcon) {
            auto& icon = reinterpret_cast<abi::IconElement&>(e);
            // Icon frames are consecutive resource ids; an index outside the range draws nothing,
            // e.g. with iconCount 3 an index of -1 or 3 is skipped.
            if (icon.currentIcon >= 0 && icon.currentIcon < icon.iconCount)
                blit(e.resourceId + icon.currentIcon, e.position.x, e.position.y);
        } else if (e.type == abi::kString) {
            auto& s = reinterpret_cast<abi::StringElement&>(e);
            // operator[] inserts false for a string Frame never updated, so in version-700 modules
            // such a string is never drawn.
            if (fs2000 && !g.changed[&s]) return;
            // Font height is the box height minus 4, e.g. a box 16 pixels high gets a 12-pixel
            // font.
            winui::Font font(CreateFontA(s.size.y - 4, 0, 0, 0, s.fontWeight, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                         NONANTIALIASED_QUALITY, FIXED_PITCH, s.fontName));
            winui::Selection selected(g.dc, font.Get());
            SetTextColor(g.dc, s.foreground);
            SetBkColor(g.dc, s.background);
            RECT r{e.position.x, e.position.y, e.position.x + s.size.x, e.position.y + s.size.y};
            const std::string text = s.string ? s.string : "";
            // ETO_OPAQUE fills the box with the background colour first, and ETO_CLIPPED keeps the
            // text inside it.
            ExtTextOutA(g.dc, r.left, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, text.c_str(),
                        static_cast<UINT>(text.size()), nullptr);
        }
    });
    DeleteDC(source);
    // Flushes queued GDI drawing so Pixel and SavePicture read finished pixels from bits.
    GdiFlush();
    g.drawn = true;
}

void TGaugeHost::Kill() {
    TModuleCall call(*this, "kill");
    for (auto& gp : gauges_) {
        Callback(*gp, abi::kPreKill);
        Callback(*gp, abi::kPostKill);
    }
}

bool TGaugeHost::Click(const std::string& gauge, int x, int y) {
    TGauge* g = Find(gauge);
    if (!g || !g->header->mouseRects) return false;
    // The rectangle array is read until its end marker; only the first child rectangle that has a
    // function, contains the point and accepts a single left click is called.
    for (abi::MouseRect* r = g->header->mouseRects; r->type != abi::kRectEnd; ++r) {
        if (r->type != abi::kRectChild || !r->function) continue;
        const abi::PixBox& b = r->box;
        // Boxes are half-open, e.g. x 10 and width 20 accept x from 10 through 29.
        if (x < b.x || y < b.y || x >= b.x + b.width || y >= b.y + b.height) continue;
        if (!(r->mouseFlags & abi::kMouseLeftSingle)) continue;
        TModuleCall call(*this, "click");
        abi::MouseCallbackArgs args{};
        args.relative = {x - b.x, y - b.y};
        args.userData = g->header;
        args.mouse = r;
        args.screen = {x, y};
        r->function(reinterpret_cast<abi::PixPoint*>(&args), abi::kMouseLeftSingle);
        return true;
    }
    return false;
}

std::vector<std::string> TGaugeHost::Texts(const std::string& gauge) const {
    std::vector<std::string> texts;
    if (TGauge* g = Find(gauge))
        ForEachElement(g->header->elements, [&](abi::ElementHeader& e) {
            if (e.type == abi::kString) {
                auto& s = reinterpret_cast<abi::StringElement&>(e);
                // Texts come in depth-first element order, with an empty string for an element
                // that has no buffer.
                texts.push_back(s.string ? s.string : "");
            }
        });
    return texts;
}

COLORREF TGaugeHost::Pixel(const std::string& gauge, int x, int y) const {
    TGauge* g = Find(gauge);
    // CLR_INVALID for an unknown gauge, a gauge not yet installed, or a point outside the picture.
    if (!g || !g->bits || x < 0 || y < 0 || x >= g->width || y >= g->height) return CLR_INVALID;
    const std::uint32_t v = g->bits[y * g->width + x];
    // The DIB holds blue in the low byte and red in bits 16 to 23, so e.g. 0x00FF8000 becomes
    // RGB(255, 128, 0).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool TGaugeHost::SavePicture(const std::string& gauge, const std::string& path) const {
    TGauge* g = Find(gauge);
    if (!g || !g->bits) return false;
    // Four bytes per pixel with no row padding, e.g. 100 by 50 gives 20000 bytes of pixels.
    const DWORD size = static_cast<DWORD>(g->width * g->height * 4);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    // The two bytes "BM" read as a little-endian 16-bit value.
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + size;
    info.biSize = sizeof info;
    info.biWidth = g->width;
    // Negative like the DIB, so the rows are written top-down exactly as stored.
    info.biHeight = -g->height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&info, sizeof info, 1, f) == 1 &&
                    std::fwrite(g->bits, size, 1, f) == 1;
    // The file is closed even after a failed write, and both the writes and the close must
    // succeed.
    return std::fclose(f) == 0 && ok;
}

double TGaugeHost::Token(int id) const {
    auto it = tokens_.find(id);
    // Ids with no token read as 0.
    return it == tokens_.end() ? 0.0 : it->second;
}

bool TGaugeHost::PanelVisible(std::uint32_t ident) const {
    auto it = panels_.find(ident);
    return it != panels_.end() && it->second;
}

// An ident never seen counts as hidden, so its first toggle makes it visible.
void TGaugeHost::TogglePanel(std::uint32_t ident) { panels_[ident] = !PanelVisible(ident); }

}  // namespace peers
