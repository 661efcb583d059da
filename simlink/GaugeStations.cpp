/*
 * Assembles the record list for the station file: a header record, then the selected controllers,
 * then the controllers whose visual range covers the aircraft. HeaderRecord fills the header.
 * StationRecord turns one AtcData row into a record through Cell, which gives an empty string for
 * a missing row or column. FormatAtisLines word-wraps the ATIS into its fixed lines.
 * BuildGaugeRecords runs these steps in that order; the in-range pass marks selected stations that
 * are already listed instead of adding them twice, and no pass grows the list beyond
 * kGaugeMaxRecords.
 */
#include "simlink/GaugeStations.h"

#include "data/AuxiliaryUnit.h"
#include "base/TextUtils.h"
#include "simlink/GaugeFiles.h"

namespace orvalink {

namespace {

constexpr char kSectionSign = '\xA7';
constexpr std::size_t kAtisLineChars = 40;

TGaugeRecord HeaderRecord(int mode, const TGaugeLinkValues& link) {
    TGaugeRecord header = ZeroGaugeRecord();
    // Modes 1 and 2 both give status "1", and mode 0 gives "0"; any other mode writes its own
    // number.
    SetGaugeText(header.Callsign, mode == 2 ? std::string("1") : IntToStr(mode));
    header.Kind = link.GaugeLanMode;
    // The header keeps reload-on-move as decimal text in the Voice field.
    SetGaugeText(header.Voice, IntToStr(link.GaugeReloadOnMove));
    return header;
}

const std::string& Cell(const TTextTable& table, int row, int column) {
    static const std::string empty;
    // Negative or too-large rows and columns get one static empty string, so the returned
    // reference stays valid after the call.
    if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return empty;
    const auto& cells = table[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : empty;
}

TGaugeRecord StationRecord(const TTextTable& atc, const TGaugeStationRow& row, std::int32_t kind) {
    TGaugeRecord record = ZeroGaugeRecord();
    SetGaugeText(record.Callsign, Cell(atc, row.AtcRow, acCallsign));
    SetGaugeText(record.Name, Cell(atc, row.AtcRow, acName));
    SetGaugeText(record.Position, row.PositionText);
    SetGaugeText(record.Frequency, Cell(atc, row.AtcRow, acFrequency));
    // The voice text takes at most 50 characters, although its field has room for 53.
    SetGaugeText(record.Voice, sizeof record.Voice, Cell(atc, row.AtcRow, acVoiceChannel), 50);
    record.Kind = kind;
    FormatAtisLines(record, Cell(atc, row.AtcRow, acAtis));
    const std::string& atisTime = Cell(atc, row.AtcRow, acAtisTime);
    // Characters from positions 9 and 11, as Copy counts them, give the hour and minute. A time
    // shorter than 12 characters writes a single space instead.
    if (atisTime.size() >= 12)
        SetGaugeText(record.RetrievedAt, "Retrieved at " + Copy(atisTime, 9, 2) + ":" + Copy(atisTime, 11, 2) + "Z");
    else
        SetGaugeText(record.RetrievedAt, " ");
    return record;
}

void AddSelectedStations(std::vector<TGaugeRecord>& records, const TGaugeStationSource& source) {
    for (const TGaugeStationRow& row : source.Selected) {
        // The cap is checked before each add, so the selected stations stop once the header and 99
        // stations are in.
        if (records.size() >= static_cast<std::size_t>(kGaugeMaxRecords)) return;
        // Rows whose position code starts with "#" are skipped without using a slot.
        if (StartsWith(Cell(*source.AtcData, row.AtcRow, acPositionCode), "#")) continue;
        records.push_back(StationRecord(*source.AtcData, row, kGaugeKindSelected));
    }
}

// The station record already written for callsign, compared as the field
// stores it; the header record is never a station.
TGaugeRecord* FindStation(std::vector<TGaugeRecord>& records, const std::string& callsign) {
    // The callsign is cut to the 15 characters the field can store, so a long callsign still
    // matches the record that holds its cut form.
    const std::string stored = callsign.substr(0, sizeof(TGaugeRecord::Callsign) - 1);
    for (std::size_t i = 1; i < records.size(); ++i)
        if (GaugeText(records[i].Callsign) == stored) return &records[i];
    return nullptr;
}

void AddStationsInRange(std::vector<TGaugeRecord>& records, const TGaugeStationSource& source,
                        const TAircraftPosition& aircraft) {
    // The aircraft coordinates go to GreatCircleDistance as text with eight decimals.
    const std::string lat = FormatFixed(aircraft.Latitude, 8);
    const std::string lon = FormatFixed(aircraft.Longitude, 8);
    const TTextTable& atc = *source.AtcData;
    for (const TGaugeStationRow& row : source.Controllers) {
        const std::string distanceText =
            GreatCircleDistance(lat, lon, Cell(atc, row.AtcRow, acLatitude), Cell(atc, row.AtcRow, acLongitude));
        int distance = 0, range = 0;
        // A distance of "N/A", or a distance or visual range that is not an integer, leaves the
        // controller out.
        if (distanceText == "N/A" || !SafeStrToInt(distanceText, distance) ||
            !SafeStrToInt(Cell(atc, row.AtcRow, acVisualRange), range))
            continue;
        // Only a distance strictly below the range counts: a distance of 30 with a range of 30 is
        // left out.
        if (distance >= range) continue;
        if (TGaugeRecord* found = FindStation(records, Cell(atc, row.AtcRow, acCallsign))) {
            // A station already added as selected becomes kind 1 instead of getting a second
            // record, and this works even when the list is full.
            found->Kind = kGaugeKindSelectedInRange;
        } else if (records.size() < static_cast<std::size_t>(kGaugeMaxRecords)) {
            records.push_back(StationRecord(atc, row, kGaugeKindInRange));
        }
    }
}

}  // namespace

void FormatAtisLines(TGaugeRecord& record, std::string_view atis) {
    // All 14 lines are cleared first, so nothing from an earlier ATIS survives.
    for (auto& line : record.Atis) SetGaugeText(line, "");
    std::vector<std::string> parts;
    // At most 14 sections are taken; the parts are indexed from 1, as the loop below reads them.
    const int partCount = SplitFields(atis, kSectionSign, parts, kGaugeAtisLines);
    if (partCount == 0) {
        SetGaugeText(record.Atis[0], "ATIS not available");
        return;
    }
    int line = 0;  // index of the next line to write
    const auto emit = [&](const std::string& buffer) {
        // Lines past the 14th are counted but dropped; Copy cuts the buffer to 40 characters,
        // which removes the trailing space of a full line.
        if (line < kGaugeAtisLines) SetGaugeText(record.Atis[line], Copy(buffer, 1, kAtisLineChars));
        ++line;
    };
    std::vector<std::string> words;
    for (int p = 1; p <= partCount && line < kGaugeAtisLines; ++p) {
        std::string buffer;
        const int wordCount = SplitFields(parts[static_cast<std::size_t>(p)], ' ', words, 100);
        for (int w = 1; w <= wordCount; ++w) {
            const std::string& word = words[static_cast<std::size_t>(w)];
            if (word.empty()) continue;
            // Example: with 35 characters in the buffer, a 6-letter word (41 in total) starts a
            // new line, while a 5-letter word (40) joins it, leaving 41 characters with its
            // trailing space.
            if (buffer.size() + word.size() > kAtisLineChars) {
                emit(buffer);
                buffer = word + " ";
            } else {
                buffer += word + " ";
            }
        }
        // Each section flushes its own buffer, so every section begins on a new line.
        emit(buffer);
    }
    // Unused lines get a single space instead of staying empty.
    for (; line < kGaugeAtisLines; ++line) SetGaugeText(record.Atis[line], " ");
}

std::vector<TGaugeRecord> BuildGaugeRecords(int mode, const TGaugeLinkValues& link,
                                            const TGaugeStationSource* source,
                                            const std::optional<TAircraftPosition>& aircraft) {
    std::vector<TGaugeRecord> records{HeaderRecord(mode, link)};
    // Any mode other than 2, or a missing source or AtcData, returns the header record alone.
    if (mode != 2 || !source || !source->AtcData) return records;
    TGaugeRecord& header = records.front();
    SetGaugeText(header.Name, source->NetworkName + " data of " + source->DataStamp);
    SetGaugeText(header.Position, "ATC and Pilots connected: " + IntToStr(source->ConnectedCount));
    AddSelectedStations(records, *source);
    // Without an aircraft position the in-range pass is skipped, and only the selected stations
    // are listed.
    if (aircraft) AddStationsInRange(records, *source, *aircraft);
    return records;
}

}  // namespace orvalink
