// Everything the "Flight Details" window shows for one pilot row, built by
// portable code so the window only copies texts, colours and visibility
// into its controls. Also the check that a row number taken from a list
// still shows the same flight after a reload.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/GlobalUnit.h"

namespace orvalink {

// Colours as $00BBGGRR.
inline constexpr std::uint32_t kColourBlack = 0x000000;
inline constexpr std::uint32_t kColourBlue = 0xFF0000;
inline constexpr std::uint32_t kColourGreen = 0x008000;
inline constexpr std::uint32_t kColourRed = 0x0000FF;
inline constexpr std::uint32_t kColourOlive = 0x008080;
inline constexpr std::uint32_t kColourNavy = 0x800000;
inline constexpr std::uint32_t kColourUnknownOperator = 0x400080;  // red 128, blue 64
inline constexpr std::uint32_t kColourDarkGrey = 0x454545;         // 69, 69, 69

// What the operator's picture is.
enum class LogoKind { None, Bitmap, Flag };

struct TFlightDetailsTexts {
    std::string caption;
    std::string name;
    int memberTag = 0;        // member id, 0 when not a number
    bool nameIsLink = false;  // a member page can be opened
    std::string timeLogged;

    std::string operatorText;
    LogoKind logo = LogoKind::None;
    std::string logoPath;     // bitmap file for LogoKind::Bitmap
    int flagImage = -1;       // flag image for LogoKind::Flag
    int operatorLeft = 100;
    bool operatorBold = false;
    std::uint32_t operatorColour = kColourBlack;
    std::string websites;     // the logo's hint: web sites, one per CR-separated line

    bool hasFlightPlan = false;
    std::string flightType, aircraftType, aircraftName, category, categoryHint;
    std::string aircraftCode;  // the type code read from the aircraft field
    std::string route, filedLevel, filedSpeed, remarks;

    std::string altitude, groundSpeed, squawk, server, pid;
    std::string status;
    std::uint32_t statusColour = kColourBlack;

    // Route display.
    bool showOriginDistance = false;  // Label6
    bool showDestDistance = false;    // DLabel
    bool showProgress = false;
    std::string origin, destination;  // OrA, DestA
    std::uint32_t originColour = kColourBlack, destinationColour = kColourBlack;
    std::string originHint, destinationHint;  // set when the label is an airport link
    std::string fromDistance, toDistance;     // OriD, DestD
    int progress = 0;

    bool showClosest = false;  // Label9
    std::string closestAirport, closestCode;  // Label11, Label14
    std::string firCaption, firText;

    std::string etaCaption;      // Label8
    std::string currentCaption;  // Label12
    std::uint32_t currentCaptionColour = kColourBlack;
    std::string planCaption;     // Label13
    std::string currentTime, planTime;  // Time1, Time2
};

struct TFlightDetailsContext {
    int currentNetwork = 0;
    std::string memberPageUrl;   // UserInfoUrls of the network, "" when none
    std::string programFolder;   // with its trailing separator
    std::int64_t nowUtcSeconds = 0;
};

// The window's texts for a PilotData row (shorter rows read as empty cells).
TFlightDetailsTexts BuildFlightDetails(const std::vector<std::string>& row, const TFlightDetailsContext& context);

// Parts of the building, tested on their own.
// The pilot's name as shown: the prefiled wrapper "[ ... ]" taken off, or
// capitalised words without a trailing airport code.
std::string PilotDisplayName(const std::vector<std::string>& row);
// Each word with its first letter upper-case, the rest lower-case, followed
// by one blank.
std::string CapitaliseWords(const std::vector<std::string>& words);
// The key DecodeCallsign reads the operator from.
std::string OperatorKey(const std::vector<std::string>& row, int currentNetwork);
// The performance-category label of a 12-character code, "" otherwise.
std::string FormatPerformanceCategory(const std::string& code);
// Minutes to go as "1h 05'" or "30'".
std::string FormatMinutesToGo(std::int64_t minutes);

// True when row is a data row of the table and still holds callsign: a
// window opened from a remembered row number opens only then.
bool PilotRowHolds(const TNetworkData& data, int row, const std::string& callsign);
bool AtcRowHolds(const TNetworkData& data, int row, const std::string& callsign);

}  // namespace orvalink
