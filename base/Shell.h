// Opening web addresses, documents and programs through the system shell, as
// the windows see it. The Windows build hands the request to the shell; tests
// record the requests and script the outcome.
#pragma once

#include <string>

namespace orvalink {

enum class ShellShow { Normal, Minimized, Maximized, Hidden };

struct ShellRequest {
    std::string target;      // web address, file or program
    std::string parameters;  // command-line parameters for a program
    std::string folder;      // working folder, empty for the current one
    ShellShow show = ShellShow::Normal;
};

class IShell {
public:
    virtual ~IShell() = default;
    // True when the shell took the request; error (when given) then stays as
    // it was, otherwise it says why the request failed.
    virtual bool Open(const ShellRequest& request, std::string* error = nullptr) = 0;
    bool OpenUrl(const std::string& url, std::string* error = nullptr) {
        return Open(ShellRequest{url, {}, {}, ShellShow::Normal}, error);
    }
};

}  // namespace orvalink
