// The input box: a caption, a prompt over a one-line edit, OK and Cancel.
#pragma once

#include <windows.h>

#include "base/InputQuery.h"

namespace winui {

class Win32InputQuery : public orvalink::IInputQuery {
public:
    explicit Win32InputQuery(HWND owner = nullptr) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;

private:
    HWND owner_;
};

}  // namespace winui
