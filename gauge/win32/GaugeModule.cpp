// DLL entry and the two exports the simulator reads.
#include <windows.h>

#include "gauge/GaugeLinkage.h"

using namespace orvalink::gauge;

namespace {
void ModuleInit() {}
void ModuleDeinit() {}
}  // namespace

extern "C" {

ImportTableLayout ImportTable = {
    {kPanelServicesImportId, nullptr},
    {0, nullptr},
};

ModuleLinkage Linkage = {
    kModuleId, &ModuleInit, &ModuleDeinit, 0, 0, kModuleVersion, {nullptr, nullptr, nullptr},
};

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

}  // extern "C"
