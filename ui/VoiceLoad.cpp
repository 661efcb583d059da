/*
 * Runs the two channel downloads for the voice page and handles what the user sees of them. A
 * TeamSpeak query goes over a telnet session driven by TTeamSpeakQuery and pumped through the
 * event loop until the session ends. A Roger Wilco page is fetched by the HTTP source into the
 * channel file, then read back and parsed. Both set an activity state while they run and put back
 * the saved status text on any failure. A message waits until a window hidden in the tray is shown
 * again; AbortQuery and the abort flag end the two waits early.
 */
#include "ui/VoiceLoad.h"

#include <algorithm>
#include <exception>

#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "data/DataFiles.h"
#include "net/TnCnx.h"
#include "simlink/VoiceHandOver.h"

namespace orvalink {

namespace {

// The second panel while a base-station page comes in.
class TRogerWilcoProgress : public IHttpProgress {
public:
    explicit TRogerWilcoProgress(ILoadView& view) : view_(view) {}
    // Only the header's arrival changes the status panel; data blocks leave the screen as it is.
    void HeaderEnd(const std::vector<std::string>&) override { view_.SetStatusPanel(1, " Receiving RW info"); }
    void DocData(std::int64_t) override {}

private:
    ILoadView& view_;
};

}  // namespace

TVoiceLoader::TVoiceLoader(NetPlatform& net, IHttpSource& http, ILoadView& view, IPrompt& prompt,
                           std::string channelFile)
    : net_(net), http_(http), view_(view), prompt_(prompt), channelFile_(std::move(channelFile)) {}

TVoiceLoader::~TVoiceLoader() = default;

// Returns at once when the window is visible; otherwise pumps events until it is shown or the
// program closes, so callers still check Closing before prompting.
void TVoiceLoader::WaitForWindow() {
    if (!view_.WindowHidden()) return;
    view_.ShowErrorInTray();
    net_.PumpUntil([this] { return !view_.WindowHidden() || view_.Closing(); });
}

TVoiceLoadResult TVoiceLoader::LoadTeamSpeak(const std::string& address, const std::string& savedStatus) {
    TVoiceLoadResult result;
    // AbortQuery sets the activity to -1, which the ActivityState() > 0 checks below read as the
    // user's abort, so no warning follows it.
    view_.SetActivityState(6);
    TTeamSpeakQuery query(QueryTimeoutMs);
    bool connected = false;
    try {
        // A fresh session per query; the handlers capture query and this by reference, which holds
        // because tn_ is reset before this method returns.
        tn_ = std::make_unique<TTnCnx>(net_);
        tn_->Host = address;
        tn_->Port = QueryPort;
        tn_->OnDataAvailable = [&query](TTnCnx*, const char* data, int len) {
            if (data && len > 0) query.Received(data, static_cast<std::size_t>(len));
        };
        tn_->OnSessionConnected = [this](TTnCnx*, std::uint16_t error) {
            if (error != 0)
                prompt_.Show(PromptKind::Warning, PromptButtons::Ok, "Unable to connect. Error #" + IntToStr(error));
        };
        tn_->Connect();
        // wsConnecting and wsOpened mean the connect is still under way; any other state, or the
        // program closing, ends the wait.
        net_.PumpUntil([&] {
            const TSocketState state = tn_->State();
            return (state != wsConnecting && state != wsOpened) || view_.Closing();
        });
        connected = tn_->State() == wsConnected;
    } catch (const std::exception&) {
        connected = false;  // an address the socket layer refuses outright
    }

    if (!connected) {
        WaitForWindow();
        if (view_.ActivityState() > 0 && !view_.Closing())
            prompt_.Show(PromptKind::Warning, PromptButtons::Ok, "Cannot connect to " + address);
        view_.SetStatusPanel(1, savedStatus);
    } else {
        auto now = [this] { return static_cast<std::int64_t>(net_.NowMs()); };
        tn_->SendStr(query.Start(now()));
        // Each pump step hands the query the current time so it can send its next command or time
        // out; the wait ends when the query is over, the session drops or the program closes.
        net_.PumpUntil([&] {
            if (tn_->State() != wsConnected || view_.Closing()) return true;
            const std::string next = query.Poll(now());
            if (!next.empty()) tn_->SendStr(next);
            return query.Ended();
        });
        // Read before Close so that a hang-up by the server can be told apart from the close done
        // here.
        const bool stillConnected = tn_->State() == wsConnected;
        tn_->Close();
        // Only a finished answer on a session still open is parsed; a partial answer is dropped.
        if (query.Done() && stillConnected) {
            result.loaded = true;
            result.channels = ParseTeamSpeakChannels(query.Lines());
        } else if (view_.ActivityState() > 0 && !view_.Closing()) {
            // Not the user's abort: the server went silent or hung up.
            WaitForWindow();
            // The server's own error text wins, then the timeout, then the oversized answer, else
            // a plain hang-up.
            prompt_.Show(PromptKind::Warning, PromptButtons::Ok,
                         !query.ServerError().empty()
                             ? "The TeamSpeak server " + address + " answered:\r" + query.ServerError()
                         : query.TimedOut() ? std::string(kTeamSpeakTimeoutText)
                         : query.TooLong()  ? std::string(kTeamSpeakTooLongText)
                                            : "The TeamSpeak server " + address + " closed the connection");
            view_.SetStatusPanel(1, savedStatus);
        } else {
            view_.SetStatusPanel(1, savedStatus);
        }
    }
    tn_.reset();
    return result;
}

TVoiceLoadResult TVoiceLoader::LoadRogerWilco(const std::string& address, const std::string& savedStatus) {
    TVoiceLoadResult result;
    view_.SetActivityState(2);
    // The address goes into the request as it stands: only a plain host
    // (the page's own "http://" in front allowed) asks the server listed.
    const std::string_view host = std::string_view(address).substr(Copy(address, 1, 7) == "http://" ? 7 : 0);
    if (!IsPlainVoiceHost(host)) {
        prompt_.Show(PromptKind::Warning, PromptButtons::Ok, InvalidVoiceHostText(address));
        view_.SetStatusPanel(1, savedStatus);
        return result;
    }
    TRogerWilcoProgress progress(view_);
    // Starts out as an abort, so an abort set before the download skips the request and is handled
    // exactly like one.
    HttpGetResult got{false, 404, kAbortReason};
    if (!AbortFlag || !*AbortFlag)
        got = http_.Get(RogerWilcoChannelUrl(address, RogerWilcoPort), channelFile_, &progress, kMaxRogerWilcoPageBytes);
    // An abort or close that arrives as the last block lands turns a success into an abort; the
    // flag is cleared either way so it cannot carry into the next load.
    if (AbortFlag) {
        if (*AbortFlag || view_.Closing()) got = HttpGetResult{false, 404, kAbortReason};
        *AbortFlag = false;
    }
    if (!got.ok) {
        WaitForWindow();
        if (!got.Aborted() && !view_.Closing())
            prompt_.Show(PromptKind::Error, PromptButtons::Ok, got.reason + "\rRW server channel data not loaded");
        view_.SetStatusPanel(1, savedStatus);
        return result;
    }
    std::string page;
    // The file's size is checked again before it is read whole.
    if (FileSizeOf(channelFile_) > kMaxRogerWilcoPageBytes || !ReadWholeFile(channelFile_, page)) {
        prompt_.Show(PromptKind::Error, PromptButtons::Ok, "The RW server channel information could not be processed");
        view_.SetStatusPanel(1, savedStatus);
        return result;
    }
    // The byte count is taken before the line ends are removed.
    result.bytes = static_cast<long long>(page.size());
    view_.SetStatusPanel(1, " Received " + IntToStr(result.bytes) + " bytes");
    // The page's lines joined with nothing between them.
    page.erase(std::remove_if(page.begin(), page.end(), [](char c) { return c == '\r' || c == '\n'; }), page.end());
    result.channels = ParseRogerWilcoChannels(page);
    result.loaded = true;
    return result;
}

// Closing the session makes the pump's state check end the query wait, and activity -1 keeps
// LoadTeamSpeak from warning; the caller shows the returned text.
std::string TVoiceLoader::AbortQuery() {
    if (tn_) tn_->Close();
    view_.SetActivityState(-1);
    return "TeamSpeak channel data downloading aborted";
}

}  // namespace orvalink
