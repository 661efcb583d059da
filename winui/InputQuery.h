// The input box behind the one-line question interface: a prompt, an edit
// pre-filled with the value, OK and Cancel, run modally over its owner.
#pragma once

#include <windows.h>

#include "base/InputQuery.h"

namespace winui {

class Win32InputQuery : public orvalink::IInputQuery {
public:
    explicit Win32InputQuery(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    bool Ask(const std::string& caption, const std::string& prompt, std::string& value) override;

private:
    HWND owner_;
};

}  // namespace winui
