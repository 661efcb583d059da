// Whole loads against the fake network on loopback, through a real socket
// client and the real status parser. The suite is instantiated once per
// HTTP source we have (the loopback client here, the program's own client
// under Wine).
#pragma once

#include <gtest/gtest.h>

#include "data/DataSession.h"
#include "data/GlobalUnit.h"
#include "data/StatusParser.h"
#include "data/WhoIsOnline.h"
#include "tests/data/LoadFakes.h"
#include "tests/support/LoopbackHttp.h"
#include "tests/support/PeerProcess.h"

namespace fakenet {

using namespace orvalink;
using namespace loadtest;
using testsupport::HttpGetText;
using testsupport::ReadFileBytes;

// The parser's questions go back to the loader.
template <class Source>
class FakeNetLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        peer_ = new testsupport::PeerProcess;
        ASSERT_TRUE(peer_->Start("fakenet_peer", {"--clients", "300"})) << peer_->Error();
    }
    static void TearDownTestSuite() {
        delete peer_;
        peer_ = nullptr;
    }

    FakeNetLoad()
        : folder(testsupport::MakeScratchFolder("fakenet_load")),
          session(DataSessionParts{http, prompt, view, processing, random, SystemClock(), data, urls, folder}),
          loader(session.Loader()) {
        HttpGetText(peer_->Port(), "/control/reset");
        const std::string base = "http://127.0.0.1:" + std::to_string(peer_->Port());
        urls.LocatorUrls[2] = base + "/vatsim";
        urls.LocatorUrls[3] = base + "/ivao/";
        urls.LocatorUrls[4] = base + "/custom";
        urls.NetworkNames[4] = "Fake Net";
        urls.WhoIsOnlineUrl = base + "/data/who.html";
    }

    // The voice servers the session stored for a network.
    std::vector<std::string> VoiceNames(int network) const {
        std::vector<std::string> names;
        for (int i = 1; i <= data.VoiceServerCount[network]; ++i) names.push_back(data.VoiceServers[network][i][vsName]);
        return names;
    }

    void Fault(const std::string& name) { HttpGetText(peer_->Port(), "/control/" + name + "/on"); }
    std::string Log() { return HttpGetText(peer_->Port(), "/control/log"); }

    static testsupport::PeerProcess* peer_;
    std::string folder;
    Source http;
    FakeView view;
    ScriptedPrompt prompt;
    ScriptedRandom random;
    NullDataProcessingView processing;
    TNetworkUrls urls;
    TNetworkData data;
    TDataSession session;
    TDataLoader& loader;
};
template <class Source>
testsupport::PeerProcess* FakeNetLoad<Source>::peer_ = nullptr;

TYPED_TEST_SUITE_P(FakeNetLoad);

TYPED_TEST_P(FakeNetLoad, EachNetworkLoadsAndKeepsItsLastSession) {
    for (const int network : {2, 3, 4}) {
        SCOPED_TRACE(network);
        ASSERT_EQ(this->loader.VATSIMButtonClick(network), LoadOutcome::Loaded);
        EXPECT_GT(this->data.PilotCount, 100);
        EXPECT_GT(this->data.AtcCount, 10);
        EXPECT_EQ(this->data.ServerCount, 8);
        const char* names[] = {"", "", "VATSIM.tmp", "ivao.tmp", "Fake Net.tmp"};
        const std::string session = ReadFileBytes(this->folder + names[network]);
        EXPECT_EQ(session.rfind("![DateStamp]" + this->loader.State.DataStamp + "\r\n", 0), 0u);
        EXPECT_NE(session.find("\r\n!CLIENTS"), std::string::npos);
    }
    EXPECT_NE(ReadFileBytes(this->folder + "Fake Net.tmp").find("![Network]Fake Net\r\n"), std::string::npos);
    const std::vector<std::string> voice = this->VoiceNames(4);
    ASSERT_EQ(voice.size(), 2u);
    EXPECT_EQ(voice[0], "London ");
    EXPECT_TRUE(this->prompt.shown.empty());
}

TYPED_TEST_P(FakeNetLoad, AnotherCustomNetworkReadsItsLocatorAgain) {
    ASSERT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    ASSERT_EQ(this->loader.VATSIMButtonClick(4), LoadOutcome::Loaded);
    const int vatsimServers = this->urls.DataServerCount[2];
    const std::string bookings = "http://127.0.0.1:" + std::to_string(this->peer_->Port()) + "/bookings";

    // Not while a load runs: it reads the custom network's addresses.
    this->loader.State.LoadRunning = true;
    EXPECT_FALSE(this->session.SelectCustomNetwork(2, "Schedule", bookings));
    EXPECT_EQ(this->urls.NetworkNames[4], "Fake Net");
    this->loader.State.LoadRunning = false;

    ASSERT_TRUE(this->session.SelectCustomNetwork(2, "Schedule", bookings));
    EXPECT_EQ(this->urls.DataServerCount[4], 0);
    EXPECT_EQ(this->urls.DataServerCount[2], vatsimServers);
    ASSERT_EQ(this->loader.VATSIMButtonClick(4), LoadOutcome::Loaded);
    EXPECT_NE(this->Log().find("/bookings/status.txt"), std::string::npos);
    EXPECT_TRUE(this->data.BookingMode);
    EXPECT_EQ(this->data.AtcCount, 3);
    EXPECT_TRUE(this->prompt.shown.empty());
}

TYPED_TEST_P(FakeNetLoad, WebPageGivesTheSameTablesAsTheStatusData) {
    ASSERT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    const TNetworkData status = this->data;  // the status data's tables
    this->prompt.answers = {PromptAnswer::Yes};
    ASSERT_EQ(this->session.LoadWhoIsOnlinePage(), LoadOutcome::Loaded);
    const TNetworkData& page = this->data;  // now the page's tables
    EXPECT_EQ(page.CurrentNetwork, 1);
    ASSERT_EQ(page.PilotCount, status.PilotCount);
    ASSERT_EQ(page.AtcCount, status.AtcCount);
    ASSERT_EQ(page.ServerCount, status.ServerCount);
    const auto same = [](const TTextTable& a, const TTextTable& b, int count, std::initializer_list<int> columns) {
        for (int i = 1; i <= count; ++i)
            for (int c : columns) EXPECT_EQ(a[i][c], b[i][c]) << "row " << i << " column " << c;
    };
    same(page.PilotData, status.PilotData, status.PilotCount, {pcCallsign, pcName, pcDestination, pcMemberId});
    same(page.AtcData, status.AtcData, status.AtcCount,
         {acCallsign, acFrequency, acName, acMemberId, acServer, acLogonTime});
    same(page.ServerData, status.ServerData, status.ServerCount, {scIdent, scHost, scLocation, scName});
    EXPECT_NE(ReadFileBytes(this->folder + "VATSIM1.tmp").find("![DateStamp]"), std::string::npos);
}

TYPED_TEST_P(FakeNetLoad, FaultsEndAsTheUserIsTold) {
    // A redirecting locator with a message: the message, then the moved locator's only server.
    this->Fault("redirect");
    this->Fault("message");
    ASSERT_EQ(this->loader.VATSIMButtonClick(3), LoadOutcome::Loaded);
    ASSERT_EQ(this->prompt.shown.size(), 1u);
    EXPECT_EQ(this->prompt.shown[0].text, "A message from the IVAO network administrators :\r\rMaintenance tonight");
    EXPECT_NE(this->Log().find("/moved-ivao/status.txt\r\n/voice"), std::string::npos);
    EXPECT_NE(this->Log().find("/ivao/data3.txt"), std::string::npos);

    // The same data again are not newer: nothing changes.
    HttpGetText(TestFixture::peer_->Port(), "/control/reset");
    this->Fault("stale");
    ASSERT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    EXPECT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::NotLoaded);

    // Outdated data: the question with the age; "Do not load any data".
    HttpGetText(TestFixture::peer_->Port(), "/control/reset");
    this->Fault("outdated");
    this->view.answers = {{4, -1}};
    EXPECT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::NotLoaded);
    ASSERT_EQ(this->view.questions.size(), 1u);
    EXPECT_EQ(this->view.questions[0].label2, "were last updated on :");
    EXPECT_NE(this->view.questions[0].label3.find(" hours and "), std::string::npos);

    // No client list: the question without "Display these outdated data anyway".
    HttpGetText(TestFixture::peer_->Port(), "/control/reset");
    this->Fault("noclients");
    this->view.questions.clear();
    EXPECT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::NotLoaded);
    ASSERT_EQ(this->view.questions.size(), 1u);
    EXPECT_EQ(this->view.questions[0].label3, "\"No data found\"");
    EXPECT_EQ(this->view.questions[0].options.size(), 3u);

    // A locator that cannot be had: the warning, and nothing loaded.
    HttpGetText(TestFixture::peer_->Port(), "/control/reset");
    this->Fault("deadlocator");
    EXPECT_NE(this->loader.VATSIMButtonClick(4), LoadOutcome::Loaded);
    EXPECT_NE(this->prompt.shown.back().text.find("\r\rList of available servers cannot be retrieved"), std::string::npos);
    EXPECT_EQ(this->loader.State.CurrentNetwork, 2);
}

TYPED_TEST_P(FakeNetLoad, DeadAndCutServersAskForAnother) {
    this->Fault("dead");
    this->random.values = {0, 0, 0};  // voice list, server 1, preselect server 2
    this->view.answers = {{1, 0}};    // try the preselected other server
    ASSERT_EQ(this->loader.VATSIMButtonClick(3), LoadOutcome::Loaded);
    ASSERT_EQ(this->view.questions.size(), 1u);
    EXPECT_EQ(this->view.questions[0].label2, "127.0.0.1:" + std::to_string(TestFixture::peer_->Port()) + " server :");
    EXPECT_NE(this->Log().find("/ivao/data1.txt\r\n/ivao/data2.txt"), std::string::npos);

    HttpGetText(TestFixture::peer_->Port(), "/control/reset");
    this->Fault("cut");
    this->view.questions.clear();
    EXPECT_NE(this->loader.VATSIMButtonClick(3), LoadOutcome::Loaded);
    EXPECT_EQ(this->view.questions.size(), 1u);
    EXPECT_NE(this->prompt.shown.back().text.find("RW voice servers could not be retrieved"), std::string::npos);
    EXPECT_GT(this->data.PilotCount, 100);  // the data on show stay
    // The half-received data went with the failure.
    EXPECT_FALSE(testsupport::FileExists(this->loader.DataFilePath()));
}

TYPED_TEST_P(FakeNetLoad, EscDuringASlowDownloadStopsIt) {
    ASSERT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    const std::string session = ReadFileBytes(this->folder + "VATSIM.tmp");
    this->view.panels[0] = " shown";
    this->Fault("slow");
    // Esc on the third progress report of the status data.
    int reports = 0;
    this->view.onPanel = [&](const std::string& text) {
        if (text.rfind(" Receiving data ", 0) == 0 && ++reports == 3) this->loader.AbortBtnClick();
    };
    EXPECT_EQ(this->loader.VATSIMButtonClick(3), LoadOutcome::Aborted);
    EXPECT_EQ(this->loader.State.CurrentNetwork, 2);
    EXPECT_EQ(this->view.panels[0], " shown");
    EXPECT_EQ(this->prompt.shown.back().text, "Data downloading aborted");
    EXPECT_EQ(ReadFileBytes(this->folder + "VATSIM.tmp"), session);
    // The half-received data went with the abort.
    EXPECT_FALSE(testsupport::FileExists(this->loader.DataFilePath()));
    // Esc as the next transfer begins, before its request is made: it is
    // not made at all.
    HttpGetText(this->peer_->Port(), "/control/reset");
    this->view.onPanel = [&](const std::string& text) {
        if (text.find("(ESC to abort)") != std::string::npos) this->loader.AbortBtnClick();
    };
    EXPECT_EQ(this->loader.VATSIMButtonClick(3), LoadOutcome::Aborted);
    this->view.onPanel = nullptr;
    EXPECT_EQ(this->Log().find("/ivao/data"), std::string::npos) << this->Log();
    EXPECT_EQ(this->loader.State.CurrentNetwork, 2);
}

// Every download of a load has a size limit: a locator, a voice list or
// status data that never end are stopped there with the reason, their
// partial file goes, and the data on show stay.
TYPED_TEST_P(FakeNetLoad, EndlessDownloadsStopAtTheirLimits) {
    ASSERT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::Loaded);
    const int pilots = this->data.PilotCount;
    const std::string session = ReadFileBytes(this->folder + "VATSIM.tmp");
    this->Fault("endless");

    // IVAO's locator first: the warning names the limit; nothing is loaded.
    EXPECT_NE(this->loader.VATSIMButtonClick(3), LoadOutcome::Loaded);
    ASSERT_FALSE(this->prompt.shown.empty());
    EXPECT_NE(this->prompt.shown.back().text.find(TooLargeReason(kMaxLocatorFileBytes)), std::string::npos)
        << this->prompt.shown.back().text;
    EXPECT_FALSE(testsupport::FileExists(this->loader.DataFilePath()));

    // VATSIM's servers are known: its status data stop at theirs, and the
    // question names the reason.
    this->view.answers = {{3, -1}};  // "Do not load any data"
    EXPECT_EQ(this->loader.VATSIMButtonClick(2), LoadOutcome::Aborted);
    ASSERT_EQ(this->view.questions.size(), 1u);
    EXPECT_EQ(this->view.questions[0].label3, "\"" + TooLargeReason(kMaxStatusDataBytes) + "\"");
    EXPECT_FALSE(testsupport::FileExists(this->loader.DataFilePath()));
    EXPECT_EQ(this->data.PilotCount, pilots);
    EXPECT_EQ(this->data.CurrentNetwork, 2);
    EXPECT_EQ(ReadFileBytes(this->folder + "VATSIM.tmp"), session);
}

REGISTER_TYPED_TEST_SUITE_P(FakeNetLoad, EachNetworkLoadsAndKeepsItsLastSession, AnotherCustomNetworkReadsItsLocatorAgain,
                            WebPageGivesTheSameTablesAsTheStatusData, FaultsEndAsTheUserIsTold, DeadAndCutServersAskForAnother, EscDuringASlowDownloadStopsIt,
                            EndlessDownloadsStopAtTheirLimits);

}  // namespace fakenet

