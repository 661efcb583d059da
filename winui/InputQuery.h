// The input box behind the one-line question interface: a prompt, an edit
// pre-filled with the value, OK and Cancel, run modally over the active
// window of the program (the given owner when none is active).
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
