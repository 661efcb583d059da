// The shipped reference data for the tests that read them, read again when
// another test has put its own lists in their place; and rows appended to
// the lists of one section for the length of a test, for cases the shipped
// data have no example of.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/ReferenceData.h"
#include "tests/data/StatusTestSupport.h"
#include "tests/support/TestPaths.h"

namespace reftest {

// True when the lists and the zone table hold refdata/orvalink.dat (and the
// boundaries refdata/fir.dat).
inline bool EnsureShippedReference()
{
    using namespace orvalink;
    static std::size_t airports = 0;
    const bool shipped = airports != 0 && AirportCodes.size() == airports && AirportIndex("YSSY") >= 0 &&
                         FindInList(UirCodes, "EURN") >= 0 && TimeZoneTable[41].name == "United Kingdom" &&
                         TimeZoneTable[90].name == "Australian Eastern" && !FirBoundaries.empty();
    if (shipped) return true;
    const std::string folder = ::testsupport::MakeScratchFolder("shipped_reference");
    for (const char* name : {"orvalink.dat", "fir.dat"})
        if (!::testsupport::WriteFileBytes(folder + name,
                                         ::testsupport::ReadFileBytes(::testsupport::SourcePath(std::string("refdata/") + name))))
            return false;
    statustest::OkPrompt prompt;
    if (!ReadIcaoCodes(folder + "orvalink.dat", prompt, 300) ||
        ReadFirBoundaries(folder + "fir.dat") != FirReadResult::Ok)
        return false;
    airports = AirportCodes.size();
    return true;
}

class ExtraRows {
public:
    explicit ExtraRows(std::vector<orvalink::TStringList*> lists) : lists_(std::move(lists)) {}
    ExtraRows(const ExtraRows&) = delete;
    ExtraRows& operator=(const ExtraRows&) = delete;
    ~ExtraRows()
    {
        for (orvalink::TStringList* list : lists_) list->resize(list->size() - static_cast<std::size_t>(added_));
    }
    // Cells in the lists' order; missing ones are empty.
    void Add(const std::vector<std::string>& cells)
    {
        for (std::size_t i = 0; i < lists_.size(); ++i) lists_[i]->push_back(i < cells.size() ? cells[i] : "");
        ++added_;
    }
    int LastRow() const { return static_cast<int>(lists_[0]->size()) - 1; }

private:
    std::vector<orvalink::TStringList*> lists_;
    int added_ = 0;
};

inline std::vector<orvalink::TStringList*> AirlineLists()
{
    using namespace orvalink;
    return {&AirlineIcaoCodes, &AirlineIataCodes, &AirlineNames, &AirlineTelephony, &AirlineWebsites, &AirlineNetworks};
}

inline std::vector<orvalink::TStringList*> AirportLists()
{
    using namespace orvalink;
    return {&AirportCodes, &AirportNames, &AirportPositions, &AirportAliases, &AirportFirs, &AirportTimeZones};
}

}  // namespace reftest
