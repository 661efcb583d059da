#include "ui/AtisRequest.h"

#include "base/FileUtils.h"

namespace orvalink {

std::string AtisPageUrl(const std::string& atisUrl, const std::string& callsign) {
    return atisUrl.empty() ? std::string() : atisUrl + callsign;
}

TAtisRequestResult RequestAtis(IHttpSource& http, const std::string& workFile, const std::string& atisUrl,
                               const std::string& callsign, TNetworkData& data, const DateTime& nowUtc) {
    TAtisRequestResult result;
    const HttpGetResult got = http.Get(AtisPageUrl(atisUrl, callsign), workFile, nullptr);
    if (!got.ok) {
        result.aborted = got.Aborted();
        if (!result.aborted) result.errorText = got.reason + "\r\rATIS could not be retrieved";
        return result;
    }
    std::string bytes;
    if (!ReadWholeFile(workFile, bytes)) {
        result.errorText = "The ATIS page could not be read\r\rATIS could not be retrieved";
        return result;
    }
    result.received = true;
    result.bytes = static_cast<long long>(bytes.size());
    result.page = ParseAtisPage(bytes);
    result.row = StoreAtisPage(data, callsign, result.page, nowUtc);
    return result;
}

}  // namespace orvalink
