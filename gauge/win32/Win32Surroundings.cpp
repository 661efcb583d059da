/*
 * Carries out the gauge core's outside requests on Windows: files through C stdio and shared
 * helpers, commands as a registered window message sent to every top-level window, links through
 * the shell, and key events, panel toggling and position variables through the simulator's panel
 * services. Service calls are skipped while the import table is unfilled or the entry is null.
 */
#include "gauge/win32/Win32Surroundings.h"

#include <cstdio>

#include "base/FileUtils.h"
#include "gauge/win32/GaugeParts.h"
#include "simlink/GaugeFormats.h"
#include "winui/Shell.h"

namespace orvalink::gauge {

bool TWin32Surroundings::ReadFile(const char* name, std::string& bytes) {
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return false;
    // Whole records, and never more than the gauge can hold.
    bytes.resize(sizeof(TGaugeRecord) * kGaugeMaxRecords);
    // A read error or an empty file leaves bytes empty, and the call still returns true.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return true;
}

bool TWin32Surroundings::WriteFile(const char* name, std::string_view bytes) { return WriteWholeFile(name, bytes); }

void TWin32Surroundings::DeleteFile(const char* name) { RemoveFileItself(name); }

void TWin32Surroundings::BroadcastCommand(std::int32_t code) {
    // Registration is retried on each call until it yields a non-zero id; without one nothing is
    // sent.
    if (messageId_ == 0) messageId_ = RegisterWindowMessageA(kGaugeMessageName);
    // Casting through uint32 keeps a negative code's bit pattern in WPARAM.
    if (messageId_ != 0)
        SendNotifyMessageA(HWND_BROADCAST, messageId_, static_cast<WPARAM>(static_cast<std::uint32_t>(code)), 0);
}

void TWin32Surroundings::ShellOpen(const std::string& target) {
    winui::Win32Shell shell;
    shell.OpenUrl(target);
}

void TWin32Surroundings::TriggerKeyEvent(std::uint32_t eventId, std::uint32_t value) {
    if (abi::PanelServices* s = Services(); s && s->triggerKeyEvent) s->triggerKeyEvent(eventId, value);
}

void TWin32Surroundings::TogglePanelWindow(std::uint32_t ident) {
    if (abi::PanelServices* s = Services(); s && s->panelWindowToggle) s->panelWindowToggle(ident);
}

// Returns 0.0 without the services. The two variables are initialised once, then looked up on each
// call; any token other than kTokenLatitude reads the longitude.
double TWin32Surroundings::TokenValue(int token) {
    abi::PanelServices* s = Services();
    if (!s || !s->initializeVar || !s->lookupVar) return 0.0;
    if (!varsReady_) {
        latitude_.id = kTokenLatitude;
        longitude_.id = kTokenLongitude;
        s->initializeVar(&latitude_);
        s->initializeVar(&longitude_);
        varsReady_ = true;
    }
    abi::ModuleVar& var = token == kTokenLatitude ? latitude_ : longitude_;
    s->lookupVar(&var);
    return var.value.n;
}

}  // namespace orvalink::gauge
