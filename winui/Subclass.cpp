#include "winui/Subclass.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "winui/CriticalSection.h"
#include "winui/Guard.h"

namespace winui {
namespace {

struct Entry {
    SubclassProc proc;
    UINT_PTR id;
    DWORD_PTR data;
    bool removed;
};

// The subclass procedures of one window and where a message is in them.
struct Chain {
    WNDPROC original = nullptr;  // the window's procedure before the chain
    bool unicode = false;        // the window's messages come as Unicode
    std::vector<Entry> entries;  // in the order installed; the last runs first
    int position = -1;           // the entry running now, -1 for none
    int depth = 0;               // messages in the chain now (they nest)
    bool destroyed = false;      // WM_NCDESTROY went through
};

// Chains by window. Only the map is shared between threads: a chain is used
// on its window's thread, where the window's messages run.
class ChainTable {
public:
    Chain* Find(HWND hwnd) {
        const Locked locked(lock_);
        const auto found = chains_.find(hwnd);
        return found == chains_.end() ? nullptr : found->second.get();
    }
    Chain* Add(HWND hwnd) {
        auto chain = std::make_unique<Chain>();
        Chain* added = chain.get();
        const Locked locked(lock_);
        chains_[hwnd] = std::move(chain);
        return added;
    }
    void Erase(HWND hwnd) {
        std::unique_ptr<Chain> gone;  // deleted after the lock is left
        const Locked locked(lock_);
        const auto found = chains_.find(hwnd);
        if (found == chains_.end()) return;
        gone = std::move(found->second);
        chains_.erase(found);
    }

private:
    CriticalSection lock_;
    std::unordered_map<HWND, std::unique_ptr<Chain>> chains_;
};

ChainTable& Chains() {
    static ChainTable table;
    return table;
}

LRESULT CALLBACK ChainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The system's default handling, in the window's character set.
LRESULT DefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return IsWindowUnicode(hwnd) ? DefWindowProcW(hwnd, msg, wParam, lParam)
                                 : DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Removed entries leave the list only while no message is in the chain; an
// empty chain gives the window its own procedure back, unless somebody
// subclassed it after us, and goes with the window.
void Tidy(HWND hwnd, Chain& chain) {
    if (chain.depth > 0) return;
    chain.entries.erase(
        std::remove_if(chain.entries.begin(), chain.entries.end(), [](const Entry& e) { return e.removed; }),
        chain.entries.end());
    if (!chain.entries.empty() && !chain.destroyed) return;
    const LONG_PTR current =
        chain.unicode ? GetWindowLongPtrW(hwnd, GWLP_WNDPROC) : GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    if (current == reinterpret_cast<LONG_PTR>(&ChainProc)) {
        if (chain.unicode) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
        else SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.original));
        Chains().Erase(hwnd);
    } else if (chain.destroyed) {
        Chains().Erase(hwnd);
    }
}

// Runs the message from the entry below POSITION down, then the window's own
// procedure.
LRESULT RunFrom(HWND hwnd, Chain& chain, int position, UINT msg, WPARAM wParam, LPARAM lParam) {
    while (position >= 0 && chain.entries[static_cast<std::size_t>(position)].removed) --position;
    if (position < 0)
        return chain.unicode ? CallWindowProcW(chain.original, hwnd, msg, wParam, lParam)
                             : CallWindowProcA(chain.original, hwnd, msg, wParam, lParam);
    const Entry entry = chain.entries[static_cast<std::size_t>(position)];
    const int outer = chain.position;
    chain.position = position;
    LRESULT result = 0;
    if (!Guarded("subclass procedure", [&] { result = entry.proc(hwnd, msg, wParam, lParam, entry.id, entry.data); }))
        result = 0;
    chain.position = outer;
    return result;
}

LRESULT CALLBACK ChainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Chain* chain = Chains().Find(hwnd);
    if (!chain) return DefaultProc(hwnd, msg, wParam, lParam);
    ++chain->depth;
    const LRESULT result =
        RunFrom(hwnd, *chain, static_cast<int>(chain->entries.size()) - 1, msg, wParam, lParam);
    --chain->depth;
    if (msg == WM_NCDESTROY) chain->destroyed = true;
    Tidy(hwnd, *chain);
    return result;
}

}  // namespace

bool InstallSubclass(HWND hwnd, SubclassProc proc, UINT_PTR id, DWORD_PTR data) {
    if (!hwnd || !proc || !IsWindow(hwnd)) return false;
    Chain* chain = Chains().Find(hwnd);
    if (chain && !chain->destroyed) {
        for (Entry& entry : chain->entries)
            if (entry.proc == proc && entry.id == id && !entry.removed) {
                entry.data = data;
                return true;
            }
        // A chain on record is linked into the window's procedures.
        chain->entries.push_back({proc, id, data, false});
        return true;
    }
    chain = Chains().Add(hwnd);
    chain->entries.push_back({proc, id, data, false});
    // The window keeps its character set: its procedures see its messages as
    // they always did.
    chain->unicode = IsWindowUnicode(hwnd) != FALSE;
    const LONG_PTR ours = reinterpret_cast<LONG_PTR>(&ChainProc);
    chain->original = reinterpret_cast<WNDPROC>(chain->unicode ? SetWindowLongPtrW(hwnd, GWLP_WNDPROC, ours)
                                                               : SetWindowLongPtrA(hwnd, GWLP_WNDPROC, ours));
    if (!chain->original) {
        Chains().Erase(hwnd);
        return false;
    }
    return true;
}

void RemoveSubclass(HWND hwnd, SubclassProc proc, UINT_PTR id) {
    Chain* chain = hwnd ? Chains().Find(hwnd) : nullptr;
    if (!chain) return;
    for (Entry& entry : chain->entries)
        if (entry.proc == proc && entry.id == id) entry.removed = true;
    Tidy(hwnd, *chain);
}

LRESULT CallNextSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Chain* chain = Chains().Find(hwnd);
    if (!chain || chain->position < 0) return DefaultProc(hwnd, msg, wParam, lParam);
    return RunFrom(hwnd, *chain, chain->position - 1, msg, wParam, lParam);
}

}  // namespace winui
