// Our stand-in for the simulator's panel system: loads a gauge module,
// hands it a panel-service table (recording every call; a slot we do not
// provide stops the process with a clear message), runs each gauge's
// callbacks in the simulator's order, draws the gauges into a DIB section
// with GDI and sends clicks to their mouse rectangles.
//
// It is the panel system the module was built for, told by the module's
// header version: for a version 700 (FS2000) module it touches no header
// field past that version's part, draws the background once and redraws a
// text only when the value its callback returned changed, as that panel
// system does; for version 800 (FS2002/FS2004) it redraws every frame.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gauge/win32/GaugeAbi.h"
#include "winui/Gdi.h"

namespace peers {

namespace abi = orvalink::gauge::abi;

class TGaugeHost {
public:
    TGaugeHost();
    ~TGaugeHost();
    TGaugeHost(const TGaugeHost&) = delete;
    TGaugeHost& operator=(const TGaugeHost&) = delete;

    // Loads the module and reads its exports; false with Error() on failure.
    bool Load(const std::string& path);
    const std::string& Error() const { return error_; }
    const abi::ModuleLinkage& Linkage() const { return *linkage_; }
    std::uint32_t HeaderVersion() const { return headerVersion_; }
    std::vector<std::string> GaugeNames() const;

    // Install and initialise every gauge, then run frames; Kill removes them.
    void Install();
    void Frame();  // pre-update, update, draw
    void Kill();
    // A left click at (x, y) of the named gauge; false when no rectangle is there.
    bool Click(const std::string& gauge, int x, int y);

    // What the last frame drew: texts of the gauge's string elements in
    // list order, and its picture.
    std::vector<std::string> Texts(const std::string& gauge) const;
    COLORREF Pixel(const std::string& gauge, int x, int y) const;
    // The gauge's picture as a 32-bit BMP file.
    bool SavePicture(const std::string& gauge, const std::string& path) const;

    // The x87 control word the simulator's thread has whenever it calls the
    // module (Direct3D sets single precision) and the masked exception flags
    // it has pending then; unset, the host's own.
    struct TFpuState {
        std::uint16_t controlWord = 0;
        std::uint16_t pendingFlags = 0;
    };
    void SetFpuState(TFpuState state) { fpu_ = state; }
    // The control word in force each time the module looked up a token
    // variable, i.e. during the module's own work.
    const std::vector<std::uint16_t>& LookupFpuWords() const { return lookupFpuWords_; }
    void NoteLookupFpuWord(std::uint16_t word) { lookupFpuWords_.push_back(word); }
    // Calls into the module that left the thread another control word or
    // other pending flags than those set above, as
    // "call control 0xWORD flags 0xFLAGS".
    const std::vector<std::string>& FpuLeaks() const { return fpuLeaks_; }

    void SetToken(int token, double value) { tokens_[token] = value; }
    // Every panel service called, as "name arg..." lines.
    const std::vector<std::string>& Calls() const { return calls_; }
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    double Token(int id) const;
    bool PanelVisible(std::uint32_t ident) const;
    void TogglePanel(std::uint32_t ident);
    std::vector<std::string> MissingBitmaps() const { return missingBitmaps_; }

private:
    struct TGauge;
    class TModuleCall;
    TGauge* Find(const std::string& name) const;
    void Callback(TGauge& g, std::int32_t service);
    void Draw(TGauge& g);
    HBITMAP BitmapOf(int resourceId);

    HMODULE module_ = nullptr;
    abi::ModuleLinkage* linkage_ = nullptr;
    abi::ImportTableLayout* imports_ = nullptr;
    std::unique_ptr<abi::PanelServices> services_;
    std::vector<std::unique_ptr<TGauge>> gauges_;
    std::map<int, double> tokens_;
    std::map<std::uint32_t, bool> panels_;
    std::map<int, winui::Bitmap> bitmaps_;
    std::vector<std::string> calls_;
    std::vector<std::string> missingBitmaps_;
    std::string error_;
    std::uint32_t headerVersion_ = 0;
    std::optional<TFpuState> fpu_;
    std::vector<std::uint16_t> lookupFpuWords_;
    std::vector<std::string> fpuLeaks_;
};

}  // namespace peers
