/*
 * Table tests for three text formatters used on the list pages: the controller level column, the
 * time-logged column and the description of staff and observer callsigns. Each case pairs its
 * inputs with the exact expected string. FormatAtcLevel and FormatTimeLogged return an empty
 * string for every input they reject, while DescribeStaffCallsign falls back to "Observer".
 */
#include <gtest/gtest.h>

#include "ui/PageFormatters.h"

namespace orvalink {
namespace {

// The same number maps differently by network: "4" gives "STU+" under network 2 and "S3" under
// network 3. Spaces around the value are trimmed, and "0", "13", non-numeric and empty values give
// "". Network 1 maps rating words instead of numbers, and lower-case "controller" is accepted too.
// In booking mode the value is a YYYYMMDD date spelled out with its weekday, and an impossible day
// or a seven-digit value gives "".
TEST(FormatAtcLevel, RatingsWebPageWordsAndBookingDates) {
    struct Case {
        const char* value;
        int network;
        bool booking;
        const char* expected;
    };
    const Case cases[] = {
        {"12", 2, false, "ADM"}, {"12", 3, false, "ADM"}, {"4", 2, false, "STU+"},
        {"4", 3, false, "S3"},   {" 5 ", 4, false, "C1"}, {"0", 2, false, ""},
        {"13", 2, false, ""},    {"x", 2, false, ""},     {"", 3, false, ""},
        {"Senior Controller", 1, false, "CTR+"}, {"Student", 1, false, "STU"},
        {"controller", 1, false, "CTR"},
        {"20261212", 2, true, "Sat 12 December 2026"}, {"20240229", 2, true, "Thu 29 February 2024"},
        {"20230229", 2, true, ""}, {"2026121", 2, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAtcLevel(c.value, c.network, c.booking), c.expected) << c.value;
}

// The stamp is a 14-digit YYYYMMDDhhmmss time. The elapsed minutes are rounded; under an hour they
// are shown as right-aligned minutes, otherwise as hours and two-digit minutes. For example, a
// stamp on the previous day at 09:30 is 1590 minutes before noon, so it reads "26 h 30 min".
TEST(FormatTimeLogged, RoundsMinutesAndPicksTheForm) {
    // 2026-12-12 12:00:00 UTC
    const std::int64_t noon = 1797076800;
    EXPECT_EQ(FormatTimeLogged("20261212115500", noon), "   5 min");
    // 59.6 minutes ago rounds to one hour.
    EXPECT_EQ(FormatTimeLogged("20261212110000", noon - 24), " 1 h 00 min");
    EXPECT_EQ(FormatTimeLogged("20261211093000", noon), "26 h 30 min");
    EXPECT_EQ(FormatTimeLogged("20261212120500", noon), "");  // in the future
    EXPECT_EQ(FormatTimeLogged("20261212120000", noon), "");  // zero minutes
    // A stamp with one digit missing, or with a letter inside it, is rejected before any date is
    // built.
    EXPECT_EQ(FormatTimeLogged("2026121211550", noon), "");   // short
    EXPECT_EQ(FormatTimeLogged("2026121x115500", noon), "");
    EXPECT_EQ(FormatTimeLogged("20261312115500", noon), "");  // month 13
    EXPECT_EQ(FormatTimeLogged("00010101000000", noon), "");  // the zero date of prefiled flights
    EXPECT_EQ(FormatTimeLogged("19891231235900", noon), "");
}

// The FIR-name callback knows only LFFF, so only the LFFF staff callsigns get the "Paris FIR" name
// in their text.
TEST(DescribeStaffCallsign, VatsimAndIvaoStaff) {
    auto firName = [](const std::string& code) {
        return code == "LFFF" ? std::string("Paris FIR") : std::string();
    };
    struct Case {
        const char* callsign;
        const char* position;
        int network;
        const char* expected;
    };
    // The prefix and suffix of the callsign decide the text, and the network number limits which
    // forms apply: "DE-DIR" is division staff under network 3 but a plain observer under 4. The
    // "#UNI" position gives "Unidentified Callsign", and an empty callsign is an observer.
    const Case cases[] = {
        {"VAT-US1", "#OBS", 2, "VATSIM staff (USA Region)"},
        {"VATNA", "#OBS", 2, "VATSIM staff (North America Division)"},
        {"VATEU", "#OBS", 1, "VATSIM staff (Europe Region)"},
        {"VATUSA_SUP", "#OBS", 2, "VATSIM staff (USA Region) - Supervisor"},
        {"ABC_SUP", "#OBS", 2, "VATSIM Supervisor"},
        {"VATSIM1", "#OBS", 2, "VATSIM Founder"},
        {"VATGV3", "#OBS", 2, "VATSIM Board of Governors VP"},
        {"VATCAR2", "#OBS", 2, "VATSIM staff (Caribbean Division)"},
        {"VATXX", "#OBS", 2, "VATSIM staff"},
        {"IVAO_PRE", "#OBS", 3, "IVAO HQ staff (President)"},
        {"IVAO-VPRE", "#OBS", 3, "IVAO HQ staff (Vicepresident)"},
        {"IVAO-RE", "#OBS", 3, "Observer"},
        {"DE-DIR", "#OBS", 3, "IVAO Germany division staff (Director)"},
        {"de_adir", "#OBS", 3, "IVAO Germany division staff (Assistant Director)"},
        {"LFFF-CHF", "#OBS", 3, "IVAO staff (Paris FIR Chief)"},
        {"LFFF-ACH", "#OBS", 3, "IVAO staff (Paris FIR Assistant Chief)"},
        {"EDDF-CH", "#OBS", 3, "Observer"},
        {"DE-DIR", "#OBS", 4, "Observer"},
        {"N123AB", "#UNI", 2, "Unidentified Callsign"},
        {"JOHN_OBS", "#OBS", 2, "Observer"},
        {"", "#OBS", 3, "Observer"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeStaffCallsign(c.callsign, c.position, c.network, firName), c.expected) << c.callsign;
}

}  // namespace
}  // namespace orvalink
