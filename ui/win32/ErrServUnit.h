// "Server Data Warning": offered by the load driver when a download fails or
// its data are stale; also the "Data Servers List" that excludes servers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/LoadView.h"
#include "base/Prompt.h"
#include "winui/Window.h"

namespace orvalink {

// The small tool window that lets the user exclude data servers.
class TDataServersListF : public winui::Window {
public:
    enum : int { kOkId = 1, kCancelId = 2, kFirstBoxId = 100 };
    TDataServersListF(IPrompt& prompt, std::vector<std::string> hosts, std::vector<std::uint8_t>& excluded)
        : prompt_(prompt), hosts_(std::move(hosts)), excluded_(excluded) {}
    bool CreateWindowFor(HWND owner);
    void ShowModal(HWND owner);
    bool Closed() const { return closed_; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Accept();
    IPrompt& prompt_;
    std::vector<std::string> hosts_;
    std::vector<std::uint8_t>& excluded_;
    bool closed_ = false;
};

class TErrServF : public winui::Window {
public:
    enum : int {
        kLabel1Id = 301, kLabel2Id, kLabel3Id, kOkId, kCancelId, kDataServersId, kServerComboId,
        kHelpId, kFirstOptionId = 400
    };
    static constexpr int kCancelResult = 20;

    explicit TErrServF(IPrompt& prompt) : prompt_(prompt) {}

    // Created once at start-up and reused.
    bool CreateHidden(HWND owner);
    // The current network's data servers (their URLs) and exclusion flags,
    // and the address of the who-is-online page.
    void SetDataServers(std::vector<std::string> urls, std::vector<std::uint8_t>* excluded,
                        std::string webPageUrl);
    // Shows the question modally and returns the answer.
    ServerErrorAnswer Ask(const ServerErrorQuestion& question);

    // Prepares the controls without showing them (Ask does this first).
    void Prepare(const ServerErrorQuestion& question);
    int OptionCount() const { return static_cast<int>(options_.size()); }
    bool DataServersEnabled() const;
    std::string ControlText(int id) const;
    bool Finished() const { return finished_; }
    ServerErrorAnswer Answer() const { return answer_; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnOk();
    void Finish(int modalResult);
    void ClearOptions();

    IPrompt& prompt_;
    HWND owner_ = nullptr;
    HWND group_ = nullptr;
    HWND combo_ = nullptr;
    std::vector<HWND> options_;
    std::vector<std::string> optionTexts_;
    std::vector<std::string> serverUrls_;
    std::vector<std::uint8_t>* excluded_ = nullptr;
    std::string webPageUrl_;
    bool finished_ = false;
    ServerErrorAnswer answer_;
};

}  // namespace orvalink
