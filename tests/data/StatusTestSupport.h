// Shared pieces of the status parser and analysis tests: the small reference
// data of our own, records built field by field, and recording fakes.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "data/DataEvents.h"
#include "data/FirBoundaries.h"
#include "base/Prompt.h"
#include "data/ReferenceData.h"
#include "tests/support/TestPaths.h"

namespace statustest {

class OkPrompt : public orvalink::IPrompt {
public:
    orvalink::PromptAnswer Show(orvalink::PromptKind, orvalink::PromptButtons, const std::string&) override
    {
        return orvalink::PromptAnswer::Ok;
    }
};

// Reads tests/data/fixtures/status-ref.dat and status-fir.dat (from a
// scratch copy, as the readers write their error log beside the file).
inline bool LoadFixtureReference()
{
    // A folder of this run's own: suites of one build run side by side and
    // would otherwise rewrite each other's copy while it is read.
    const std::string folder =
        testsupport::MakeScratchFolder("status_reference_" + std::to_string(std::random_device{}()));
    bool ok = true;
    for (const char* name : {"status-ref.dat", "status-fir.dat"})
        ok = ok && testsupport::WriteFileBytes(folder + name, testsupport::ReadFileBytes(testsupport::SourcePath(
                                                                  std::string("tests/data/fixtures/") + name)));
    OkPrompt prompt;
    ok = ok && orvalink::ReadIcaoCodes(folder + "status-ref.dat", prompt, 300) &&
         orvalink::ReadFirBoundaries(folder + "status-fir.dat") == orvalink::FirReadResult::Ok;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return ok;
}

// A ':'-separated record with the given fields (numbered from 1) set.
inline std::string Record(const std::map<int, std::string>& fields, int count = 40)
{
    std::string out;
    for (int i = 1; i <= count; ++i) {
        const auto it = fields.find(i);
        if (it != fields.end()) out += it->second;
        out += ':';
    }
    return out;
}

inline std::string Pilot(const std::string& callsign, const std::string& lat, const std::string& lon,
                         const std::string& groundSpeed, const std::string& dep = "", const std::string& dest = "",
                         const std::string& server = "")
{
    return Record({{1, callsign}, {2, "100"}, {3, "Pilot " + callsign}, {4, "PILOT"}, {6, lat}, {7, lon},
                   {9, groundSpeed}, {12, dep}, {13, dep.empty() ? "" : "FL350"}, {14, dest}, {15, server}});
}

inline std::string Controller(const std::string& callsign, const std::string& server = "",
                              const std::string& facility = "4", const std::string& rating = "5")
{
    return Record({{1, callsign}, {2, "200"}, {3, "Ctl " + callsign}, {4, "ATC"}, {5, "118.500"}, {15, server},
                   {17, rating}, {19, facility}});
}

class FakeView : public orvalink::IDataProcessingView {
public:
    void BeginDataProcessing() override { ++begins; }
    void EndDataProcessing() override { ++ends; }
    std::string StatusText() const override { return status; }
    void SetStatusText(const std::string& text) override { status = text; }
    bool ProcessMessages() override { return !closing; }
    bool WindowHidden() const override { return hidden; }
    void SetTrayTip(const std::string& text) override { trayTips.push_back(text); }
    void SetAtisRefreshLabel(const std::string& text) override { atisLabel = text; }

    int begins = 0, ends = 0;
    std::string status;
    bool hidden = false;
    bool closing = false;
    std::vector<std::string> trayTips;
    std::string atisLabel = "<unset>";
};

class FakeHost : public orvalink::IStatusLoadHost {
public:
    int AskServerErrorChoice(int serverNumber, const std::string& message, const std::string& dataStamp) override
    {
        questions.push_back(message);
        stamps.push_back(dataStamp);
        askedServers.push_back(serverNumber);
        if (answers.empty()) return 2;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    int DownloadStatusData(int& serverNumber) override
    {
        downloads.push_back(serverNumber);
        if (!nextFile.empty()) testsupport::WriteFileBytes(dataFile, nextFile);
        return downloadResult;
    }

    std::deque<int> answers;
    std::vector<std::string> questions;
    std::vector<std::string> stamps;  // the data time each question was asked with
    std::vector<int> askedServers;
    std::vector<int> downloads;
    std::string dataFile;
    std::string nextFile;
    int downloadResult = 0;
};

}  // namespace statustest
