/*
 * Holds the remarks reference data: a fixed table of abbreviation rows and a table of longer
 * explanation texts that the rows point into by number. The explanation table is built once, on
 * the first RemarkExplanation call, by BuildExplanations. It fills numbered slots and leaves the
 * others empty. Most cloud-type texts come from the shared CloudType template, and the two
 * cumulonimbus types also get the kMovement sentence. All texts use CRLF line breaks.
 */
#include "weather/RemarksReference.h"

namespace orvalink {

const char* const kRemarksSource = "Adapted from the Federal Meteorological Handbook No.1, Ch. 12";

// Each row's Explanation is a slot number in the explanation table, with 0 meaning none. Several
// rows share a slot and so open the same text: the fourteen descriptor and precipitation codes use
// 38, the eight obscurations 42 and the four cover amounts 43. A number must stay below
// kRemarkExplanationCount, or RemarkExplanation gives an empty text. The array size is fixed by
// kRemarkRowCount, so an extra row fails to compile, while a missing one leaves trailing rows
// value-initialized with null strings and 0.
const std::array<TRemarkRow, kRemarkRowCount> kRemarkRows{{
    {"$", "Maintenance indicator", 37},
    {"1...", "6-hourly maximum temperature ", 28},
    {"2...", "6-hourly minimum temperature ", 28},
    {"4...", "24-hour maximum and minimum temperature ", 29},
    {"4/...", "Snow depth on ground ", 23},
    {"5...", "3-hourly atmospheric pressure tendency ", 30},
    {"6...", "3- and 6-hourly precipitation amount ", 22},
    {"7...", "24-hour precipitation amount ", 22},
    {"8/...", "Cloud types", 25},
    {"933...", "Water equivalent of snow on ground ", 24},
    {"98...", "Duration of sunshine ", 26},
    {"ACC", "Altocumulus castellanus", 44},
    {"AO1", "Automated station without precipitation discriminator ", 3},
    {"AO2", "Automated station with precipitation discriminator ", 3},
    {"APRNT", "Apparent", 0},
    {"ASCL", "Altocumulus standing lenticular", 1},
    {"ATCT", "Airport traffic control tower", 0},
    {"B...", "Begin at ...", 13},
    {"BC", "Patches", 38},
    {"BKN", "Broken", 43},
    {"BL", "Blowing", 38},
    {"BR", "Mist", 42},
    {"CB", "Cumulonimbus", 6},
    {"CBMAM", "Cumulonimbus mammatus", 7},
    {"CCSL", "Cirrocumulus standing lenticular", 8},
    {"CHINO", "Sky condition at secondary location not available", 9},
    {"CIG", "Ceiling height", 10},
    {"CONS", "Continuous", 11},
    {"COR", "Correction to a previously disseminated observation", 0},
    {"DR", "Low drifting", 38},
    {"DSNT", "Distant", 12},
    {"DU", "Widespread dust", 42},
    {"DZ", "Drizzle", 38},
    {"E", "East", 0},
    {"E...", "End at ...", 13},
    {"FEW", "Few", 43},
    {"FG", "Fog", 42},
    {"FIRST", "First observation after a break in coverage", 21},
    {"FROPA", "Frontal passage", 16},
    {"FRQ", "Frequent", 11},
    {"FU", "Smoke", 42},
    {"FZ", "Freezing", 38},
    {"FZRANO", "Freezing rain sensor not available", 34},
    {"GR", "Hail", 40},
    {"GS", "Small hail and/or snow pellets", 38},
    {"HZ", "Haze", 42},
    {"IC", "Ice crystals", 38},
    {"LAST", "Last observation before a break in coverage", 21},
    {"LTG", "Lightning", 11},
    {"MI", "Shallow", 38},
    {"MOV", "Moved / moving / movement", 5},
    {"N", "North", 0},
    {"NE", "Northeast", 0},
    {"NOSPECI", "No SPECI reports are taken at the station", 19},
    {"NW", "Northwest", 0},
    {"OCNL", "Occasional lightning", 11},
    {"OVC", "Overcast", 43},
    {"P...", "Hourly precipitation amount ", 22},
    {"PE", "Ice pellets", 38},
    {"PK WND", "Peak wind", 15},
    {"PNO", "Precipitation amount not available", 33},
    {"PR", "Partial", 38},
    {"PRERR", "Pressure rising rapidly", 0},
    {"PRESFR", "Pressure falling rapidly", 0},
    {"PWINO", "Precipitation identifier sensor not available", 32},
    {"PY", "Spray", 42},
    {"RA", "Rain", 38},
    {"RVRNO", "Runway visual range not available", 31},
    {"S", "South", 0},
    {"SA", "Sand", 42},
    {"SCSL", "Stratocumulus standing lenticular", 2},
    {"SCT", "Scattered", 43},
    {"SE", "Southeast", 0},
    {"SFC VIS", "Surface visibility", 17},
    {"SG", "Snow grains", 38},
    {"SH", "Shower(s)", 38},
    {"SLP", "Sea-level pressure ", 18},
    {"SLPNO", "Sea-level pressure not available", 18},
    {"SN", "Snow", 38},
    {"SNINCR", "Snow increasing rapidly", 20},
    {"SW", "Southwest", 0},
    {"T...", "Hourly temperature and dew point ", 27},
    {"TCU", "Towering cumulus", 14},
    {"TS", "Thunderstorm", 39},
    {"TSNO", "Thunderstorm information not available", 35},
    {"TWR VIS", "Tower visibility", 17},
    {"VA", "Volcanic ash", 42},
    {"VIRGA", "Precipitation not reaching the ground", 41},
    {"VIS", "Visibility", 17},
    {"VISNO", "Visibility at secondary location not available", 36},
    {"W", "West", 0},
    {"WND", "Wind", 15},
    {"WS", "Wind shear", 0},
    {"WSHFT", "Wind shift", 16},
}};

namespace {

// The significant cloud types share their wording.
std::string CloudType(const std::string& name, const std::string& movement, const std::string& example) {
    // Joins the name, a fixed sentence on direction and distance, the movement text and, after a
    // blank line and an "Example:" heading, the example. The movement is appended right after the
    // fixed sentence's closing period, so a non-empty movement must start with a space. With an
    // empty movement, the example block follows that period directly.
    return "Significant cloud type, " + name +
           ". The direction from the station follows as one of the eight compass points; a cloud more than "
           "10 statute miles away is reported with DSNT before the direction." +
           movement + "\r\n\r\nExample:\r\n" + example;
}

// Passed as the movement only for the two cumulonimbus types (slots 6 and 7); the other cloud
// types pass an empty string. Its leading space separates it from the preceding sentence. It is
// read only when BuildExplanations runs, during the first RemarkExplanation call.
const std::string kMovement =
    " Its movement, when known, follows with MOV and the direction towards which it moves.";

// Fills slot n with the text for the rows whose Explanation is n. Slots 0, 4 and 45 to 50 are
// never assigned and stay empty strings, which is why RemarkExplanation returns empty for them.
// Slot numbers do not follow the row order, so find a slot's users by searching the rows for its
// number.
std::array<std::string, kRemarkExplanationCount> BuildExplanations() {
    std::array<std::string, kRemarkExplanationCount> e;
    // Slots 1, 2, 8, 14 and 44 are the cloud types without movement, used by ASCL, SCSL, CCSL, TCU
    // and ACC respectively.
    e[1] = CloudType("altocumulus standing lenticular (ASCL)", "",
                     "ASCL SW : an altocumulus standing lenticular cloud southwest of the station");
    e[2] = CloudType("stratocumulus standing lenticular (SCSL)", "",
                     "SCSL DSNT E : a stratocumulus standing lenticular cloud more than 10 statute miles east of "
                     "the station");
    // Shared by the AO1 and AO2 rows, so one text describes both station types.
    e[3] = "Type of automated station, reported in every METAR of an automated station without a human "
           "observer.\r\n\r\nAO1 : automated station without a precipitation discriminator (it cannot tell "
           "rain from snow).\r\nAO2 : automated station with a precipitation discriminator.";
    // Used only by the MOV row; slots 6, 7 and 39 also use MOV inside their own examples.
    e[5] = "MOV gives the direction towards which a phenomenon (a thunderstorm, a cloud, a shower) moves, as one "
           "of the eight compass points. MOV UNKN when the movement is not known.\r\n\r\nExample:\r\nCB W MOV E "
           ": a cumulonimbus west of the station moving east";
    e[6] = CloudType("cumulonimbus (CB)", kMovement,
                     "CB W MOV E : a cumulonimbus west of the station moving east");
    e[7] = CloudType("cumulonimbus mammatus (CBMAM)", kMovement,
                     "CBMAM OHD MOV E : cumulonimbus mammatus overhead moving east");
    e[8] = CloudType("cirrocumulus standing lenticular (CCSL)", "",
                     "CCSL S : a cirrocumulus standing lenticular cloud south of the station");
    // Used by CHINO; slot 36 is the matching text for VISNO.
    e[9] = "CHINO LOC : the sky condition at a secondary location is not available, where LOC names the "
           "location (a runway, for example).\r\n\r\nExample:\r\nCHINO RY06 : ceiling at the sensor of runway 06 "
           "not available";
    // Used by the CIG row only, so both the variable and the second-location forms must fit in
    // this one text.
    e[10] = "Ceiling remarks, heights in hundreds of feet.\r\n\r\nVariable ceiling: CIG hhhVhhh, reported when "
            "the ceiling is below 3000 feet and varies between the two heights.\r\nExample: CIG 005V010 : "
            "ceiling variable between 500 and 1000 feet\r\n\r\nCeiling at a second location: CIG hhh LOC.\r\n"
            "Example: CIG 002 RY11 : ceiling 200 feet at runway 11";
    // Shared by the CONS, FRQ, LTG and OCNL rows, so it covers frequency, type and location
    // together.
    e[11] = "Lightning: frequency, type and location.\r\n\r\nFrequency: OCNL occasional (less than 1 flash a "
            "minute), FRQ frequent (about 1 to 6 flashes a minute), CONS continuous (more than 6 flashes a "
            "minute).\r\nType: IC in-cloud, CC cloud-to-cloud, CG cloud-to-ground, CA cloud-to-air.\r\n"
            "Location: OHD overhead, VC in the vicinity, DSNT distant, with the compass direction.\r\n\r\n"
            "Example:\r\nFRQ LTGICCG DSNT NE : frequent in-cloud and cloud-to-ground lightning more than 10 "
            "statute miles northeast";
    // Used by DSNT; VC and OHD are explained here but have no rows of their own.
    e[12] = "DSNT (distant): the phenomenon is more than 10 statute miles from the station. VC (vicinity) "
            "stands for 5 to 10 statute miles, OHD for overhead.\r\n\r\nExample:\r\nLTG DSNT W : lightning more "
            "than 10 statute miles west";
    // Shared by the generic B... and E... rows.
    e[13] = "Beginning and ending times of precipitation and thunderstorms: B for begin and E for end, followed "
            "by the minutes past the hour (or the hour and minutes when not of the current hour).\r\n\r\n"
            "Example:\r\nRAB05E30SNB30 : rain began at 05 and ended at 30 minutes past the hour, snow began at 30";
    e[14] = CloudType("towering cumulus (TCU)", "", "TCU NW : towering cumulus northwest of the station");
    // Shared by the PK WND and WND rows.
    e[15] = "PK WND dddff(f)/(hh)mm : the peak wind since the last METAR, direction in degrees, speed in knots "
            "and the time it was observed (minutes past the hour, or hour and minutes).\r\n\r\nExample:\r\n"
            "PK WND 28045/15 : peak wind of 45 knots from 280 degrees at 15 minutes past the hour";
    // Shared by the WSHFT and FROPA rows.
    e[16] = "WSHFT (hh)mm : a wind shift (a change of direction of 45 degrees or more in less than 15 minutes "
            "with a sustained speed of 10 knots or more), with its time. FROPA is added when the shift comes "
            "with a frontal passage.\r\n\r\nExample:\r\nWSHFT 30 FROPA : wind shift at 30 minutes past the hour "
            "with a frontal passage";
    // Shared by the TWR VIS, SFC VIS and VIS rows, one line for each form.
    e[17] = "Visibility remarks, in statute miles:\r\n\r\nTWR VIS vvvvv : visibility observed from the control "
            "tower\r\nSFC VIS vvvvv : visibility at the surface, when the tower reports the prevailing one\r\n"
            "VIS vvvvvVvvvvv : variable prevailing visibility\r\nVIS vvvvv LOC : visibility at a second "
            "location\r\n\r\nExample:\r\nVIS 1/2V2 : visibility variable between 1/2 and 2 statute miles";
    // Shared by the SLP and SLPNO rows.
    e[18] = "SLPppp : the sea-level pressure in tenths of hectopascals, of which only the tens, units and tenths "
            "are given (add 1000 for values below 500, else 900). SLPNO when the sea-level pressure is not "
            "available.\r\n\r\nExample:\r\nSLP982 : sea-level pressure 998.2 hPa\r\nSLP015 : sea-level pressure "
            "1001.5 hPa";
    e[19] = "NOSPECI : the station is a manual one that does not issue special reports (SPECI) between its "
            "regular METARs.";
    e[20] = "SNINCR inches-hour/inches-on-ground : snow depth increasing rapidly, the increase of the last hour "
            "and the total depth on the ground, in inches.\r\n\r\nExample:\r\nSNINCR 2/10 : 2 inches of new snow "
            "in the past hour, 10 inches on the ground";
    // Shared by the FIRST and LAST rows.
    e[21] = "FIRST : the first observation after a break in coverage at a manual station.\r\nLAST : the last "
            "observation before a break in coverage at a manual station.";
    // Shared by the P..., 6... and 7... rows, each of which names one of the groups listed here.
    e[22] = "Precipitation amounts, in hundredths of an inch:\r\n\r\nPrrrr : precipitation of the last hour\r\n"
            "6RRRR : precipitation of the last 3 or 6 hours (3-hourly and 6-hourly reports)\r\n7RRRR : "
            "precipitation of the last 24 hours\r\n////: an amount that could not be measured; 0000 a trace.\r\n"
            "\r\nExample:\r\nP0009 : 0.09 inch in the past hour\r\n60217 : 2.17 inches in the past 6 hours";
    // Slots 23 to 30 each serve one numeric group row (4/..., 933..., 8/..., 98..., T..., 4... and
    // 5...), except 28, which 1... and 2... share.
    e[23] = "4/sss : the depth of snow on the ground in whole inches, reported in the 00, 06, 12 and 18 UTC "
            "observations.\r\n\r\nExample:\r\n4/021 : 21 inches of snow on the ground";
    e[24] = "933RRR : the water equivalent of the snow on the ground, in tenths of an inch, reported once a "
            "day.\r\n\r\nExample:\r\n933036 : 3.6 inches of water equivalent";
    e[25] = "8/CLCMCH : cloud types by the WMO cloud codes, low (CL), middle (CM) and high (CH) cloud, each a "
            "digit 0-9; a / when the layer cannot be seen.\r\n\r\nExample:\r\n8/6// : stratus or stratocumulus "
            "(code 6) as low cloud, middle and high clouds not observable";
    e[26] = "98mmm : the duration of sunshine of the previous day in minutes, reported in the 08 UTC "
            "observation.\r\n\r\nExample:\r\n98096 : 96 minutes of sunshine";
    e[27] = "TsnTaTaTasnT'dT'dT'd : the hourly temperature and dew point in tenths of degrees Celsius; sn is 0 "
            "for above and 1 for below zero.\r\n\r\nExample:\r\nT00261015 : temperature 2.6 C, dew point -1.5 C";
    e[28] = "1snTxTxTx and 2snTnTnTn : the maximum (1) and minimum (2) temperature of the last 6 hours in tenths "
            "of degrees Celsius; sn is 0 for above and 1 for below zero.\r\n\r\nExample:\r\n10142 20012 : "
            "6-hour maximum 14.2 C, minimum 1.2 C";
    e[29] = "4snTxTxTxsnTnTnTn : the maximum and minimum temperature of the last 24 hours in tenths of degrees "
            "Celsius, reported at midnight local standard time.\r\n\r\nExample:\r\n401001015 : 24-hour maximum "
            "10.0 C, minimum -1.5 C";
    // Gives one CRLF-separated line per tendency code, 0 to 8, before the example block.
    e[30] = "5appp : the pressure tendency of the last 3 hours; a is the barometer tendency code, ppp the change "
            "in tenths of hectopascals.\r\n\r\n0 increasing, then decreasing\r\n1 increasing, then steady, or "
            "increasing then increasing more slowly\r\n2 increasing steadily or unsteadily\r\n3 decreasing or "
            "steady, then increasing, or increasing then increasing more rapidly\r\n4 steady\r\n5 decreasing, "
            "then increasing\r\n6 decreasing, then steady, or decreasing then decreasing more slowly\r\n7 "
            "decreasing steadily or unsteadily\r\n8 steady or increasing, then decreasing, or decreasing then "
            "decreasing more rapidly\r\n\r\nExample:\r\n52032 : increasing steadily, 3.2 hPa higher than 3 "
            "hours ago";
    // Slots 31 to 36 each serve one not-available indicator: RVRNO, PWINO, PNO, FZRANO, TSNO and
    // VISNO.
    e[31] = "RVRNO : the runway visual range should be reported but is missing or not available.";
    e[32] = "PWINO : the precipitation identifier of an automated station (AO2) is not available.";
    e[33] = "PNO : the precipitation amount (tipping bucket gauge) of an automated station is not available.";
    e[34] = "FZRANO : the freezing rain sensor of an automated station is not available.";
    e[35] = "TSNO : the lightning detection of an automated station is not available, so thunderstorms cannot "
            "be reported.";
    e[36] = "VISNO LOC : the visibility at a secondary location is not available, where LOC names the location."
            "\r\n\r\nExample:\r\nVISNO RWY06 : visibility at runway 06 not available";
    // Used by the $ row, the first row of the table.
    e[37] = "$ at the end of the report : the automated station needs maintenance; one of its sensors may be "
            "faulty.";
    // The most shared slot: BC, BL, DR, DZ, FZ, GS, IC, MI, PE, PR, RA, SG, SH and SN all point
    // here, so the text has to list every descriptor and type those rows cover.
    e[38] = "Beginning and ending of precipitation: the descriptor and type codes followed by B (begin) and E "
            "(end) with their times in minutes past the hour.\r\n\r\nDescriptors: MI shallow, PR partial, BC "
            "patches, DR low drifting, BL blowing, SH shower(s), FZ freezing.\r\nTypes: DZ drizzle, RA rain, SN "
            "snow, SG snow grains, IC ice crystals, PE (PL) ice pellets, GR hail, GS small hail and/or snow "
            "pellets, UP unknown precipitation.\r\n\r\nExample:\r\nSHRAB05E30 : rain showers began at 05 and "
            "ended at 30 minutes past the hour";
    // Used by TS; its example combines the begin and end form of slot 13 with the location and MOV
    // of slot 5.
    e[39] = "Thunderstorm times, location and movement: TS followed by B (begin) and E (end) with their times, "
            "its location and MOV with its direction.\r\n\r\nExample:\r\nTSB0159E30 TS OHD MOV E : thunderstorm "
            "began at 0159 and ended at 30 minutes past the hour; thunderstorm overhead moving east";
    // Slots 40 and 41 each serve a single row, GR and VIRGA.
    e[40] = "GR size : the diameter of the largest hailstone in inches and fractions of an inch. GR LESS THAN "
            "1/4 when below a quarter inch.\r\n\r\nExample:\r\nGR 1 3/4 : hailstones of 1 3/4 inches";
    e[41] = "VIRGA : precipitation falling from a cloud but evaporating before it reaches the ground, with its "
            "direction from the station.\r\n\r\nExample:\r\nVIRGA SW : virga southwest of the station";
    // Shared by the eight obscuration rows BR, DU, FG, FU, HZ, PY, SA and VA. The cover amounts it
    // names are explained in slot 43.
    e[42] = "Obscurations: the type and the cover amount of a surface-based or aloft layer of obscuring "
            "phenomena, with its height in hundreds of feet.\r\n\r\nTypes: BR mist, FG fog, FU smoke, VA "
            "volcanic ash, DU widespread dust, SA sand, HZ haze, PY spray.\r\nCover amounts: FEW, SCT, BKN, "
            "OVC.\r\n\r\nExample:\r\nFG SCT000 : a surface-based layer of fog covering 3/8 to 4/8 of the sky\r\n"
            "FU BKN020 : a broken layer of smoke at 2000 feet";
    // Shared by the FEW, SCT, BKN and OVC rows.
    e[43] = "Variable sky condition: a layer whose cover varies between two amounts during the observation, "
            "written as the lower amount, its height and V with the higher amount.\r\n\r\nFEW few (1/8 - 2/8), "
            "SCT scattered (3/8 - 4/8), BKN broken (5/8 - 7/8), OVC overcast (8/8).\r\n\r\nExample:\r\n"
            "BKN014 V OVC : the layer at 1400 feet varies between broken and overcast";
    // Slot 44 is the highest slot filled. A new text can take 4 or 45 to 50 without raising
    // kRemarkExplanationCount.
    e[44] = CloudType("altocumulus castellanus (ACC)", "",
                      "ACC NW : an altocumulus cloud up to 10 statute miles northwest of the station");
    // Returned by value once, into the static table in RemarkExplanation.
    return e;
}

}  // namespace

// Maps a row's Explanation number to its text. For example, the CIG row carries 10, so
// RemarkExplanation(10) returns the ceiling text, while APRNT carries 0 and gets an empty string.
std::string RemarkExplanation(int number) {
    // Built on the first call only. C++ initializes a function-local static exactly once, even
    // when first calls run concurrently, and keeps it for the life of the program.
    static const std::array<std::string, kRemarkExplanationCount> explanations = BuildExplanations();
    // Rejects numbers outside 0 to 50 before indexing, so -1 or 51 return an empty string instead
    // of reading outside the array.
    if (number < 0 || number >= kRemarkExplanationCount) return std::string();
    // Returns a copy, so a caller can change the text without touching the table.
    return explanations[static_cast<std::size_t>(number)];
}

}  // namespace orvalink
