// The gauge module's outside world in memory: files by name, and every
// broadcast, shell call, key event and panel toggle recorded. Shared by the
// gauge tests and its fuzz target.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gauge/GaugeCore.h"

namespace orvalink::gauge {

class FakeGaugeSurroundings : public IGaugeSurroundings {
public:
    bool ReadFile(const char* name, std::string& bytes) override {
        auto it = files.find(name);
        if (it == files.end()) return false;
        bytes = it->second;
        return true;
    }
    bool WriteFile(const char* name, std::string_view bytes) override {
        files[name] = std::string(bytes);
        return true;
    }
    void DeleteFile(const char* name) override { files.erase(name); }
    void BroadcastCommand(std::int32_t code) override { broadcasts.push_back(code); }
    void ShellOpen(const std::string& target) override { opened.push_back(target); }
    void TriggerKeyEvent(std::uint32_t id, std::uint32_t value) override { keys.push_back({id, value}); }
    void TogglePanelWindow(std::uint32_t ident) override { toggled.push_back(ident); }
    double TokenValue(int token) override { return token == kTokenLatitude ? latitude : longitude; }

    std::map<std::string, std::string> files;
    std::vector<std::int32_t> broadcasts;
    std::vector<std::string> opened;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
    std::vector<std::uint32_t> toggled;
    double latitude = 0, longitude = 0;
};

}  // namespace orvalink::gauge
