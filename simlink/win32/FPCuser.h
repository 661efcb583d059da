// The program's one link to the simulator module: open, queue reads and
// writes, process them in one exchange, close. Every operation reports a
// result code (simlink/FsuipcLink.h); callers test the Boolean.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "simlink/FsuipcLink.h"
#include "simlink/GaugeLink.h"

namespace orvalink {

bool FsuipcOpen(int requestedVersion, DWORD& result);
bool FsuipcRead(std::int32_t offset, DWORD size, void* destination, DWORD& result);
bool FsuipcWrite(std::int32_t offset, DWORD size, const void* data, DWORD& result);
bool FsuipcProcess(DWORD& result);
void FsuipcClose();

// Versions read by the last open.
std::uint32_t FsuipcVersion();
std::uint32_t FsuipcSimulatorVersion();
// Opens so far: the last open's block is "FSASMLIB:IPC:<process id>:<count>".
unsigned FsuipcOpenCount();
// Shorter waits for tests; the program keeps the defaults.
void FsuipcUseTimings(const TFsuipcTimings& timings);

// The Win32 side of the protocol: the simulator's window, a global atom, a
// page-file mapping and SendMessageTimeout.
class TWin32FsuipcPlatform : public IFsuipcPlatform {
public:
    Handle FindSimulatorWindow(const char* className) override;
    unsigned RegisterMessage(const char* name) override;
    unsigned CurrentProcessId() override;
    std::uint16_t AddAtom(const std::string& name) override;
    void DeleteAtom(std::uint16_t atom) override;
    TMapping CreateMapping(const std::string& name, std::size_t size, Handle& handle) override;
    std::uint8_t* MapView(Handle mapping) override;
    void UnmapView(std::uint8_t* view) override;
    void CloseMapping(Handle mapping) override;
    TSend Send(Handle window, unsigned message, std::uint16_t atom, unsigned timeoutMs,
               std::uintptr_t& reply) override;
    void Sleep(unsigned ms) override;
};

// Uses of the link: each opens it, does its exchange and closes it again.
// False when the simulator is not there or the link is busy.
std::optional<TAircraftPosition> FsuipcAircraftPosition();
// Tunes COM1 to mhz; false when nothing was written.
bool FsuipcTuneCom1(double mhz);
// Writes a COM1 frequency already in BCD (see Com1Bcd).
bool FsuipcWriteCom1(std::uint16_t bcd);

// The aircraft position for the gauge's station file.
class TFsuipcPositionSource : public IAircraftPositionSource {
public:
    std::optional<TAircraftPosition> ReadAircraftPosition() override { return FsuipcAircraftPosition(); }
};

}  // namespace orvalink
