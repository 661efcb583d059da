/*
 * Routes every Fsuipc* call to one TFsuipcLink shared by the whole process and built on a
 * TWin32FsuipcPlatform, so all callers share its open state, its open count and its timings. Each
 * wrapper copies the link's int code into the caller's DWORD and passes the Boolean through. The
 * platform methods carry out the link's steps with Win32: a window found by class, a registered
 * message, a global atom, a page-file mapping and SendMessageTimeoutA. The position and COM1
 * helpers each open, queue their reads or writes, run them in one process step and close again.
 */
#include "simlink/win32/FPCuser.h"

namespace orvalink {

namespace {

// Function-local statics are built on first use, the platform before the link that keeps a
// reference to it. They are destroyed in reverse order at exit, so the link is closed while the
// platform still exists.
TFsuipcLink& Link() {
    static TWin32FsuipcPlatform platform;
    // Closed by its destructor when the program ends.
    static TFsuipcLink link(platform);
    return link;
}

// The code is copied on success as well as on failure, so result always holds the code of the last
// step that ran.
bool Report(bool ok, int code, DWORD& result) {
    result = static_cast<DWORD>(code);
    return ok;
}

}  // namespace

bool FsuipcOpen(int requestedVersion, DWORD& result) {
    int code = 0;
    const bool ok = Link().Open(requestedVersion, code);
    return Report(ok, code, result);
}

bool FsuipcRead(std::int32_t offset, DWORD size, void* destination, DWORD& result) {
    int code = 0;
    const bool ok = Link().Read(offset, size, destination, code);
    return Report(ok, code, result);
}

bool FsuipcWrite(std::int32_t offset, DWORD size, const void* data, DWORD& result) {
    int code = 0;
    const bool ok = Link().Write(offset, size, data, code);
    return Report(ok, code, result);
}

bool FsuipcProcess(DWORD& result) {
    int code = 0;
    const bool ok = Link().Process(code);
    return Report(ok, code, result);
}

void FsuipcClose() { Link().Close(); }

std::uint32_t FsuipcVersion() { return Link().FsuipcVersion(); }
std::uint32_t FsuipcSimulatorVersion() { return Link().SimulatorVersion(); }
unsigned FsuipcOpenCount() { return Link().OpenCount(); }
void FsuipcUseTimings(const TFsuipcTimings& timings) { Link().SetTimings(timings); }

// A null parent and a null child-after search the top-level windows by class name only; a null
// handle means the simulator is not running.
IFsuipcPlatform::Handle TWin32FsuipcPlatform::FindSimulatorWindow(const char* className) {
    return reinterpret_cast<Handle>(FindWindowExA(nullptr, nullptr, className, nullptr));
}

unsigned TWin32FsuipcPlatform::RegisterMessage(const char* name) { return RegisterWindowMessageA(name); }

unsigned TWin32FsuipcPlatform::CurrentProcessId() { return GetCurrentProcessId(); }

std::uint16_t TWin32FsuipcPlatform::AddAtom(const std::string& name) { return GlobalAddAtomA(name.c_str()); }

void TWin32FsuipcPlatform::DeleteAtom(std::uint16_t atom) { GlobalDeleteAtom(atom); }

IFsuipcPlatform::TMapping TWin32FsuipcPlatform::CreateMapping(const std::string& name, std::size_t size,
                                                              Handle& handle) {
    SetLastError(0);  // only a name in use may leave an error behind a handle
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(size), name.c_str());
    // Read at once, before another call can overwrite it. ERROR_ALREADY_EXISTS comes with a valid
    // handle to the existing mapping, so that case still sets handle.
    const DWORD error = GetLastError();
    if (!mapping) return TMapping::Failed;
    handle = reinterpret_cast<Handle>(mapping);
    return error == ERROR_ALREADY_EXISTS ? TMapping::Existed : TMapping::Created;
}

std::uint8_t* TWin32FsuipcPlatform::MapView(Handle mapping) {
    // Offset 0 and size 0 map the whole mapping, writable.
    return static_cast<std::uint8_t*>(MapViewOfFile(reinterpret_cast<HANDLE>(mapping), FILE_MAP_WRITE, 0, 0, 0));
}

void TWin32FsuipcPlatform::UnmapView(std::uint8_t* view) { UnmapViewOfFile(view); }

void TWin32FsuipcPlatform::CloseMapping(Handle mapping) { CloseHandle(reinterpret_cast<HANDLE>(mapping)); }

IFsuipcPlatform::TSend TWin32FsuipcPlatform::Send(Handle window, unsigned message, std::uint16_t atom,
                                                  unsigned timeoutMs, std::uintptr_t& reply) {
    DWORD_PTR answer = 0;
    SetLastError(0);
    // The atom travels as wParam, with lParam 0. SMTO_BLOCK keeps this thread from handling other
    // messages for up to timeoutMs.
    if (SendMessageTimeoutA(reinterpret_cast<HWND>(window), message, atom, 0, SMTO_BLOCK, timeoutMs, &answer)) {
        reply = answer;
        return TSend::Answered;
    }
    // Older systems report a time-out with no error at all, newer ones with
    // ERROR_TIMEOUT: both are the other side not answering in time.
    const DWORD error = GetLastError();
    return error == 0 || error == ERROR_TIMEOUT ? TSend::TimedOut : TSend::Failed;
}

void TWin32FsuipcPlatform::Sleep(unsigned ms) { ::Sleep(ms); }

std::optional<TAircraftPosition> FsuipcAircraftPosition() {
    DWORD result = 0;
    // A failed open returns at once, without FsuipcClose.
    if (!FsuipcOpen(0, result)) return std::nullopt;
    std::int32_t latitude = 0, longitude = 0;
    // The reads are only queued here; FsuipcProcess does the exchange that fills latitude and
    // longitude. The && chain stops at the first step that fails.
    const bool ok = FsuipcRead(kOffsetLatitude, 4, &latitude, result) &&
                    FsuipcRead(kOffsetLongitude, 4, &longitude, result) && FsuipcProcess(result);
    // Closed whatever the outcome, so the next user opens afresh.
    FsuipcClose();
    if (!ok) return std::nullopt;
    return TAircraftPosition{LatitudeDegrees(latitude), LongitudeDegrees(longitude)};
}

bool FsuipcTuneCom1(double mhz) {
    std::uint16_t bcd = 0;
    // When Com1Bcd fails, no open and no write happen at all, which is why false means nothing was
    // written.
    return Com1Bcd(mhz, bcd) && FsuipcWriteCom1(bcd);
}

bool FsuipcWriteCom1(std::uint16_t bcd) {
    DWORD result = 0;
    if (!FsuipcOpen(0, result)) return false;
    // Two bytes, the size of the BCD value; the write takes effect only in the process step.
    const bool ok = FsuipcWrite(kOffsetCom1, 2, &bcd, result) && FsuipcProcess(result);
    FsuipcClose();
    return ok;
}

}  // namespace orvalink
