/*
 * Fetches one controller's ATIS page through the given HTTP source into a working file, reads it
 * back, and hands the text to ParseAtisPage and StoreAtisPage so the controller's row holds the
 * new ATIS. UpdateAtcVoiceIcons then brings a list's Frequency icons in line with that row.
 */
#include "ui/AtisRequest.h"

#include "base/FileUtils.h"
#include "ui/FlightDetails.h"

namespace orvalink {

std::string AtisPageUrl(const std::string& atisUrl, const std::string& callsign) {
    // No ATIS address gives an empty URL rather than the bare callsign.
    return atisUrl.empty() ? std::string() : atisUrl + callsign;
}

TAtisRequestResult RequestAtis(IHttpSource& http, const std::string& workFile, const std::string& atisUrl,
                               const std::string& callsign, TNetworkData& data, const DateTime& nowUtc) {
    TAtisRequestResult result;
    const HttpGetResult got = http.Get(AtisPageUrl(atisUrl, callsign), workFile, nullptr, kMaxAtisPageBytes);
    if (!got.ok) {
        // A user abort carries no error text, so the caller shows no message.
        result.aborted = got.Aborted();
        if (!result.aborted) result.errorText = got.reason + "\r\rATIS could not be retrieved";
        return result;
    }
    std::string bytes;
    if (!ReadWholeFile(workFile, bytes)) {
        result.errorText = "The ATIS page could not be read\r\rATIS could not be retrieved";
        return result;
    }
    // received is set once the file is read, even when the page turns out to be an error page.
    result.received = true;
    result.bytes = static_cast<long long>(bytes.size());
    result.page = ParseAtisPage(bytes);
    result.row = StoreAtisPage(data, callsign, result.page, nowUtc);
    return result;
}

std::vector<int> UpdateAtcVoiceIcons(ListModel& model, const TNetworkData& data, const std::string& callsign) {
    std::vector<int> changed;
    for (int i = 0; i < model.Count(); ++i) {
        ListItem& item = *model.MutableItem(i);
        if (item.Text(0) != callsign || !AtcRowHolds(data, item.row, callsign)) continue;
        const std::vector<std::string>& row = data.AtcData[static_cast<std::size_t>(item.row)];
        const int icon = CellOf(row, acAtis).empty() ? 4 : CellOf(row, acVoiceChannel).empty() ? 3 : 2;
        // Items whose icon already matches are not reported as changed.
        if (item.ImageOf(1) == icon) continue;
        item.SetColumnImage(1, icon);
        changed.push_back(i);
    }
    return changed;
}

}  // namespace orvalink
