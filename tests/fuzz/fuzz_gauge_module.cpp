// The gauge module fed files of any shape: the input is split into the
// station file, the configuration and the voice login file the gauge reads.
// No text it shows may outgrow its element, and no input may crash it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gauge/GaugeCore.h"
#include "tests/fakes/FakeGaugeSurroundings.h"

namespace {

using namespace orvalink;
using namespace orvalink::gauge;

void CheckTexts(const TGaugeModule& gauge) {
    const auto fits = [](const std::string& text, std::size_t width) {
        if (text.size() > width) std::abort();
    };
    fits(gauge.TitleLineString(), 40);
    fits(gauge.SubtitleLineString(), 40);
    for (int row = 1; row <= kRowsPerPage; ++row) fits(gauge.ListRowString(row), 40);
    fits(gauge.PageNumberString(), 40);
    fits(gauge.StatusString(), 28);
    fits(gauge.SelectedTitleString(), 40);
    fits(gauge.SelectedNameString(), 40);
    if (gauge.NetworkIconIndex() < 0 || gauge.NetworkIconIndex() > 2) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string data(reinterpret_cast<const char*>(bytes), size);
    FakeGaugeSurroundings io;
    // The first 16 bytes are the configuration, the next 63 the voice login,
    // the rest the station file.
    io.files[kGaugeConfigFileName] = data.substr(0, 16);
    if (size > 16) io.files[kTeamSpeakConfigFileName] = data.substr(16, 63);
    io.files[kGaugeStationFileName] = size > 79 ? data.substr(79) : std::string();
    io.latitude = static_cast<double>(size) * 1e5;
    TGaugeModule gauge(io);
    for (int i = 0; i < 42; ++i) gauge.ToggleGaugeCallback(6);
    CheckTexts(gauge);
    for (int i = 0; i < 3; ++i) {
        gauge.SelectNextRow();
        gauge.NextPage();
        gauge.ConnectSelected();
        gauge.ToggleAtisView();
        CheckTexts(gauge);
        gauge.PreviousPage();
        gauge.SelectPreviousRow();
        gauge.NextNetwork();
        gauge.NextAutoLoadMode();
        CheckTexts(gauge);
    }
    gauge.ToggleGaugeCallback(12);
    return 0;
}
