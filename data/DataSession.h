// The data session: the one owner of the road of a network data load. It
// holds the loader, the status parser and the guarded HTTP source, works on
// the data tables and the URL tables it is given, keeps the network on show
// in step between the loader's state and the tables, and tells whoever
// subscribed when the data on show were replaced. The pages, and later the
// map, the details windows, the simulator link and the gauge output, listen
// to that one notification instead of being called by the main window.
// The program and the tests build the same object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Prompt.h"
#include "base/RandomSource.h"
#include "data/DataEvents.h"
#include "data/GlobalUnit.h"
#include "data/HttpSource.h"
#include "data/LoadDriver.h"
#include "data/LoadView.h"
#include "data/LocatorFile.h"
#include "data/StatusParser.h"

namespace orvalink {

struct TSettings;

// What replaced the data on show: mode 1 a download ("S" status data, "D"
// stamped with the download time), 2 a file (text = its name), 3 a last
// session, 4 a refill of the same data.
struct DataReplaced {
    int mode = 0;
    std::string text;
};

// Where the session's parts come from. The HTTP source, prompt, views,
// random source and clock are the program's (or a test's); the tables are
// the ones the pages read.
struct DataSessionParts {
    IHttpSource& http;
    IPrompt& prompt;
    ILoadView& view;
    IDataProcessingView& processing;
    IRandomSource& random;
    const IClock& clock;
    TNetworkData& data;
    TNetworkUrls& urls;
    std::string programFolder;
};

class TDataSession : private IStatusLoadHost {
public:
    explicit TDataSession(const DataSessionParts& parts);
    TDataSession(const TDataSession&) = delete;
    TDataSession& operator=(const TDataSession&) = delete;

    TDataLoader& Loader() { return *loader_; }
    const TDataLoader& Loader() const { return *loader_; }
    StatusParser& Parser() { return *parser_; }
    TNetworkData& Data() { return data_; }
    const TNetworkData& Data() const { return data_; }
    TNetworkUrls& Urls() { return urls_; }
    const TNetworkUrls& Urls() const { return urls_; }
    // The HTTP source of the session's loads, for the other transfers of
    // the program (weather): it starts nothing once the program is closing.
    IHttpSource& Http() { return http_; }

    // The settings the loads use: locator addresses and the custom network,
    // the outdated-data limit, autosave, what the parser shows and the extra
    // voice server.
    void ApplySettings(const TSettings& settings);
    // The same without touching the URL tables (the data servers learned so
    // far stay): after the connection settings were changed.
    void ApplyLoadSettings(const TSettings& settings);
    // Makes a preset the custom network; its locator is read again at the
    // next load. Refused (false) while a load runs, which reads the custom
    // network's addresses as it goes.
    bool SelectCustomNetwork(int preset, const std::string& name, const std::string& url);
    // Whether the custom network has both a name and a locator address.
    bool CustomNetworkSet() const;

    // The commands of the load road. Each one leaves the tables' network
    // in step with the loader's.
    LoadOutcome LoadNetwork(int network, bool shiftHeld);
    LoadOutcome LoadWhoIsOnlinePage();
    LoadOutcome LoadDataFile(const std::string& path);
    bool SaveDataFile(const std::string& path);
    LoadOutcome LastSessionClick(int network);
    bool ExportServerList(const std::string& path);
    void Abort();
    bool LoadRunning() const { return loader_->State.LoadRunning; }

    // Called whenever the data on show were replaced, in subscription order.
    using DataReplacedHandler = std::function<void(const DataReplaced&)>;
    int Subscribe(DataReplacedHandler handler);
    void Unsubscribe(int subscription);

private:
    // Starts no transfer once the program is closing.
    class GuardedHttp : public IHttpSource {
    public:
        GuardedHttp(ILoadView& view, IHttpSource& inner) : view_(view), inner_(inner) {}
        HttpGetResult Get(const std::string& url, const std::string& path, IHttpProgress* progress,
                          std::int64_t maxBytes) override;
        void Abort() override { inner_.Abort(); }
        bool Busy() const override { return inner_.Busy(); }

    private:
        ILoadView& view_;
        IHttpSource& inner_;
    };

    int AskServerErrorChoice(int serverNumber, const std::string& message, const std::string& dataStamp) override;
    int DownloadStatusData(int& serverNumber) override;
    void SetupHooks();
    void SyncLoadState();
    void NotifyDataReplaced(int mode, const std::string& text);

    TNetworkData& data_;
    TNetworkUrls& urls_;
    GuardedHttp http_;
    std::unique_ptr<TDataLoader> loader_;
    std::unique_ptr<StatusParser> parser_;
    std::string extraRw_ = "x";
    struct Subscriber {
        int id;
        DataReplacedHandler handler;
    };
    std::vector<Subscriber> subscribers_;
    int lastSubscription_ = 0;
};

}  // namespace orvalink
