// The module exports the simulator looks for in a gauge DLL. The layouts
// follow the simulator's panel interface; only what the module declares is
// defined here.
#pragma once

#include <cstdint>

namespace orvalink::gauge {

#if defined(ORVALINK_GAUGE_FS2000)
inline constexpr std::uint32_t kModuleVersion = 0;
inline constexpr std::uint32_t kGaugeHeaderVersion = 700;
#else
inline constexpr std::uint32_t kModuleVersion = 0x0800;
inline constexpr std::uint32_t kGaugeHeaderVersion = 800;
#endif

inline constexpr std::uint32_t kModuleId = 0x13;
inline constexpr std::uint32_t kPanelServicesImportId = 0x0F;

// One entry of the import table: the simulator fills `pointer` with its
// table of panel services for id 0x0F.
struct ImportEntry {
    std::uint32_t id;
    void* pointer;
};

struct ImportTableLayout {
    ImportEntry panels;
    ImportEntry end;
};

using ModuleRoutine = void (*)();

// Gauges are announced by their headers; the table ends with a null entry.
struct ModuleLinkage {
    std::uint32_t moduleId;
    ModuleRoutine moduleInit;
    ModuleRoutine moduleDeinit;
    std::uint32_t flags;
    std::uint32_t priority;
    std::uint32_t version;
    void* gauges[3];  // "list", "toggle", end
};

}  // namespace orvalink::gauge
