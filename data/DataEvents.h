// What the data core shows while it parses and analyses, and what it asks of
// the load driver, as small interfaces: the main window and the load driver
// implement them, tests pass fakes.
#pragma once

#include <string>

namespace orvalink {

class IDataProcessingView {
public:
    virtual ~IDataProcessingView() = default;
    // Lists show the hourglass and the map's tools are off in between.
    virtual void BeginDataProcessing() = 0;
    virtual void EndDataProcessing() = 0;
    // The first status-bar panel.
    virtual std::string StatusText() const = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    // Processes pending window messages; false when the program is closing,
    // so the caller stops at once.
    virtual bool ProcessMessages() = 0;
    virtual bool WindowHidden() const = 0;
    // The tray tip while the window is hidden (tray icon action 2).
    virtual void SetTrayTip(const std::string& text) = 0;
    // The ATIS details window's "ATIS refreshing allowed..." label.
    virtual void SetAtisRefreshLabel(const std::string& text) = 0;
};

// The load driver, as the status data parser calls it back.
class IStatusLoadHost {
public:
    virtual ~IStatusLoadHost() = default;
    // The server-data warning: 0 show the data anyway, 1 use the web page,
    // 2 load nothing, n + 2 retry with data server n. dataStamp is the time
    // of the data being read, which an outdated-data warning shows.
    virtual int AskServerErrorChoice(int serverNumber, const std::string& message, const std::string& dataStamp) = 0;
    // Downloads the status data of server serverNumber into the working
    // file: 0 loaded, 1 web page, 2 nothing; serverNumber may change.
    virtual int DownloadStatusData(int& serverNumber) = 0;
};

// Does nothing; for callers without a window (bench, fuzzing).
class NullDataProcessingView : public IDataProcessingView {
public:
    void BeginDataProcessing() override {}
    void EndDataProcessing() override {}
    std::string StatusText() const override { return status_; }
    void SetStatusText(const std::string& text) override { status_ = text; }
    bool ProcessMessages() override { return true; }
    bool WindowHidden() const override { return false; }
    void SetTrayTip(const std::string&) override {}
    void SetAtisRefreshLabel(const std::string&) override {}

private:
    std::string status_;
};

}  // namespace orvalink
