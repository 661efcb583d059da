// The shell interface over ShellExecute ("open" verb).
#pragma once

#include <windows.h>

#include "base/Shell.h"

namespace winui {

class Win32Shell : public orvalink::IShell {
public:
    explicit Win32Shell(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    bool Open(const orvalink::ShellRequest& request, std::string* error = nullptr) override;

private:
    HWND owner_;
};

}  // namespace winui
