// The pieces of the gauge module that meet in its exports: the one module
// state, the two gauges' headers and the guard around every entry from the
// simulator.
#pragma once

#include <utility>

#include "gauge/GaugeCore.h"
#include "gauge/win32/FpuScope.h"
#include "gauge/win32/GaugeAbi.h"
#include "winui/Guard.h"

namespace orvalink::gauge {

// The module's state, created on first use (one per loaded module).
TGaugeModule& Module();
// The simulator's panel services, once the import table is filled.
abi::PanelServices* Services();

abi::GaugeHeader& ListGaugeHeader();
abi::GaugeHeader& ToggleGaugeHeader();

// Runs body with the gauge's own x87 settings; an error never crosses back
// into the simulator.
template <class Body>
void GuardEntry(const char* where, Body&& body) noexcept {
    TFpuScope fpu;
    winui::Guarded(where, std::forward<Body>(body));
}

// Points every element of a gauge's lists at its header, as the simulator
// expects of a declared gauge.
void LinkElements(abi::GaugeHeader& header);

}  // namespace orvalink::gauge
