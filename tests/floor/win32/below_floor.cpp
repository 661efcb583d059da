// A program below the platform floor, for the floor check's own test: built
// with SSE2 arithmetic, it imports a Vista function, a common-controls
// function by name that Windows XP exports by ordinal only, a function of a
// DLL the check has no list for and a C runtime function XP SP2 lacks; it
// runs instructions past the i686 set on ordinary registers, an SSE one
// after a CPUID check of its own (only the C runtime's known paths may do
// that), and it looks up a Vista function and a function of another such DLL
// at run time.
#include <windows.h>
#include <commctrl.h>

#include <ctime>

namespace {

LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
    return DefSubclassProc(window, message, w, l);
}

}  // namespace

// Instructions past the floor, in a file of their own (the run-time lookup
// check reads this file's strings as names).
unsigned BeyondI686(unsigned bits);

int main(int argc, char**) {
    volatile double scale = argc;
    scale = scale * 1.5 + 0.25;
    const ULONGLONG since = GetTickCount64();
    SetWindowSubclass(nullptr, &Subclass, 1, 0);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA("below_floor.exe", &handle);
    const FARPROC later = GetProcAddress(GetModuleHandleA("kernel32.dll"), "InitializeConditionVariable");
    HMODULE dwm = LoadLibraryA("dwmapi.dll");
    const FARPROC composition = dwm ? GetProcAddress(dwm, "DwmIsCompositionEnabled") : nullptr;
    std::tm day{};
    day.tm_year = 100;
    const long long utc = _mkgmtime64(&day);
    return static_cast<int>(scale) + static_cast<int>(since & 1) + static_cast<int>(size & 1) + (later ? 1 : 0) +
           (composition ? 1 : 0) + static_cast<int>(utc & 1) + static_cast<int>(BeyondI686(static_cast<unsigned>(argc)));
}
