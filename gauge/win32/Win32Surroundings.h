// The gauge's outside world inside the simulator: files in the current
// folder (the simulator's), the registered message broadcast, the shell and
// the simulator's panel services.
#pragma once

#include <windows.h>

#include "gauge/GaugeCore.h"
#include "gauge/win32/GaugeAbi.h"

namespace orvalink::gauge {

class TWin32Surroundings : public IGaugeSurroundings {
public:
    bool ReadFile(const char* name, std::string& bytes) override;
    bool WriteFile(const char* name, std::string_view bytes) override;
    void DeleteFile(const char* name) override;
    void BroadcastCommand(std::int32_t code) override;
    void ShellOpen(const std::string& target) override;
    void TriggerKeyEvent(std::uint32_t eventId, std::uint32_t value) override;
    void TogglePanelWindow(std::uint32_t ident) override;
    double TokenValue(int token) override;

private:
    UINT messageId_ = 0;
    abi::ModuleVar latitude_{};
    abi::ModuleVar longitude_{};
    bool varsReady_ = false;
};

}  // namespace orvalink::gauge
