// One ATIS request: the network's ATIS page for a callsign fetched into a
// working file with the program's HTTP client, read, and stored in the
// controller's row. The window around it (status texts, the memo, the
// activity state) stays with the caller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/ListModel.h"
#include "data/GlobalUnit.h"
#include "data/HttpSource.h"
#include "ui/AtcDetails.h"

namespace orvalink {

struct TAtisRequestResult {
    bool received = false;  // the page came (it may still be an error page)
    bool aborted = false;   // the user stopped it: no message
    std::string errorText;  // the message of a failed download
    long long bytes = 0;    // size of the received page
    TAtisPage page;
    int row = 0;            // the row that was updated, 0 when none
};

// An ATIS page is a few lines; far larger is no ATIS page.
inline constexpr std::int64_t kMaxAtisPageBytes = 1ll << 20;

// The address of a callsign's ATIS page ("" when the network has none).
std::string AtisPageUrl(const std::string& atisUrl, const std::string& callsign);

// Fetches and stores one ATIS. workFile is the working file ("atis.tmp").
TAtisRequestResult RequestAtis(IHttpSource& http, const std::string& workFile, const std::string& atisUrl,
                               const std::string& callsign, TNetworkData& data, const DateTime& nowUtc);

// After an ATIS refresh: the Frequency column's icon of every item of a
// controller list whose caption is the callsign, from its row's ATIS (4 no
// ATIS, 2 ATIS naming a voice channel, 3 ATIS without one). An item whose
// row no longer holds the callsign keeps its icon. Returns the items changed.
std::vector<int> UpdateAtcVoiceIcons(ListModel& model, const TNetworkData& data, const std::string& callsign);

}  // namespace orvalink
