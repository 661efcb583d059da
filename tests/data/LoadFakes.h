// Fakes for the data loader: an HTTP source answering from a table, a view
// that records panels and scripts the server-data warning, and a scripted
// random source.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/HttpSource.h"
#include "data/LoadDriver.h"
#include "data/LoadView.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/RandomSource.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestPaths.h"

namespace loadtest {

using namespace orvalink;

// A canned answer for one URL. The defaults give a 200 "OK" with an empty body, so giving only a
// body, as ServeLocator and ServeData do, makes a successful response.
struct FakeResponse {
    FakeResponse(std::string b = "", int s = 200, std::string r = "OK") : body(std::move(b)), status(s), reason(std::move(r)) {}
    std::string body;
    int status;  // 200 ok; anything else fails with reason
    std::string reason;
    // Passed to HeaderEnd on a successful request; empty unless a test fills it.
    std::vector<std::string> headers;
};

// Stands in for the network. Get looks the URL up in responses and writes the body to the
// requested path, and it records each URL and size limit so tests can check what was fetched.
class FakeHttp : public IHttpSource {
public:
    std::map<std::string, FakeResponse> responses;  // by URL; unknown URLs fail with 404
    // Every URL passed to Get, in call order, including those that then failed.
    std::vector<std::string> requests;
    std::vector<std::int64_t> limits;  // the size limit of each request
    // Runs while a transfer of the URL is in progress (e.g. the user presses Esc).
    std::function<void(const std::string& url)> during;
    // Cleared at the start of each Get and set by Abort. An abort only counts when during raises
    // it within the same request.
    bool aborted = false;
    bool finishDespiteAbort = false;  // the transfer ends just as the abort comes

    // The target file is first truncated, so every failure leaves an empty file, except the
    // too-large case, which deletes it. Checks run in order: abort, unknown URL, non-200 status,
    // size limit. A maxBytes of zero or less means no limit; with a limit of 10, a 12-byte body
    // returns TooLargeReason(10) and leaves no file.
    HttpGetResult Get(const std::string& url, const std::string& path, IHttpProgress* progress,
                      std::int64_t maxBytes) override {
        requests.push_back(url);
        limits.push_back(maxBytes);
        aborted = false;
        // Truncated before the hook runs, so during already sees an empty file at path.
        testsupport::WriteFileBytes(path, "");
        if (during) during(url);
        // With finishDespiteAbort set, an abort falls through and the response is served as if the
        // transfer had completed.
        if (aborted && !finishDespiteAbort) return {false, 404, kAbortReason};
        auto it = responses.find(url);
        if (it == responses.end()) return {false, 404, "Not Found"};
        const FakeResponse& r = it->second;
        if (r.status != 200) return {false, r.status, r.reason};
        if (maxBytes > 0 && static_cast<std::int64_t>(r.body.size()) > maxBytes) {
            DeleteFileAt(path);
            return {false, 404, TooLargeReason(maxBytes)};
        }
        // Progress is reported only on success, before the body is written.
        if (progress) {
            progress->HeaderEnd(r.headers);
            progress->DocData(static_cast<std::int64_t>(r.body.size()));
        }
        testsupport::WriteFileBytes(path, r.body);
        return {true, 200, "OK"};
    }
    void Abort() override { aborted = true; }
    bool Busy() const override { return busy; }
    // Returned by Busy; the fake never changes it itself.
    bool busy = false;  // another transfer runs on the client
};

// Records what the loader would show instead of drawing it. Status text goes into panels, and
// server-error questions are answered from a queue.
class FakeView : public ILoadView {
public:
    // Four slots; StatusPanel and SetStatusPanel use the index directly, so it must stay within
    // 0..3.
    std::vector<std::string> panels = std::vector<std::string>(4);
    std::vector<std::string> panelHistory;  // every text given to panel 0
    // Called after each panel-0 update with the new text, which lets a test react to a given
    // status message.
    std::function<void(const std::string&)> onPanel;
    std::vector<ServerErrorQuestion> questions;
    // Consumed front first, one answer per AskServerError call; once the queue is empty, each
    // question gets a value-initialised answer.
    std::deque<ServerErrorAnswer> answers;  // default: left without a choice
    std::vector<std::string> trayTips;
    int activity = 0;
    int begins = 0, ends = 0, trayErrors = 0, columnStores = 0;
    bool hidden = false, closing = false;
    // Stays -1 until SetProgressPosition is called.
    int progressPercent = -1;

    std::string StatusPanel(int index) const override { return panels[static_cast<std::size_t>(index)]; }
    void SetStatusPanel(int index, const std::string& text) override {
        panels[static_cast<std::size_t>(index)] = text;
        // Only panel 0 is logged and passed to onPanel.
        if (index != 0) return;
        panelHistory.push_back(text);
        if (onPanel) onPanel(text);
    }
    void ShowProgressBar(bool) override {}
    void SetProgressPosition(int percent) override { progressPercent = percent; }
    void StopLoadingBlink() override {}
    void StartLoadingBlink() override {}
    bool WindowHidden() const override { return hidden; }
    void SetTrayTip(const std::string& text) override { trayTips.push_back(text); }
    void ShowErrorInTray() override { ++trayErrors; }
    // Returns false once closing is set, so a test can make the window close in the middle of a
    // load.
    bool ProcessMessages() override { return !closing; }
    // Clears hidden as if the window had been restored, then reports whether the loader may go on.
    bool WaitUntilShown() override {
        hidden = false;
        return !closing;
    }
    bool Closing() const override { return closing; }
    int ActivityState() const override { return activity; }
    void SetActivityState(int state) override { activity = state; }
    void BeginNetworkActivity() override { ++begins; }
    void EndNetworkActivity() override { ++ends; }
    void CloseDetailsWindows() override {}
    void RepaintMain() override {}
    void StoreColumnWidths() override { ++columnStores; }
    // Every question is stored, even when no answer is queued.
    ServerErrorAnswer AskServerError(const ServerErrorQuestion& question) override {
        questions.push_back(question);
        if (answers.empty()) return {};
        ServerErrorAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

using testsupport::ScriptedPrompt;

// Yields queued values in order, reduced modulo bound. An empty queue or a bound of zero or less
// gives 0; for example, a queued 7 with bound 5 gives 2.
class ScriptedRandom : public IRandomSource {
public:
    std::deque<int> values;  // default 0
    int NextInt(int bound) override {
        if (values.empty()) return 0;
        int v = values.front();
        values.pop_front();
        return bound > 0 ? v % bound : 0;
    }
};

// A loader over the fakes, with a status parser that accepts by default
// and records its calls.
inline const char* kStatus = "!GENERAL\r\nUPDATE = 20261212140000\r\n!CLIENTS\r\nAAA:1:x\r\n";

// Builds a TDataLoader over the fakes, a fixed clock and a scratch folder. Members are constructed
// in declaration order, so folder, http, view, prompt, random, clock and urls all exist before
// loader receives references to them.
class LoaderFixture : public ::testing::Test {
protected:
    // The scratch name lets derived fixtures work in separate folders.
    explicit LoaderFixture(const std::string& scratch = "load_driver")
        : folder(testsupport::MakeScratchFolder(scratch)),
          clock(FixedClock::At({2026, 12, 12, 14, 5, 0}, -60)),
          loader(http, prompt, view, random, clock, urls, folder) {
        // Locator addresses are set only for networks 2 to 4, and network 4 also gets a name.
        urls.LocatorUrls[2] = "http://loc.example/data";
        urls.LocatorUrls[3] = "http://loc.example/whazzup/";
        urls.NetworkNames[4] = "NVAS";
        urls.LocatorUrls[4] = "http://nvas.example/whazzup";
        urls.WhoIsOnlineUrl = "http://web.example/data/who.html";
        // Parser stub that records mode and server as received. With no queued result, it sets
        // DataStamp and returns 0; otherwise it returns the next queued value and leaves State
        // untouched.
        loader.Hooks.ParseStatusFile = [this](int mode, int& server) {
            parses.push_back({mode, server});
            if (parseResults.empty()) {
                loader.State.DataStamp = "12/12/2026 15:00";
                return 0;
            }
            int r = parseResults.front();
            parseResults.pop_front();
            return r;
        };
        loader.Hooks.FillAllPages = [this](int mode, const std::string& text) { fills.push_back({mode, text}); };
        loader.Hooks.StoreVoiceServers = [this](int network, const std::vector<VoiceServerEntry>& v) {
            voiceNetwork = network;
            voice = v;
        };
        // Seeded so that tests can tell whether the loader replaced the earlier status text.
        view.panels[0] = " Previous status";
    }

    // "/status.txt" is always appended, so a URL with a trailing slash gets a doubled slash; pass
    // the locator URL without one.
    void ServeLocator(const std::string& url, const std::string& body) { http.responses[url + "/status.txt"] = {body}; }
    // Serves a 200 body, kStatus unless another is given.
    void ServeData(const std::string& url, const std::string& body = kStatus) { http.responses[url] = {body}; }
    // True if any Get call, successful or not, used exactly this URL.
    bool Requested(const std::string& url) const {
        for (const auto& r : http.requests)
            if (r == url) return true;
        return false;
    }

    std::string folder;
    FakeHttp http;
    FakeView view;
    ScriptedPrompt prompt;
    ScriptedRandom random;
    FixedClock clock;
    TNetworkUrls urls;
    TDataLoader loader;
    // The (mode, server) pairs the parse hook received, in call order.
    std::vector<std::pair<int, int>> parses;
    // Return codes for the parse hook, taken front first.
    std::deque<int> parseResults;
    std::vector<std::pair<int, std::string>> fills;
    int voiceNetwork = 0;
    std::vector<VoiceServerEntry> voice;
};

}  // namespace loadtest
