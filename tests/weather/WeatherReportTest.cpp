/*
 * Exercises DecodeWeatherReport, which reads one METAR or TAF line group by group into a
 * TWeatherReport, by feeding it lines and checking the fields it fills. Every call passes a fixed
 * clock, so a day-of-month in a time group is placed in a month by that clock and results do not
 * depend on when the tests run. The helpers At, Metar and Taf build that clock and wrap the two
 * call forms, and most tests loop over tables of lines and expected values, tagging each failure
 * with its input. A line that cannot be decoded shows up as a Station of "ERROR!". The counted
 * layer, range, runway-state and forecast-temperature arrays are read from index 1.
 */
#include "weather/WeatherReport.h"

#include <climits>

#include <gtest/gtest.h>

#include <string>

namespace orvalink {
namespace {

// Adds the encoded time of day to the encoded date to get one instant; seconds are always zero
// here, so a finer instant is made by adding a fraction of a day, as the 50.0/86400 (fifty
// seconds) further down does. EXPECT_TRUE only records a failure and does not stop the helper.
TDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    TDateTime date = 0, time = 0;
    EXPECT_TRUE(TryEncodeDate(year, month, day, date));
    EXPECT_TRUE(TryEncodeTime(hour, minute, 0, time));
    return date + time;
}

// The clock for every test that does not give its own: 9 December at 13:10, so a report day of 09
// lands in December of that year.
const TDateTime kNow = At(2026, 12, 9, 13, 10);

// The second argument false selects METAR rules, quick switches on the shortened decoding checked
// later, and now places the report day in a month. A fresh record per call means nothing carries
// over from an earlier line; reuse of one record is tested separately at the end.
TWeatherReport Metar(const std::string& line, bool quick = false, TDateTime now = kNow) {
    TWeatherReport r;
    DecodeWeatherReport(line, false, quick, r, now);
    return r;
}

// Same as Metar with the TAF flag set and quick decoding always off.
TWeatherReport Taf(const std::string& line, TDateTime now = kNow) {
    TWeatherReport r;
    DecodeWeatherReport(line, true, false, r, now);
    return r;
}

// A full European report: wind with gust and variable sector, 9999 visibility, weather, two cloud
// layers, temperature, hectopascal pressure and a NOSIG trend.
TEST(WeatherDecoder, EuropeanMetarAllGroups) {
    const TWeatherReport r =
        Metar("EDDF 091250Z 27015G25KT 240V300 9999 -RA FEW020 BKN040CB 15/10 Q1013 NOSIG");
    EXPECT_EQ(r.Station, "EDDF");
    // Day 09 with time 12:50 is placed in December because kNow is 9 December.
    EXPECT_DOUBLE_EQ(r.ObservationTime, At(2026, 12, 9, 12, 50));
    EXPECT_EQ(r.WindDirection, 270);
    EXPECT_EQ(r.WindSpeed, 15);
    EXPECT_EQ(r.WindGust, 25);
    EXPECT_EQ(r.WindVariableFrom, 240);
    EXPECT_EQ(r.WindVariableTo, 300);
    EXPECT_EQ(r.Visibility, kVisibility10KmOrMore);
    // Intensity words are followed by two spaces in the expected text, while "In the vicinity" is
    // followed by one (see PresentWeather).
    EXPECT_EQ(r.Weather, "Light  Rain");
    ASSERT_EQ(r.CloudCount, 2);
    EXPECT_EQ(r.Layers[1].Cover, "Few (1/8-2/8)");
    EXPECT_EQ(r.Layers[1].BaseFeet, 2000);
    EXPECT_EQ(r.Layers[1].CloudType, "");
    EXPECT_EQ(r.Layers[2].Cover, "Broken (5/8-7/8)");
    EXPECT_EQ(r.Layers[2].BaseFeet, 4000);
    EXPECT_EQ(r.Layers[2].CloudType, "Cumulonimbus");
    EXPECT_EQ(r.Temperature, 15);
    EXPECT_EQ(r.DewPoint, 10);
    EXPECT_EQ(r.Pressure, 1013);
    EXPECT_EQ(r.PressureUnit, "hectopascal");
    // NOSIG is a trend group, and a trend ends the decoding (checked with the runway states), so
    // nothing reaches Remarks.
    EXPECT_EQ(r.Remarks, "");
    EXPECT_EQ(r.VerticalVisibility, kWeatherNone);
}

// US reports: AUTO and COR kinds, statute-mile visibility, CLR sky, inches-of-mercury pressure,
// minus temperatures, recent weather and remarks.
TEST(WeatherDecoder, UsMetarWithRemarksAndRecentWeather) {
    TWeatherReport r = Metar("KJFK 091251Z AUTO 18005KT 10SM CLR 22/12 A2992 RMK AO2 SLP132");
    EXPECT_EQ(r.ReportKind, "Automated Report");
    // 10SM gives 16000: in these expectations each statute mile counts as 1600 metres (see
    // VisibilityForms).
    EXPECT_EQ(r.Visibility, 16000);
    // CLR is stored as a marker value in CloudCount rather than as a number of layers.
    EXPECT_EQ(r.CloudCount, kCloudClr);
    // A2992 keeps its four digits as they stand; PressureUnit tells the caller how to read them.
    EXPECT_EQ(r.Pressure, 2992);
    EXPECT_EQ(r.PressureUnit, "inches mercury");
    // Remarks hold every token after RMK, each with its leading blank.
    EXPECT_EQ(r.Remarks, " AO2 SLP132");

    r = Metar("KBOS 091254Z COR 36010KT 3SM -SN BR OVC008 M02/M04 A2990 RERA RESN REXX RE12 RMK AO2");
    EXPECT_EQ(r.ReportKind, "Corrected Report");
    EXPECT_EQ(r.Temperature, -2);
    EXPECT_EQ(r.DewPoint, -4);
    // RERA and RESN add their phenomena; REXX and RE12 add nothing, and decoding still goes on to
    // the remarks.
    EXPECT_EQ(r.RecentWeather, " Rain Snow");
    EXPECT_EQ(r.Remarks, " AO2");
}

TEST(WeatherDecoder, CavokAndTrailingEqualsSign) {
    const TWeatherReport r = Metar("EGLL 091250Z 00000KT CAVOK 12/08 Q1020");
    EXPECT_EQ(r.WindSpeed, 0);
    // CAVOK sets both the visibility and the cloud count to their own markers.
    EXPECT_EQ(r.Visibility, kVisibilityCavok);
    EXPECT_EQ(r.CloudCount, kCloudCavok);
    EXPECT_EQ(r.Temperature, 12);
    EXPECT_EQ(r.Pressure, 1020);

    // A trailing "=" and blanks around the line must not change the result: both lines give the
    // same pressure unit and temperature.
    const TWeatherReport a = Metar("EDDF 091250Z 27015KT 9999 FEW020 15/10 Q1013=");
    const TWeatherReport b = Metar("  EDDF 091250Z 27015KT 9999 FEW020 15/10 Q1013  ");
    EXPECT_EQ(a.Pressure, 1013);
    EXPECT_EQ(a.PressureUnit, b.PressureUnit);
    EXPECT_EQ(a.Temperature, b.Temperature);
    EXPECT_EQ(a.CloudCount, 1);
}

// Each line must be rejected as a whole, which shows as Station holding "ERROR!".
TEST(WeatherDecoder, LinesThatCannotBeDecoded) {
    const struct {
        const char* line;
        TDateTime now;
    } cases[] = {
        {"", kNow},
        {"   ", kNow},
        {"EDDF", kNow},                           // one token
        {"EDD 091250Z 27015KT", kNow},            // first token too short
        {"EDDFX 091250Z 27015KT", kNow},          // station of five characters
        {"EDDF 27015KT 9999", kNow},              // METAR without time group
        {"EDDF 091260Z 27015KT", kNow},           // minute 60
        {"EDDF 092450Z 27015KT", kNow},           // hour 24
        {"EDDF 001250Z 27015KT", kNow},           // day 0
        {"EDDF AAZZZZZ 27015KT", kNow},           // day not a number
        {"EDDF 301250Z 27015KT", At(2026, 3, 1)}, // 30 February
    };
    // The last case needs its own clock: with 1 March as now, day 30 is placed in February, which
    // has no 30th.
    for (const auto& c : cases) EXPECT_EQ(Metar(c.line, false, c.now).Station, "ERROR!") << c.line;
}

// In these cases a day no more than one past the clock's UTC day stays in the clock's month, and a
// larger day moves to the month before, across a year end too: day 30 on 1 December gives 30
// November, day 31 on 1 January gives 31 December of the year before.
TEST(WeatherDecoder, ReportDayIsPlacedInTheMonthOfTheUtcDate) {
    const struct {
        const char* line;
        TDateTime now;
        TDateTime expected;
    } cases[] = {
        {"EDDF 301250Z 27015KT", At(2026, 12, 1, 9, 0), At(2026, 11, 30, 12, 50)},
        {"EDDF 311250Z 27015KT", At(2026, 1, 1, 0, 30), At(2025, 12, 31, 12, 50)},
        // the 1st of February shortly after midnight UTC (still 31 January in the
        // evening west of Greenwich): a report of the 1st is from February
        {"EDDF 010050Z 27015KT", At(2026, 2, 1, 1, 0), At(2026, 2, 1, 0, 50)},
        // the last seconds of a month are still that month
        {"EDDF 011250Z 27015KT", At(2026, 11, 30, 23, 59) + 50.0 / 86400, At(2026, 11, 1, 12, 50)},
        // tomorrow's day counts as this month (clock slightly behind)
        {"EDDF 101250Z 27015KT", At(2026, 12, 9, 23, 59), At(2026, 12, 10, 12, 50)},
    };
    for (const auto& c : cases) {
        const TWeatherReport r = Metar(c.line, false, c.now);
        EXPECT_EQ(r.Station, "EDDF") << c.line;
        EXPECT_DOUBLE_EQ(r.ObservationTime, c.expected) << c.line;
    }
}

// Each group stands between the time group and 9999, so an unrecognised wind group leaves the wind
// defaults.
TEST(WeatherDecoder, WindGroups) {
    const struct {
        const char* group;
        int direction, speed, gust;
    } cases[] = {
        {"/////KT", 0, kWindNotAvailable, 0},
        {"VRB03KT", -1, 3, 0},
        {"10010MPS", 100, 20, 0},
        {"18020KMH", 180, 11, 0},   // 10.8
        {"18075KMH", 180, 40, 0},   // 40.5: halves go to the even neighbour
        {"27015G25KT", 270, 15, 25},
        {"27015G20MPS", 270, 30, 40},
        {"27015", 0, kWindNoGroup, 0},
        {"270//KT", 270, 0, 0},
    };
    // Expected values: VRB gives direction -1; MPS speeds are doubled (10 to 20, 15 and 20 to 30
    // and 40); KMH speeds are divided by 1.852 and rounded, 20 to 10.8 to 11 and 75 to 40.5 to 40;
    // a group without a unit gives kWindNoGroup; all slashes give kWindNotAvailable, and slashes
    // only for the speed give 0.
    for (const auto& c : cases) {
        const TWeatherReport r = Metar(std::string("EDDF 091250Z ") + c.group + " 9999");
        EXPECT_EQ(r.WindDirection, c.direction) << c.group;
        EXPECT_EQ(r.WindSpeed, c.speed) << c.group;
        EXPECT_EQ(r.WindGust, c.gust) << c.group;
    }
}

// Each case also checks that the group after the visibility is still read, which shows how many
// tokens the visibility used up.
TEST(WeatherDecoder, VisibilityForms) {
    const struct {
        const char* groups;
        int visibility;
        const char* weather;  // the group after the visibility still decodes
    } cases[] = {
        {"9999 -RA", kVisibility10KmOrMore, "Light  Rain"},
        {"0000 FG", kVisibilityBelow50, "Fog"},
        {"0800 FG", 800, "Fog"},
        {"1/2SM BR", 800, "Mist"},
        {"1 1/2SM BR", 2400, "Mist"},
        {"M1/4SM FG", -399, "Fog"},
        {"P6SM HZ", 9601, "Haze"},
        {"10SM HZ", 16000, "Haze"},
        {"8KM HZ", 8000, "Haze"},
        {"1/3SM BR", 533, "Mist"},
        // a zero denominator gives no visibility; the groups are still used up
        {"1/0SM BR", kWeatherNone, "Mist"},
        {"2 1/0SM BR", kWeatherNone, "Mist"},
        // whole miles without a fraction after them: no visibility, nothing used up
        {"2 BR", kWeatherNone, ""},
        // garbled mile counts read as more (less) than the largest kept value
        {"P1342178/1SM HZ", kVisibilityLargest + 1, "Haze"},
        {"P2147483647/1SM HZ", kVisibilityLargest + 1, "Haze"},
        {"M2147483647/1SM HZ", -(kVisibilityLargest - 1), "Haze"},
        {"2147483647 1/2SM HZ", kVisibilityLargest + 1, "Haze"},
        {"5000000KM HZ", kVisibilityLargest + 1, "Haze"},
        {"P600SM HZ", 960001, "Haze"},
    };
    // Mile values here are the miles times 1600 metres: 1/2 gives 800, 1 1/2 gives 2400, 1/3 gives
    // 533 and 10 gives 16000. A P prefix adds one (6 miles, 9600, gives 9601) and an M prefix
    // gives the value negated plus one (1/4 mile, 400, gives -399).
    for (const auto& c : cases) {
        const TWeatherReport r = Metar(std::string("KXYZ 091250Z 27005KT ") + c.groups);
        // Products too large to keep, such as 1342178 miles times 1600, which passes INT_MAX, end
        // at kVisibilityLargest + 1 with a P or without a prefix, and at -(kVisibilityLargest - 1)
        // with an M, the same shape as the P and M results of smaller values.
        EXPECT_EQ(r.Visibility, c.visibility) << c.groups;
        EXPECT_EQ(r.Weather, c.weather) << c.groups;
    }

    // Two directional groups in a row: the first fills Visibility and its direction, the second
    // Visibility2 and its direction.
    TWeatherReport r = Metar("EDDF 091250Z 27005KT 1500N 5000S BR");
    EXPECT_EQ(r.Visibility, 1500);
    EXPECT_EQ(r.VisibilityDirection, "North");
    EXPECT_EQ(r.Visibility2, 5000);
    EXPECT_EQ(r.Visibility2Direction, "South");
    EXPECT_EQ(r.Weather, "Mist");
    // A single directional group leaves Visibility2 unset.
    r = Metar("EDDF 091250Z 27005KT 2000SW BR");
    EXPECT_EQ(r.VisibilityDirection, "Southwest");
    EXPECT_EQ(r.Visibility2, kWeatherNone);
    // a whole number of miles as the last token ends the decoding
    EXPECT_EQ(Metar("KXYZ 091250Z 27005KT 2").Visibility, kWeatherNone);
}

TEST(WeatherDecoder, RunwayVisualRanges) {
    // The expected values show prefixes M and P, a V range, U and N tendencies, and feet turned
    // into metres at three tenths (6000 FT gives 1800, 1200 FT gives 360). "X" stands where no
    // prefix was written.
    TWeatherReport r =
        Metar("EDDF 091250Z 27005KT 0400 R24/1200U R06L/M0050V0300N R27/P6000FT R09C/1200FT/U R2/1200 R25/12 FG");
    // R2/1200 (one-digit runway) and R25/12 (two-digit value) make no entry but are still used up,
    // so FG after them is read as weather.
    ASSERT_EQ(r.RvrCount, 4);
    EXPECT_EQ(r.Rvr[1].Runway, "24");
    EXPECT_EQ(r.Rvr[1].Value, 1200);
    EXPECT_EQ(r.Rvr[1].Tendency, 'U');
    EXPECT_EQ(r.Rvr[1].ValuePrefix, 'X');
    EXPECT_EQ(r.Rvr[2].Runway, "06L");
    EXPECT_EQ(r.Rvr[2].ValuePrefix, 'M');
    EXPECT_EQ(r.Rvr[2].Value, 50);
    EXPECT_EQ(r.Rvr[2].RangeValue, 300);
    EXPECT_EQ(r.Rvr[2].RangePrefix, 'X');
    EXPECT_EQ(r.Rvr[2].Tendency, 'N');
    EXPECT_EQ(r.Rvr[3].ValuePrefix, 'P');
    EXPECT_EQ(r.Rvr[3].Value, 1800);
    EXPECT_EQ(r.Rvr[4].Runway, "09C");
    EXPECT_EQ(r.Rvr[4].Value, 360);
    EXPECT_EQ(r.Rvr[4].Tendency, 'U');
    EXPECT_EQ(r.Weather, "Fog");  // the malformed ones were used up without an entry

    // Twelve ranges for runways 10 to 21: only the first kMaxRvr are kept, and the last kept
    // runway being 19 shows that kMaxRvr is ten here; the extra groups are still used up, so FG
    // decodes.
    std::string line = "EDDF 091250Z 27005KT 0400";
    for (int k = 0; k < 12; ++k) line += " R" + std::to_string(10 + k) + "/0500";
    r = Metar(line + " FG");
    EXPECT_EQ(r.RvrCount, kMaxRvr);
    EXPECT_EQ(r.Rvr[kMaxRvr].Runway, "19");
    EXPECT_EQ(r.Weather, "Fog");
}

TEST(WeatherDecoder, PresentWeather) {
    const struct {
        const char* groups;
        bool taf;
        const char* weather;
    } cases[] = {
        {"-RA BR +TSRA", false, "Light  Rain Mist, Heavy  Thunderstorm Rain"},
        {"VCSH", false, "In the vicinity Showers"},
        {"+XX", false, "Heavy"},
        {"CYCON", false, "Hurricane or Severe Thunderstorm Conditions"},
        {"NSW", true, "Nil significant weather"},
        {"NSW", false, ""},
        {"RAA", false, ""},  // odd number of letters
        {"Ra", false, ""},
    };
    // Each case stands between visibility and temperature, and the TAF flag lets NSW be checked
    // under both rules. Codes are spelled out word by word, groups are joined with ", ", an
    // unknown pair after an intensity leaves just the intensity word, and an odd letter count or
    // lower-case letters give no weather.
    for (const auto& c : cases) {
        TWeatherReport r;
        DecodeWeatherReport(std::string("EDDF 091250Z 27005KT 9999 ") + c.groups + " 15/10", c.taf, false, r, kNow);
        EXPECT_EQ(r.Weather, c.weather) << c.groups;
    }
}

// Kind words count only as whole tokens, in the places these cases show: right after the station
// (RTD), after the time group (AMD), or after a skipped slash group (CCA).
TEST(WeatherDecoder, ReportKindMatchesWholeGroupsOnly) {
    // RA is not taken as a report kind and decodes as weather.
    TWeatherReport r = Metar("EDDF 091250Z RA");
    EXPECT_EQ(r.ReportKind, "");
    EXPECT_EQ(r.Weather, "Rain");
    // A token that is not a time group where the time group belongs rejects a METAR.
    EXPECT_EQ(Metar("EDDF RA 091250Z").Station, "ERROR!");
    EXPECT_EQ(Metar("EDDF RTD 091250Z 27005KT").ReportKind, "Delayed Report");
    EXPECT_EQ(Metar("EDDF 091250Z AMD 27005KT").ReportKind, "Amended Report");
    EXPECT_EQ(Metar("EDDF 091250Z /// CCA 27005KT").ReportKind, "Corrected Report");
}

TEST(WeatherDecoder, SkyAndVerticalVisibility) {
    // BKN/// has no base and is dropped without ending the decoding, so OVC100 becomes layer 2 and
    // the temperature still decodes.
    TWeatherReport r = Metar("EDDF 091250Z 27005KT 9999 SCT030TCU BKN/// OVC100 15/10");
    ASSERT_EQ(r.CloudCount, 2);  // the layer without a base is dropped
    EXPECT_EQ(r.Layers[1].CloudType, "Towering Cumulus");
    EXPECT_EQ(r.Layers[2].Cover, "Overcast (8/8)");
    EXPECT_EQ(r.Layers[2].BaseFeet, 10000);
    EXPECT_EQ(r.Temperature, 15);

    // Eight layers: the sixth, at 6000 feet, is the last kept, so kMaxLayers is six here, and the
    // two further groups are used up.
    r = Metar("EDDF 091250Z 27005KT 9999 FEW010 FEW020 SCT030 SCT040 BKN050 BKN060 OVC070 OVC080 15/10");
    EXPECT_EQ(r.CloudCount, kMaxLayers);
    EXPECT_EQ(r.Layers[kMaxLayers].BaseFeet, 6000);
    EXPECT_EQ(r.Temperature, 15);  // further layers were used up

    // SKC and NSC each set CloudCount to their own marker.
    EXPECT_EQ(Metar("EDDF 091250Z 27005KT 9999 SKC 15/10").CloudCount, kCloudSkc);
    EXPECT_EQ(Metar("EDDF 091250Z 27005KT 9999 NSC 15/10").CloudCount, kCloudNsc);
    // VV/// gives -1 while VV000 gives 0, so 0 is a real height; VV002, in hundreds of feet, gives
    // 200.
    EXPECT_EQ(Metar("EDDF 091250Z 27005KT 0100 FG VV/// 15/10").VerticalVisibility, -1);
    EXPECT_EQ(Metar("EDDF 091250Z 27005KT 0100 FG VV002 15/10").VerticalVisibility, 200);
    EXPECT_EQ(Metar("EDDF 091250Z 27005KT 0100 FG VV000 15/10").VerticalVisibility, 0);
}

TEST(WeatherDecoder, SlashGroupsAreSkippedAndUnknownGroupsEndDecoding) {
    // Runs of two to five slashes are skipped wherever they stand between groups.
    TWeatherReport r = Metar("EDDF 091250Z ///// 27005KT //// 9999 // FEW020 /// 15/10 ///// Q1013");
    EXPECT_EQ(r.WindSpeed, 5);
    EXPECT_EQ(r.Visibility, kVisibility10KmOrMore);
    EXPECT_EQ(r.CloudCount, 1);
    EXPECT_EQ(r.Temperature, 15);
    EXPECT_EQ(r.Pressure, 1013);

    // BECMG is not a METAR group: decoding stops there, leaving clouds, temperature and pressure
    // at their reset values, and "X" is the pressure unit before any pressure group is read.
    r = Metar("EDDF 091250Z 27005KT 9999 BECMG FEW020 15/10 Q1013");
    EXPECT_EQ(r.Visibility, kVisibility10KmOrMore);
    EXPECT_EQ(r.CloudCount, 0);
    EXPECT_EQ(r.Temperature, kWeatherNone);
    EXPECT_EQ(r.PressureUnit, "X");
}

TEST(WeatherDecoder, TemperatureForms) {
    const struct {
        const char* group;
        int temperature, dewPoint;
    } cases[] = {
        {"M05/M10", -5, -10}, {"15/", 15, kWeatherNone}, {"XX/05", kWeatherNone, 5},
        {"15/1234", 15, kWeatherNone}, {"/10", kWeatherNone, kWeatherNone},
    };
    // M marks a minus sign; a side that is not two digits, or a sign and two digits, stays
    // kWeatherNone while the other side is kept, except that an empty temperature leaves both
    // sides unset.
    for (const auto& c : cases) {
        const TWeatherReport r = Metar(std::string("EDDF 091250Z 27005KT 9999 ") + c.group + " Q1013");
        EXPECT_EQ(r.Temperature, c.temperature) << c.group;
        EXPECT_EQ(r.DewPoint, c.dewPoint) << c.group;
    }
}

TEST(WeatherDecoder, QuickModeStopsAfterVerticalVisibility) {
    // Quick mode is the third argument: decoding ends after the vertical visibility, so
    // temperature, pressure and remarks keep their reset values.
    const TWeatherReport r = Metar("EDDF 091250Z 27005KT 0100 FG VV002 15/10 Q1013 RMK X", true);
    EXPECT_EQ(r.WindSpeed, 5);
    EXPECT_EQ(r.Weather, "Fog");
    EXPECT_EQ(r.VerticalVisibility, 200);
    EXPECT_EQ(r.Temperature, kWeatherNone);
    EXPECT_EQ(r.PressureUnit, "X");
    EXPECT_EQ(r.Remarks, "");
}

TEST(WeatherDecoder, TafMainLineValidity) {
    // In the DDHHHH validity 091212 the end hour 12 is not after the start hour 12, so the end
    // lies on the next day and is written with its own date; the month name comes from kNow.
    TWeatherReport r = Taf("EDDF 091100Z 091212 25010KT 9999 SCT030");
    EXPECT_EQ(r.Station, "EDDF");
    EXPECT_EQ(r.Validity, "from Dec 09 12:00 UTC to Dec 10 12:00 UTC");
    EXPECT_EQ(r.WindSpeed, 10);
    EXPECT_EQ(r.CloudCount, 1);
    // The end 18 is after the start 12 on the same day, so only its time is written.
    EXPECT_EQ(Taf("EDDF 091100Z 091218 25010KT").Validity, "from Dec 09 12:00 UTC to 18:00 UTC");
    // Dec 31 18:00 to 06:00 rolls the end into January.
    EXPECT_EQ(Taf("EDDF 311100Z 311806 25010KT", At(2026, 12, 31, 12, 0)).Validity, "from Dec 31 18:00 UTC to Jan 01 06:00 UTC");
    // a TAF line without time group goes on with the same token
    r = Taf("EDDF 091218 25010KT");
    EXPECT_DOUBLE_EQ(r.ObservationTime, 0);
    EXPECT_EQ(r.Validity, "from Dec 09 12:00 UTC to 18:00 UTC");
    EXPECT_EQ(r.WindSpeed, 10);
    // the 31st of a 30-day month: no validity, the group is used up
    r = Taf("EDDF 301100Z 311218 25010KT", At(2026, 11, 30, 12, 0));
    EXPECT_EQ(r.Validity, "");
    EXPECT_EQ(r.WindSpeed, 10);
    // impossible hours are no validity group at all
    r = Taf("EDDF 091100Z 092530 25010KT");
    EXPECT_EQ(r.Validity, "");
    EXPECT_EQ(r.WindSpeed, kWindNoGroup);
}

TEST(WeatherDecoder, TafChangeGroupLines) {
    const struct {
        const char* line;
        const char* changeGroup;
        int windSpeed;
        const char* station;
    } cases[] = {
        {"FM1500 27010KT 9999", "From 15:00 UTC", 10, ""},
        {"FM15 27010KT", "From 15:00 UTC", 10, ""},
        {"BECMG 1416 27010KT", "Becoming from 14:00 UTC to 16:00 UTC", 10, ""},
        {"TEMPO 1416 27010KT", "Temporarily from 14:00 UTC to 16:00 UTC", 10, ""},
        {"INTER 1416 27010KT", "Temporarily from 14:00 UTC to 16:00 UTC", 10, ""},
        {"PROB30 1214 27010KT", "With 30 % probability form 12 UTC to 14:00 UTC", 10, ""},
        {"PROB40 TEMPO 1618 27010KT", "With 40 % probability temporarily form 16:00 UTC to 18:00 UTC", 10, ""},
        // lines that end with the period: nothing is read past it
        {"BECMG 1416", "Becoming from 14:00 UTC to 16:00 UTC", kWindNoGroup, ""},
        {"PROB30 1214", "With 30 % probability form 12 UTC to 14:00 UTC", kWindNoGroup, ""},
        {"PROB40 TEMPO 1618", "With 40 % probability temporarily form 16:00 UTC to 18:00 UTC", kWindNoGroup, ""},
        {"PROB30 TEMPO", "", kWindNoGroup, "ERROR!"},
        // not taken as a change group: an ordinary line
        {"TEMP 091100Z 27010KT", "", 10, "TEMP"},
    };
    // Change-group lines have no station, so Station stays empty. FM takes HHMM or HH, BECMG,
    // TEMPO and INTER take HHHH, and PROB takes a percentage, an optional TEMPO and then HHHH.
    // PROB30 TEMPO without a period is rejected, and TEMP is no change word, so it is read as a
    // station.
    for (const auto& c : cases) {
        const TWeatherReport r = Taf(c.line);
        EXPECT_EQ(r.ChangeGroup, c.changeGroup) << c.line;
        EXPECT_EQ(r.WindSpeed, c.windSpeed) << c.line;
        EXPECT_EQ(r.Station, c.station) << c.line;
    }
    // a METAR source never has change groups
    EXPECT_EQ(Metar("BECMG 1416 27010KT").Station, "ERROR!");
}

TEST(WeatherDecoder, TafTemperatureLine) {
    // TM marks a minus sign and the hour follows the slash; neither X nor the one-digit T1/Z adds
    // an entry, and such a line has no station.
    TWeatherReport r = Taf("T15/12Z TM02/06Z X T1/Z");
    ASSERT_EQ(r.ForecastTempCount, 2);
    EXPECT_EQ(r.ForecastTemps[1].Temperature, 15);
    EXPECT_EQ(r.ForecastTemps[1].Hour, 12);
    EXPECT_EQ(r.ForecastTemps[2].Temperature, -2);
    EXPECT_EQ(r.ForecastTemps[2].Hour, 6);
    EXPECT_EQ(r.Station, "");

    // Twelve groups with hours 0 to 11: the last kept has hour 9, so kMaxForecastTemps is ten here
    // and the rest are dropped.
    std::string line;
    for (int k = 0; k < 12; ++k) line += " T1" + std::to_string(k % 10) + "/" + std::to_string(k) + "Z";
    r = Taf(line);
    EXPECT_EQ(r.ForecastTempCount, kMaxForecastTemps);
    EXPECT_EQ(r.ForecastTemps[kMaxForecastTemps].Hour, 9);
}

TEST(WeatherDecoder, TafForecastGroups) {
    // Turbulence (5) and icing (6) groups: the second digit picks the text, the next three give
    // the base in hundreds of feet and the last the thickness in thousands (520004 gives base 0
    // and 4000; 652305 gives 23000 and 5000). QNH...INS sets an inches-of-mercury pressure, and WS
    // height/wind gives the shear sentence.
    TWeatherReport r = Taf("KXYZ 091100Z 091212 25010KT P6SM BKN030 520004 652305 QNH2992INS WS020/27040KT");
    // TurbulenceIcing is a vector read from index 0, unlike the counted arrays.
    ASSERT_EQ(r.TurbulenceIcing.size(), 2u);
    EXPECT_FALSE(r.TurbulenceIcing[0].Icing);
    EXPECT_EQ(r.TurbulenceIcing[0].Text, "Moderate in clear air, occasional");
    EXPECT_EQ(r.TurbulenceIcing[0].Base, 0);
    EXPECT_EQ(r.TurbulenceIcing[0].Thickness, 4000);
    EXPECT_TRUE(r.TurbulenceIcing[1].Icing);
    EXPECT_EQ(r.TurbulenceIcing[1].Text, "Moderate in cloud");
    EXPECT_EQ(r.TurbulenceIcing[1].Base, 23000);
    EXPECT_EQ(r.TurbulenceIcing[1].Thickness, 5000);
    EXPECT_EQ(r.Pressure, 2992);
    EXPECT_EQ(r.PressureUnit, "inches mercury");
    EXPECT_EQ(r.WindShear, "Wind Shear at 2000 feet above ground, expect winds from 270 degrees at 40 Knots");

    EXPECT_EQ(Taf("KXYZ 091100Z 091212 25010KT P6SM BKN030 WSCONDS").WindShear, "Wind shear conditions");
    // A shear wind with a direction but no speed gives no shear text.
    EXPECT_EQ(Taf("KXYZ 091100Z 091212 25010KT P6SM BKN030 WS020/270KT").WindShear, "");
    // a METAR has no turbulence or forecast pressure groups
    r = Metar("KXYZ 091250Z 25010KT P6SM BKN030 520004 15/10");
    EXPECT_TRUE(r.TurbulenceIcing.empty());
    EXPECT_EQ(r.Temperature, kWeatherNone);
}

TEST(WeatherDecoder, OnlyTheFirstHundredFieldsAreRead) {
    // Seven fields up to RMK plus 93 X make the hundred; each kept " X" adds two characters, so
    // Remarks is 186 long.
    std::string line = "EDDF 091250Z 27005KT 9999 15/10 Q1013 RMK";
    for (int k = 0; k < 120; ++k) line += " X";
    EXPECT_EQ(Metar(line).Remarks.size(), 2u * 93);
    // empty fields between double blanks count towards the hundred
    line = "EDDF  091250Z 27005KT 9999 15/10 Q1013 RMK";
    for (int k = 0; k < 120; ++k) line += " X";
    EXPECT_EQ(Metar(line).Remarks.size(), 2u * 92);
}

TEST(WeatherDecoder, OversizedNumbersSaturateInsteadOfOverflowing) {
    // A ten-digit MPS speed, doubled, ends at INT_MAX instead of wrapping, and the visibility ends
    // at the same marker as in VisibilityForms; the temperature after them still decodes.
    TWeatherReport r = Metar("EDDF 091250Z 2702000000000MPS 1500000000SM 15/10");
    EXPECT_EQ(r.WindSpeed, 2147483647);
    EXPECT_EQ(r.Visibility, kVisibilityLargest + 1);
    EXPECT_EQ(r.Temperature, 15);
    r = Metar("EDDF 091250Z 27099999999999KT M2000000000/1SM");
    EXPECT_EQ(r.WindSpeed, 0);  // not a 32-bit number
    EXPECT_EQ(r.Visibility, -(kVisibilityLargest - 1));
}

// Groups of today's METARs that carry no fault: the groups after them decode.
TEST(WeatherDecoder, TodaysMetarGroupsDoNotStopTheDecoding) {
    // NCD sets its own CloudCount marker and decoding goes on to the remarks.
    TWeatherReport r = Metar("EGLL 091250Z AUTO 24008KT 9999 NCD 12/08 Q1020 RMK X");
    EXPECT_EQ(r.CloudCount, kCloudNcd);
    EXPECT_EQ(r.Temperature, 12);
    EXPECT_EQ(r.Pressure, 1020);
    EXPECT_EQ(r.Remarks, " X");

    // directional minimum after the prevailing visibility; "NDV" after it
    r = Metar("EGCC 091250Z VRB02KT 9999 7000N -SHRA FEW019 16/14 Q1007");
    // A directional group after a plain prevailing value fills MinimumVisibility, and
    // VisibilityDirection stays empty.
    EXPECT_EQ(r.Visibility, kVisibility10KmOrMore);
    EXPECT_EQ(r.MinimumVisibility, 7000);
    EXPECT_EQ(r.MinimumVisibilityDirection, "North");
    EXPECT_EQ(r.VisibilityDirection, "");
    EXPECT_EQ(r.Weather, "Light  Showers Rain");
    EXPECT_EQ(r.Temperature, 16);
    // The same holds in quick mode, and the cloud group after the weather is still read.
    r = Metar("ENHF 091250Z 05003KT 4000 1500NE BR BKN005 05/05 Q1024", true);
    EXPECT_EQ(r.Visibility, 4000);
    EXPECT_EQ(r.MinimumVisibility, 1500);
    EXPECT_EQ(r.MinimumVisibilityDirection, "Northeast");
    EXPECT_EQ(r.CloudCount, 1);
    // NDV after 9999 is accepted and sets no minimum.
    r = Metar("EEKE 091250Z AUTO 27004KT 230V350 9999NDV NCD 13/09 Q1021");
    EXPECT_EQ(r.Visibility, kVisibility10KmOrMore);
    EXPECT_EQ(r.MinimumVisibility, kWeatherNone);
    EXPECT_EQ(r.Temperature, 13);

    // a cloud type without amount and height; recent weather of more than one code
    r = Metar("LFPB 091800Z AUTO 29007KT 9999 FEW011/// //////CB 26/13 Q1011 RETSRA RE// RMK X");
    // FEW011/// is a layer at 1100 feet; //////CB is a second layer with cover not reported, no
    // base and type Cumulonimbus. RE// adds nothing to the recent weather.
    ASSERT_EQ(r.CloudCount, 2);
    EXPECT_EQ(r.Layers[2].Cover, "Cloud cover not reported");
    EXPECT_EQ(r.Layers[2].BaseFeet, kWeatherNone);
    EXPECT_EQ(r.Layers[2].CloudType, "Cumulonimbus");
    EXPECT_EQ(r.Temperature, 26);
    EXPECT_EQ(r.RecentWeather, " Thunderstorm Rain");
    EXPECT_EQ(r.Remarks, " X");
    // ///TCU gives a layer with a type only, while ////CB gives no layer.
    EXPECT_EQ(Metar("LFPB 091800Z AUTO 29007KT 9999 ///TCU 26/13").Layers[1].CloudType, "Towering Cumulus");
    EXPECT_EQ(Metar("LFPB 091800Z AUTO 29007KT 9999 ////CB 26/13").CloudCount, 0);

    // runway state groups after the pressure, then the remarks
    const struct {
        const char* groups;
        const char* runway;
        bool cleared;
        char deposit, extent;
        const char* depth;
        const char* friction;
    } states[] = {
        {"R29/290150", "29", false, '2', '9', "01", "50"},
        {"R24L/CLRD62", "24L", true, '/', '/', "//", "62"},
        {"R21///////", "21", false, '/', '/', "//", "//"},
        {"R19/09//60", "19", false, '0', '9', "//", "60"},
        {"R88/459935", "88", false, '4', '5', "99", "35"},
    };
    // State groups: R, a two-digit runway with an optional letter, a slash, then either CLRD and
    // two friction digits or deposit, extent, two depth and two friction characters, where slashes
    // are kept as "/" or "//". Each is tried after the pressure and recent weather, before the
    // remarks.
    for (const auto& c : states) {
        r = Metar(std::string("UNKL 091200Z 00000MPS 9999 SCT036CB 10/10 Q1008 RESHRA ") + c.groups + " RMK QFE731");
        ASSERT_EQ(r.RunwayStateCount, 1) << c.groups;
        const TRunwayState& e = r.RunwayStates[1];
        EXPECT_EQ(e.Runway, c.runway) << c.groups;
        EXPECT_EQ(e.Cleared, c.cleared) << c.groups;
        EXPECT_EQ(e.Deposit, c.deposit) << c.groups;
        EXPECT_EQ(e.Extent, c.extent) << c.groups;
        EXPECT_EQ(e.Depth, c.depth) << c.groups;
        EXPECT_EQ(e.Friction, c.friction) << c.groups;
        EXPECT_EQ(r.RecentWeather, " Showers Rain") << c.groups;
        EXPECT_EQ(r.Remarks, " QFE731") << c.groups;
    }
    // Both state groups are kept; NOSIG then ends the decoding, so the remarks are not read.
    r = Metar("UUEE 091200Z 27005MPS 9999 BKN041 09/04 Q1017 R24L/CLRD62 R24C/CLRD62 NOSIG RMK X");
    EXPECT_EQ(r.RunwayStateCount, 2);
    EXPECT_EQ(r.Remarks, "");  // a trend still ends the decoding
    // a state group where visual ranges stand is no visual range
    r = Metar("UNKL 091200Z 00000MPS 9999 R29/290150 -SN 10/10");
    EXPECT_EQ(r.RvrCount, 0);
    EXPECT_EQ(r.RunwayStateCount, 1);
    EXPECT_EQ(r.Weather, "Light  Snow");
    // malformed state groups still end the decoding
    for (const char* group : {"R29/2901", "R29/29015X", "R2/290150", "R29/CLRDX0"}) {
        r = Metar(std::string("UNKL 091200Z 00000MPS 9999 10/10 Q1008 ") + group + " RMK X");
        EXPECT_EQ(r.RunwayStateCount, 0) << group;
        EXPECT_EQ(r.Remarks, "") << group;
    }
}

TEST(WeatherDecoder, TodaysTafTimeGroups) {
    const TDateTime dec24 = At(2026, 12, 24, 11, 0);
    const TDateTime dec31 = At(2026, 12, 31, 11, 0);
    const struct {
        const char* line;
        TDateTime now;
        const char* validity;
        const char* changeGroup;
        int windSpeed;
    } cases[] = {
        {"EGLL 091100Z 0912/1018 24010KT 9999 SCT030", kNow, "from Dec 09 12:00 UTC to Dec 10 18:00 UTC", "", 10},
        {"EGLL 091100Z 0912/0924 24010KT", kNow, "from Dec 09 12:00 UTC to Dec 09 24:00 UTC", "", 10},
        {"EGLL 311100Z 3112/0118 24010KT", dec31, "from Dec 31 12:00 UTC to Jan 01 18:00 UTC", "", 10},
        // the days go by the issue date, not by today
        {"EGLL 302300Z 0100/0124 24010KT", At(2027, 1, 1, 0, 30), "from Jan 01 00:00 UTC to Jan 01 24:00 UTC", "", 10},
        {"EGLL 0912/1018 24010KT", kNow, "from Dec 09 12:00 UTC to Dec 10 18:00 UTC", "", 10},
        {"BECMG 0920/0922 27015KT", kNow, "", "Becoming from Dec 09 20:00 UTC to Dec 09 22:00 UTC", 15},
        {"TEMPO 1000/1006 4000 SHRA", kNow, "", "Temporarily from Dec 10 00:00 UTC to Dec 10 06:00 UTC", kWindNoGroup},
        {"INTER 1000/1006", kNow, "", "Temporarily from Dec 10 00:00 UTC to Dec 10 06:00 UTC", kWindNoGroup},
        {"PROB30 1014/1018 3000 TSRA", kNow, "", "With 30 % probability form Dec 10 14:00 UTC to Dec 10 18:00 UTC",
         kWindNoGroup},
        {"PROB40 TEMPO 3122/0104 VRB20G35KT", dec31, "",
         "With 40 % probability temporarily form Dec 31 22:00 UTC to Jan 01 04:00 UTC", 20},
        {"FM251600 18005KT CAVOK", dec24, "", "From Dec 25 16:00 UTC", 5},
        {"FM100000 18005KT", kNow, "", "From Dec 10 00:00 UTC", 5},
        {"FM010930 18005KT", dec31, "", "From Jan 01 09:30 UTC", 5},
        // not today's groups: read as before
        {"FM1516 18005KT", kNow, "", "From 15:16 UTC", 5},
        // an impossible time is no time
        {"FM2516 18005KT", kNow, "", "", kWindNoGroup},
        {"FM256300 18005KT", kNow, "", "", kWindNoGroup},
        {"FM1575 18005KT", kNow, "", "", kWindNoGroup},
        {"BECMG 2530 27015KT", kNow, "", "", kWindNoGroup},
        {"BECMG 0932/0934 27015KT", kNow, "", "", kWindNoGroup},
        {"PROB30 TEMPO 3212/3214 27015KT", kNow, "", "", kWindNoGroup},
        {"PROB30 TEMPO 2530 27015KT", kNow, "", "", kWindNoGroup},
        {"PROB30 TEMPO 1218 27015KT", kNow, "", "With 30 % probability temporarily form 12:00 UTC to 18:00 UTC", 15},
    };
    // DDHH/DDHH and FMDDHHMM groups carry days: end hour 24 is kept as 24:00 on the same day, and
    // a day below the start day rolls into the next month (31 to 01 gives January). Impossible
    // days, hours or minutes leave ChangeGroup empty and the wind after them unread.
    for (const auto& c : cases) {
        const TWeatherReport r = Taf(c.line, c.now);
        EXPECT_EQ(r.Validity, c.validity) << c.line;
        EXPECT_EQ(r.ChangeGroup, c.changeGroup) << c.line;
        EXPECT_EQ(r.WindSpeed, c.windSpeed) << c.line;
    }
    // After a TEMPO period, visibility, weather and cloud still decode.
    TWeatherReport r = Taf("TEMPO 1000/1006 4000 SHRA BKN015CB");
    EXPECT_EQ(r.Visibility, 4000);
    EXPECT_EQ(r.Weather, "Showers Rain");
    EXPECT_EQ(r.CloudCount, 1);
}

TEST(WeatherDecoder, TafMaximumAndMinimumTemperatures) {
    // TX and TN give Kind 'X' and 'N', day and hour from DDHH, and Month 12 here; TNM02 is minus
    // 2.
    TWeatherReport r = Taf("LFMN 091100Z 0912/1018 VRB03KT CAVOK TX15/0914Z TNM02/1006Z");
    EXPECT_EQ(r.Validity, "from Dec 09 12:00 UTC to Dec 10 18:00 UTC");
    ASSERT_EQ(r.ForecastTempCount, 2);
    const TForecastTemp& max = r.ForecastTemps[1];
    EXPECT_EQ(max.Kind, 'X');
    EXPECT_EQ(max.Temperature, 15);
    EXPECT_EQ(max.Month, 12);
    EXPECT_EQ(max.Day, 9);
    EXPECT_EQ(max.Hour, 14);
    const TForecastTemp& min = r.ForecastTemps[2];
    EXPECT_EQ(min.Kind, 'N');
    EXPECT_EQ(min.Temperature, -2);
    EXPECT_EQ(min.Day, 10);
    EXPECT_EQ(min.Hour, 6);

    // a line of them alone, as the old temperature lines
    r = Taf("TX28/0914Z TN19/1005Z T15/12Z");
    EXPECT_EQ(r.Station, "");
    ASSERT_EQ(r.ForecastTempCount, 3);
    EXPECT_EQ(r.ForecastTemps[2].Kind, 'N');
    EXPECT_EQ(r.ForecastTemps[3].Kind, ' ');
    EXPECT_EQ(r.ForecastTemps[3].Temperature, 15);
    // stations whose codes begin like the groups stay stations
    r = Taf("TNCM 091100Z 0912/1012 09010KT 9999 SCT020");
    EXPECT_EQ(r.Station, "TNCM");
    EXPECT_EQ(r.ForecastTempCount, 0);
    // Missing Z, missing value, three-digit value, day 32 or hour 25: none adds an entry.
    for (const char* bad : {"TX15/0914", "TX/0914Z", "TX151/0914Z", "TX15/3214Z", "TX15/0925Z"})
        EXPECT_EQ(Taf(std::string("LFMN 091100Z 0912/1018 VRB03KT CAVOK ") + bad).ForecastTempCount, 0) << bad;
}

// Groups of real reports that once ended the decoding or read wrong: the
// groups after them decode.
TEST(WeatherDecoder, MilitaryAndAutomaticStationGroups) {
    // automatic stations that cannot tell the cloud amount
    const struct {
        const char* line;
        int base;
        const char* type;
        int temperature, pressure;
    } clouds[] = {
        {"UBBF 061800Z AUTO 26006KT 4800 // ///012/// 16/16 Q1017", 1200, "", 16, 1017},
        {"ULPB 061800Z AUTO 29003MPS 9999 -DZ ///020/// 09/07 Q1012 RMK QFE755/1007", 2000, "", 9, 1012},
        {"ENKR 061750Z AUTO 01010KT 9999 ///029 M02/M05 Q1022", 2900, "", -2, 1022},
        {"ENKR 061750Z AUTO 01010KT 9999 ///029CB 05/01 Q1022", 2900, "Cumulonimbus", 5, 1022},
        {"ENKR 061750Z AUTO 01010KT 9999 ///029TCU 05/01 Q1022", 2900, "Towering Cumulus", 5, 1022},
        {"LFPB 091800Z AUTO 29007KT 9999 FEW011/// ////// 26/13 Q1011", kWeatherNone, "", 26, 1011},
        {"LFPB 091800Z AUTO 29007KT 9999 FEW011/// ///////// 26/13 Q1011", kWeatherNone, "", 26, 1011},
        // the first cloud group, also behind unmeasured visibility and weather
        {"YCFS 061800Z AUTO 27001KT 1000 BR ////// 08/07 Q1023", kWeatherNone, "", 8, 1023},
        {"EKVD 061750Z AUTO 10012KT //// ///////// 17/09 Q1019", kWeatherNone, "", 17, 1019},
        {"LGIO 061750Z AUTO VRB01KT //// // ////// 22/16 Q1019 RE//", kWeatherNone, "", 22, 1019},
    };
    // The last layer must have cover not reported, the base from the digits after ///, an optional
    // CB or TCU type, or no base for all-slash groups; temperature and pressure show that decoding
    // went on.
    for (const auto& c : clouds) {
        const TWeatherReport r = Metar(c.line);
        ASSERT_GE(r.CloudCount, 1) << c.line;
        const TCloudLayer& layer = r.Layers[r.CloudCount];
        EXPECT_EQ(layer.Cover, "Cloud cover not reported") << c.line;
        EXPECT_EQ(layer.BaseFeet, c.base) << c.line;
        EXPECT_EQ(layer.CloudType, c.type) << c.line;
        EXPECT_EQ(r.Temperature, c.temperature) << c.line;
        EXPECT_EQ(r.Pressure, c.pressure) << c.line;
    }

    // an unmeasured cloud group after CAVOK says nothing and stops nothing
    EXPECT_EQ(Metar("OOKB 061750Z AUTO VRB02KT CAVOK ////// 36/22 Q1003 NOSIG").Temperature, 36);

    // turbulence and icing wherever they stand in a forecast period
    const struct {
        const char* line;
        const char* turbulence;
        int turbulenceBase;
        const char* icing;
        int visibility;
        int temperature;
    } layers[] = {
        {"BECMG 0607/0609 30010KT 50////", "None", kWeatherNone, "", kWeatherNone, kWeatherNone},
        {"EGUL 221100Z 2212/2318 21009KT 510005 9999 SCT030", "Light", 0, "", kVisibility10KmOrMore, kWeatherNone},
        {"BECMG 0607/0609 30010KT 560003", "Severe in clear air, occasional", 0, "", kWeatherNone, kWeatherNone},
        {"EGYP 061100Z 0612/0712 30010KT 9999 560003 SCT020 620304", "Severe in clear air, occasional", 0,
         "Light in cloud", kVisibility10KmOrMore, kWeatherNone},
        {"KXYZ 091100Z 091212 25010KT P6SM BKN030 5/////", "", 0, "", 9601, kWeatherNone},
    };
    // Only the text of the last turbulence and last icing entry, and the last turbulence base, are
    // kept in these locals, which stay empty and 0 when no such entry is made.
    for (const auto& c : layers) {
        const TWeatherReport r = Taf(c.line);
        std::string turbulence, icing;
        int turbulenceBase = 0;
        for (const TTurbulenceIcing& group : r.TurbulenceIcing) {
            (group.Icing ? icing : turbulence) = group.Text;
            if (!group.Icing) turbulenceBase = group.Base;
        }
        EXPECT_EQ(turbulence, c.turbulence) << c.line;
        EXPECT_EQ(turbulenceBase, c.turbulenceBase) << c.line;
        EXPECT_EQ(icing, c.icing) << c.line;
        EXPECT_EQ(r.Visibility, c.visibility) << c.line;
        EXPECT_EQ(r.Temperature, c.temperature) << c.line;
    }
    // A turbulence group after the cloud group leaves that layer in place.
    EXPECT_EQ(Taf("EGYP 061100Z 0612/0712 30010KT 9999 SCT020 560003").CloudCount, 1);

    // maximum and minimum after the forecast pressure
    TWeatherReport r = Taf("BECMG 2217/2218 21009KT 8000 -SHRA BKN010 QNH3006INS TX18/2212Z TN08/2204Z");
    // TX and TN after the QNH...INS pressure still decode, with day 22 and hour 04 taken from the
    // group.
    EXPECT_EQ(r.Pressure, 3006);
    ASSERT_EQ(r.ForecastTempCount, 2);
    EXPECT_EQ(r.ForecastTemps[1].Kind, 'X');
    EXPECT_EQ(r.ForecastTemps[1].Temperature, 18);
    EXPECT_EQ(r.ForecastTemps[2].Kind, 'N');
    EXPECT_EQ(r.ForecastTemps[2].Day, 22);
    EXPECT_EQ(r.ForecastTemps[2].Hour, 4);
    r = Taf("KXYZ 091100Z 091212 25010KT P6SM BKN030 WSCONDS QNH2992INS TX18/0912Z");
    // Shear, pressure and TX in this order are all read.
    EXPECT_EQ(r.WindShear, "Wind shear conditions");
    EXPECT_EQ(r.PressureUnit, "inches mercury");
    EXPECT_EQ(r.ForecastTempCount, 1);

    // a forecast that opens with its own name
    r = Taf("TAF KDSM 292354Z 2923/0124 18010KT P6SM SCT250");
    // A leading TAF word, a repeated one, and AMD or COR before the station are passed over with
    // the kind kept; TAF with only a station is rejected.
    EXPECT_EQ(r.Station, "KDSM");
    EXPECT_EQ(r.WindSpeed, 10);
    r = Taf("TAF AMD KDSM 292354Z 2923/0124 18010KT P6SM SCT250");
    EXPECT_EQ(r.Station, "KDSM");
    EXPECT_EQ(r.ReportKind, "Amended Report");
    EXPECT_EQ(r.CloudCount, 1);
    EXPECT_EQ(Taf("TAF COR KDSM 292354Z 2923/0124 18010KT").ReportKind, "Corrected Report");
    r = Taf("TAF TAF AMD KDSM 292354Z 2923/0124 18010KT");
    EXPECT_EQ(r.Station, "KDSM");
    EXPECT_EQ(r.ReportKind, "Amended Report");
    EXPECT_EQ(Taf("TAF KDSM").Station, "ERROR!");
}

TEST(WeatherDecoder, RecordIsResetBetweenLines) {
    // One record reused for three lines: the last line, with only station and time, must clear
    // every field the earlier lines set, so the decoder resets the record on each call.
    TWeatherReport r;
    DecodeWeatherReport("KBOS 091254Z COR 36010G20KT 1/2SM R04/1200 -SN OVC008 VV002 M02/M04 A2990 RERA RMK AO2",
                        false, false, r, kNow);
    ASSERT_EQ(r.RvrCount, 1);
    DecodeWeatherReport("UNKL 091200Z 00000MPS 9999 7000N 10/10 Q1008 R29/290150", false, false, r, kNow);
    ASSERT_EQ(r.RunwayStateCount, 1);
    DecodeWeatherReport("EDDF 091250Z", false, false, r, kNow);
    // The expected values are the reset defaults: kWeatherNone for numbers, kWindNoGroup for
    // speed, 0 for gust and counts, "X" for the pressure unit and empty text.
    EXPECT_EQ(r.Station, "EDDF");
    EXPECT_EQ(r.MinimumVisibility, kWeatherNone);
    EXPECT_EQ(r.RunwayStateCount, 0);
    EXPECT_EQ(r.ReportKind, "");
    EXPECT_EQ(r.WindSpeed, kWindNoGroup);
    EXPECT_EQ(r.WindGust, 0);
    EXPECT_EQ(r.Visibility, kWeatherNone);
    EXPECT_EQ(r.RvrCount, 0);
    EXPECT_EQ(r.Weather, "");
    EXPECT_EQ(r.CloudCount, 0);
    EXPECT_EQ(r.VerticalVisibility, kWeatherNone);
    EXPECT_EQ(r.Temperature, kWeatherNone);
    EXPECT_EQ(r.DewPoint, kWeatherNone);
    EXPECT_EQ(r.PressureUnit, "X");
    EXPECT_EQ(r.RecentWeather, "");
    EXPECT_EQ(r.Remarks, "");
}

}  // namespace
}  // namespace orvalink
