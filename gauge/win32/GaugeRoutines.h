// The seven gauge routines of a header. Each forwards to the matching panel
// service with the element list of its own gauge, so a simulator that calls
// them draws the toggle's lamps as well as the list.
#pragma once

#include "gauge/win32/GaugeParts.h"

namespace orvalink::gauge {

template <abi::GaugeHeader& (*Header)()>
struct TGaugeRoutines {
    static abi::ElementHeader* Root() {
        abi::ElementHeader** list = Header().elements;
        return list ? list[0] : nullptr;
    }
    // The simulator's own routines run with its own x87 settings; the
    // element callbacks they call set the gauge's.
    template <class Call>
    static void Forward(const char* where, Call call) {
        winui::Guarded(where, [&] {
            abi::PanelServices* s = Services();
            if (s && Root()) call(*s, Root());
        });
    }
    static void GAUGE_API Query() {
        Forward("query", [](abi::PanelServices& s, abi::ElementHeader* e) { if (s.elementListQuery) s.elementListQuery(e); });
    }
    static void GAUGE_API Install(void* file) {
        Forward("install", [file](abi::PanelServices& s, abi::ElementHeader* e) { if (s.elementListInstall) s.elementListInstall(e, file); });
    }
    static void GAUGE_API Initialize() {
        Forward("initialize", [](abi::PanelServices& s, abi::ElementHeader* e) { if (s.elementListInitialize) s.elementListInitialize(e); });
    }
    static void GAUGE_API Update() {
        Forward("update", [](abi::PanelServices& s, abi::ElementHeader* e) { if (s.elementListUpdate) s.elementListUpdate(e); });
    }
    static void GAUGE_API Generate(std::uint32_t phase) {
        Forward("generate", [phase](abi::PanelServices& s, abi::ElementHeader* e) { if (s.elementListGenerate) s.elementListGenerate(e, phase); });
    }
    static void GAUGE_API Draw() {
        Forward("draw", [](abi::PanelServices& s, abi::ElementHeader* e) { if (s.elementListPlot) s.elementListPlot(e); });
    }
    static void GAUGE_API Kill() {
        Forward("kill", [](abi::PanelServices& s, abi::ElementHeader* e) { if (s.elementListKill) s.elementListKill(e); });
    }

    // A header of this build's version with the routines above.
    static abi::GaugeHeader MakeHeader(const char* name, abi::ElementHeader** elements, abi::MouseRect* mouse,
                                       abi::GaugeCallback callback, int width) {
        abi::GaugeHeader h{};
        h.version = abi::kGaugeHeaderVersion;
        h.name = name;
        h.elements = elements;
        h.query = &Query;
        h.install = &Install;
        h.initialize = &Initialize;
        h.update = &Update;
        h.generate = &Generate;
        h.draw = &Draw;
        h.kill = &Kill;
        h.sizeXmm = static_cast<std::uint32_t>(width);
        h.mouseRects = mouse;
        h.callback = callback;
        return h;
    }
};

}  // namespace orvalink::gauge
