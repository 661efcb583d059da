// The gauge module's logic, apart from the simulator's panel interface: the
// module state, what the toggle gauge does on each update (reading the
// program's files, asking for data), the list gauge's buttons and the texts
// of its elements. Everything outside (files in the current folder, the
// window-message broadcast, the shell, the simulator's services) goes through
// IGaugeSurroundings, so tests drive it with fakes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "simlink/GaugeFormats.h"
#include "simlink/VoiceHandOver.h"

namespace orvalink::gauge {

inline constexpr int kRowsPerPage = 14;
inline constexpr std::uint32_t kComRadioSetEvent = 0x100AB;
inline constexpr std::uint32_t kListPanelIdent = 12777;
inline constexpr int kTokenLatitude = 71;
inline constexpr int kTokenLongitude = 72;
// The host-name fragment that marks the IVAO network's TeamSpeak servers
// (the program's voice join uses the same setting).
inline constexpr std::string_view kTeamSpeakHostFragment = kIvaoTeamSpeakFragment;

class IGaugeSurroundings {
public:
    virtual ~IGaugeSurroundings() = default;
    // Whole binary files in the current folder; false when missing.
    virtual bool ReadFile(const char* name, std::string& bytes) = 0;
    virtual bool WriteFile(const char* name, std::string_view bytes) = 0;
    // Removes the name itself: a link there goes, never what it names.
    virtual void DeleteFile(const char* name) = 0;
    // The registered message "olgauge" to every top-level window.
    virtual void BroadcastCommand(std::int32_t code) = 0;
    virtual void ShellOpen(const std::string& target) = 0;
    virtual void TriggerKeyEvent(std::uint32_t eventId, std::uint32_t value) = 0;
    virtual void TogglePanelWindow(std::uint32_t ident) = 0;
    // A token variable of the simulator (the aircraft's position).
    virtual double TokenValue(int token) = 0;
};

// ConnectSelected's frequency: "123.45" gives 12345; 0 (tune nothing) without
// a decimal point or when not a number.
int FrequencyNumber(std::string_view frequency);
// The decimal digits read as hexadecimal digits (12345 gives 0x12345).
std::uint32_t ToBcd(int number);
// Great-circle distance in nautical miles between two positions in
// simulator units; never NaN, never outside 0..10800.
float DistanceNm(double lat1, double lon1, double lat2, double lon2);
// True when voice names a TeamSpeak server of the network that marks its
// servers with kTeamSpeakHostFragment.
bool IsTeamSpeakVoice(std::string_view voice);

class TGaugeModule {
public:
    explicit TGaugeModule(IGaugeSurroundings& surroundings) : io_(surroundings) {}

    // Toggle gauge callback: service 6 before each update, 12 before removal.
    void ToggleGaugeCallback(int serviceId);

    // Mouse handlers of the list and toggle gauges.
    void PreviousPage();
    void NextPage();
    void SelectPreviousRow();
    void SelectNextRow();
    void RequestData();
    void ConnectSelected();
    void PreviousTuneMode() { Step(tuneMode_, -1); }
    void NextTuneMode() { Step(tuneMode_, +1); }
    void PreviousNetwork() { Step(networkSelector_, -1); }
    void NextNetwork() { Step(networkSelector_, +1); }
    void PreviousAutoLoadMode() { StepAutoLoad(-1); }
    void NextAutoLoadMode() { StepAutoLoad(+1); }
    void ToggleAtisView();
    void ToggleListWindow() { io_.TogglePanelWindow(kListPanelIdent); }

    // Texts of the list gauge, each at most 40 characters (status 28).
    std::string TitleLineString() const;
    std::string SubtitleLineString() const;
    std::string ListRowString(int row) const;
    std::uint32_t ListRowColour(int row) const;  // 0x00BBGGRR
    std::string PageNumberString() const;
    std::string StatusString() const;
    std::string SelectedTitleString() const;
    std::string SelectedNameString() const;
    int NetworkIconIndex() const { return networkSelector_ - 1; }
    int TuneModeIconIndex() const { return tuneMode_ - 1; }
    int AutoLoadIconIndex() const { return autoLoadMode_ - 1; }
    int RangeLampState() const { return rangeLamp_; }
    int SelectionLampState() const { return selectionLamp_; }

    // For tests and the host's checks.
    int StationCount() const { return stationCount_; }
    int Selection() const { return selection_; }
    int Page() const { return page_; }
    int PageCount() const { return pageCount_; }
    int LanMode() const { return lanMode_; }
    bool Requested() const { return requested_ != 0; }

private:
    void FirstCall();
    void Poll();
    void ReadStationFile();
    void SendRequest(std::int32_t code);
    void WriteLanFile(std::int32_t code, std::string_view line2);
    void JoinVoice(const std::string& voice);
    void Step(int& value, int delta);
    void StepAutoLoad(int delta);
    void SelectRow(int selection);
    bool ValidSelection() const { return selection_ >= 1 && selection_ <= stationCount_; }

    IGaugeSurroundings& io_;
    int defaultNetwork_ = 1;
    int autoLoadMode_ = 3;
    int reloadOnMove_ = 1;
    int programRunning_ = 1;
    int pollFactor_ = 1;
    int updateCounter_ = 0;
    bool firstCall_ = true;
    int lanMode_ = 0;
    int view_ = 0;
    int stationCount_ = -1;
    int selection_ = -1;
    int pageCount_ = 1;
    int page_ = 1;
    std::string selectionKey_ = "***";
    int tuneMode_ = 1;
    int rangeLamp_ = 1;
    int selectionLamp_ = 1;
    int requested_ = 0;
    int tuningCountdown_ = 0;
    double previousLatitude_ = 0;
    double previousLongitude_ = 0;
    int networkSelector_ = 1;
    TTeamSpeakConfig teamSpeak_{};
    std::vector<TGaugeRecord> records_;
    // Size of a station file seen unfinished at the last poll.
    std::size_t unfinishedSize_ = 0;
};

}  // namespace orvalink::gauge
