// DLL entry, the module's exports and the gauge routines the headers name.
#include <windows.h>

#include "gauge/win32/GaugeAbi.h"
#include "gauge/win32/GaugeParts.h"
#include "gauge/win32/Win32Surroundings.h"

using namespace orvalink::gauge;

namespace {

// Nothing is done at load or unload; the module state is built on the first call to Module().
void GAUGE_API ModuleInit() {}
void GAUGE_API ModuleDeinit() {}

}  // namespace

extern "C" {

abi::ImportTableLayout ImportTable = {
    {abi::kPanelServicesImportId, nullptr},
    {0, nullptr},
};

// Initialising the linkage calls both header functions, so both gauges are built and linked with
// the DLL's statics; the header list ends in null.
abi::ModuleLinkage Linkage = {
    abi::kModuleId, &ModuleInit, &ModuleDeinit, 0, 0, abi::kModuleVersion,
    {&ListGaugeHeader(), &ToggleGaugeHeader(), nullptr},
};

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

}  // extern "C"

namespace orvalink::gauge {

TGaugeModule& Module() {
    // The surroundings are constructed first, so they outlive the module that is given them.
    static TWin32Surroundings surroundings;
    static TGaugeModule module(surroundings);
    return module;
}

// Null until the simulator fills the import table.
abi::PanelServices* Services() { return ImportTable.panels.services; }

}  // namespace orvalink::gauge
