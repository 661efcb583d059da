/*
 * Turns one list row's report into decoded English lines for three destinations: the memo, the
 * printout and the map pop-up. Render decodes the row into a reused report record and writes a
 * heading: a change-group line, a temperature-forecast block, or the station and time header.
 * BodyLines then adds one line per reported element. RenderWeatherRow dispatches on the global
 * flags below, which send rows to PrintLines or PopupLines instead of the memo. The memo path
 * returns effects for the window to apply: the airport label, clearing the selection, and
 * scrolling to the top.
 */
#include "weather/WeatherRender.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/TextUtils.h"
#include "weather/WeatherReport.h"
#include "weather/WeatherTokens.h"

namespace orvalink {

// While either flag is set, RenderWeatherRow appends to the matching global list and leaves the
// memo alone. When both are set, printing takes precedence.
bool PrintRendering = false;
bool PopupRendering = false;
std::vector<std::string> PrintLines;
std::vector<std::string> PopupLines;

namespace {

// Only the memo gets the airport label effects and the remarks hint. Only the pop-up gets its own
// header layout.
enum class TTarget { Memo, Print, Popup };

// These are row codes that open a TAF change group; any code beginning with FM also counts.
bool IsChangeGroupCode(std::string_view code) {
    return code == "BECM" || code == "TEMP" || code == "INTE" || code == "PROB" || StartsWith(code, "FM");
}

// "T15/", "TM02" (US groups) or "TX15", "TNM0" (a maximum or minimum).
bool IsTemperatureLineCode(std::string_view code) {
    // The code must be exactly four characters. A digit or M followed by a digit covers the US
    // groups; X or N must be followed by a digit, or by M and a digit.
    if (code.size() != 4 || code[0] != 'T') return false;
    if ((IsAsciiDigit(code[1]) || code[1] == 'M') && IsAsciiDigit(code[2])) return true;
    return (code[1] == 'X' || code[1] == 'N') &&
           (IsAsciiDigit(code[2]) || (code[2] == 'M' && IsAsciiDigit(code[3])));
}

// "Maximum temperature: 15 degrees Celsius at Dec 06 12:00 UTC".
std::string MaxMinTemperatureLine(const TForecastTemp& t) {
    char buf[128];
    // The text is cut at 127 characters. A month outside 1-12 prints as an empty name rather than
    // failing.
    std::snprintf(buf, sizeof buf, "%s temperature: %d degrees Celsius at %s %02d %02d:00 UTC",
                  t.Kind == 'X' ? "Maximum" : "Minimum", t.Temperature, ShortMonthName(t.Month), t.Day, t.Hour);
    return buf;
}

// The deposit digit '0'-'9' indexes this table. A deposit that is not a digit adds no part.
const char* const kRunwayDeposits[10] = {
    "Clear and dry", "Damp", "Wet or water patches", "Rime or frost covered", "Dry snow", "Wet snow", "Slush", "Ice",
    "Compacted or rolled snow", "Frozen ruts or ridges"};

// Two digits of a runway state part, -1 when not reported or not digits.
int StatePart(const std::string& part) {
    // Slashes or any other non-digits give -1, so that part adds nothing.
    if (part.size() != 2 || !IsAsciiDigit(part[0]) || !IsAsciiDigit(part[1])) return -1;
    return (part[0] - '0') * 10 + (part[1] - '0');
}

std::string RunwayStateLine(const TRunwayState& e) {
    std::vector<std::string> parts;
    // A cleared runway skips deposit, extent and depth, but a friction figure is still appended.
    if (e.Cleared) {
        parts.emplace_back("Contamination cleared");
    } else {
        if (IsAsciiDigit(e.Deposit)) parts.emplace_back(kRunwayDeposits[e.Deposit - '0']);
        switch (e.Extent) {
            case '1': parts.emplace_back("10 % or less covered"); break;
            case '2': parts.emplace_back("11 % to 25 % covered"); break;
            case '5': parts.emplace_back("26 % to 50 % covered"); break;
            case '9': parts.emplace_back("51 % to 100 % covered"); break;
            default: break;
        }
        const int depth = StatePart(e.Depth);
        // Depth 1-90 is millimetres and 92-97 is steps of 5 cm; 94 gives (94 - 90) * 5 = 20 cm.
        // Depth 91 and unreported values add nothing.
        if (depth == 0) parts.emplace_back("depth less than 1 mm");
        else if (depth >= 1 && depth <= 90) parts.push_back("depth " + IntToStr(depth) + " mm");
        else if (depth >= 92 && depth <= 97) parts.push_back("depth " + IntToStr((depth - 90) * 5) + " cm");
        else if (depth == 98) parts.emplace_back("depth 40 cm or more");
        else if (depth == 99) parts.emplace_back("runway not operational");
    }
    const int friction = StatePart(e.Friction);
    static const char* const kBraking[] = {"poor", "medium to poor", "medium", "medium to good", "good"};
    // Friction 1-90 is a coefficient, so 35 prints as 0.35. Values 91-95 index the braking words,
    // so 93 gives "medium". Values 0 and 96-98 add nothing.
    if (friction >= 1 && friction <= 90) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "friction coefficient 0.%02d", friction);
        parts.emplace_back(buf);
    } else if (friction >= 91 && friction <= 95) {
        parts.push_back(std::string("braking action ") + kBraking[friction - 91]);
    } else if (friction == 99) {
        parts.emplace_back("braking action unreliable");
    }
    // Runway code 88 stands for all runways.
    std::string line = e.Runway == "88" ? std::string("All runways: ") : "Runway " + e.Runway + " state: ";
    // A group with no decodable part still yields a line.
    if (parts.empty()) return line + "not reported";
    for (std::size_t k = 0; k < parts.size(); ++k) line.append(k == 0 ? "" : ", ").append(parts[k]);
    return line;
}

std::string VisibilityText(int v) {
    // Negative codes hold one less than the limit: -49 gives "Less than 50 meters". A code ending
    // in 1 means above the figure: 5001 gives "More than 5000 meters".
    if (v == kVisibility10KmOrMore || v == kVisibilityCavok) return "More than 10 kilometers";
    if (v < 0) return "Less than " + IntToStr(std::llabs(static_cast<long long>(v)) + 1) + " meters";
    if (v % 10 == 1) return "More than " + IntToStr(static_cast<long long>(v) - 1) + " meters";
    return IntToStr(v) + " meters";
}

const char* PrefixWords(char prefix) {
    return prefix == 'M' ? "less than " : prefix == 'P' ? "more than " : "";
}

std::string HeaderLine(const TWeatherReport& r, const TWeatherRow& row, std::string_view code, TTarget target) {
    std::string label(code);
    if (!row.Name.empty()) label.append(" ").append(row.Name);
    if (r.ObservationTime != 0) {
        // The age is in whole minutes, rounded, from the row's current UTC time back to the
        // observation. An absurd difference counts as 0 so the cast stays in range.
        const double minutes = std::nearbyint((row.NowUtc - r.ObservationTime) * 1440.0);
        const long long age = std::fabs(minutes) < 1e15 ? static_cast<long long>(minutes) : 0;
        // The pop-up drops the code and name and always says METAR, even for a TAF, because its
        // name line is written separately by Render.
        if (target == TTarget::Popup)
            label = "METAR observed at ";
        else
            label.append(row.IsTaf ? "  TAF issued at: " : "  METAR observed at: ");
        const DateTime t = DecodeToMinute(r.ObservationTime);
        char buf[48];
        std::snprintf(buf, sizeof buf, " %d %s %02d:%02d UTC", t.day, ShortMonthName(t.month), t.hour, t.minute);
        label.append(buf);
        // Only a METAR with a positive age gets the age text; 135 minutes gives "(2 hours and 15
        // minutes ago)". The pop-up moves it to a new line with "\r ".
        if (!row.IsTaf && age > 0) {
            if (target == TTarget::Popup) label.append("\r ");
            if (age < 60)
                label.append(" (").append(IntToStr(age)).append(" minutes ago)");
            else
                label.append(" (").append(IntToStr(age / 60)).append(" hours and ").append(IntToStr(age % 60)).append(" minutes ago)");
        }
    }
    if (!r.ReportKind.empty()) label.append("  [").append(r.ReportKind).append("]");
    return label;
}

void BodyLines(const TWeatherReport& r, bool taf, TTarget target, std::vector<std::string>& out) {
    // For a TAF, the validity period comes first, followed by a blank line.
    if (taf && !r.Validity.empty()) {
        out.push_back("Period of Validity: " + r.Validity);
        out.emplace_back();
    }
    // kWindNoGroup means the report had no wind group, so nothing is written. A speed of 0 is
    // calm. Direction -1 prints as variable.
    if (r.WindSpeed != kWindNoGroup) {
        if (r.WindSpeed == 0) {
            out.emplace_back("Winds: Calm");
        } else if (r.WindSpeed == kWindNotAvailable) {
            out.emplace_back("Winds: N/A");
        } else {
            std::string direction = r.WindDirection == -1
                                        ? std::string("Wind direction: Variable")
                                        : "Wind direction: from " + IntToStr(r.WindDirection) + " degrees";
            // A varying range is shown only when both ends are above 0.
            if (r.WindVariableFrom > 0 && r.WindVariableTo > 0)
                direction.append(" varying from ").append(IntToStr(r.WindVariableFrom)).append(" to ")
                    .append(IntToStr(r.WindVariableTo)).append(" degrees");
            out.push_back(std::move(direction));
            std::string speed = "Wind speed: " + IntToStr(r.WindSpeed) + " knots";
            if (r.WindGust > 0) speed.append(" gusting to ").append(IntToStr(r.WindGust)).append(" knots ");
            out.push_back(std::move(speed));
        }
    }
    if (r.Visibility != kWeatherNone) {
        std::string v = VisibilityText(r.Visibility);
        // The second visibility is shown only when the first has a direction.
        if (!r.VisibilityDirection.empty()) {
            v.append(" at ").append(r.VisibilityDirection);
            if (r.Visibility2 != kWeatherNone)
                v.append(" (minimum), ").append(IntToStr(r.Visibility2)).append(" meters at ")
                    .append(r.Visibility2Direction).append(" (maximum)");
        }
        out.push_back("Visibility: " + v);
    }
    if (r.MinimumVisibility != kWeatherNone)
        out.push_back("Minimum visibility: " + IntToStr(r.MinimumVisibility) + " meters at " +
                      r.MinimumVisibilityDirection);
    // RVR, layer, temperature and runway-state arrays are read from index 1, up to their count and
    // capped at their array limit.
    for (int k = 1; k <= r.RvrCount && k <= kMaxRvr; ++k) {
        const TRvrEntry& e = r.Rvr[k];
        std::string line = "Runway " + e.Runway + " visual range: ";
        if (e.RangeValue != 0) line.append("Ranging from ");
        line.append(PrefixWords(e.ValuePrefix)).append(IntToStr(e.Value));
        if (e.RangeValue != 0) line.append(" to ").append(PrefixWords(e.RangePrefix)).append(IntToStr(e.RangeValue));
        line.append(" meters");
        if (e.Tendency == 'U') line.append("  (recent tendency : improved)");
        else if (e.Tendency == 'D') line.append("  (recent tendency : deteriorated)");
        else if (e.Tendency == 'N') line.append("  (recent tendency : no change)");
        out.push_back(std::move(line));
    }
    if (!r.Weather.empty()) out.push_back((taf ? "Forecast weather: " : "Present weather: ") + r.Weather);
    // A negative cloud count is a sky-condition code. For a METAR, any code other than NSC or NCD
    // reads as clear.
    if (r.CloudCount < 0) {
        if (taf) out.emplace_back(r.CloudCount == kCloudNcd ? "No clouds detected" : "No significant clouds");
        else if (r.CloudCount == kCloudNsc) out.emplace_back("Sky conditions: No significant clouds");
        else if (r.CloudCount == kCloudNcd) out.emplace_back("Sky conditions: No clouds detected");
        else out.emplace_back("Sky conditions: Clear");
    } else if (r.CloudCount > 0) {
        if (!taf) out.emplace_back("Sky conditions:");
        for (int k = 1; k <= r.CloudCount && k <= kMaxLayers; ++k) {
            const TCloudLayer& layer = r.Layers[k];
            std::string line = taf ? layer.Cover + " clouds" : "   " + layer.Cover;
            // A base of 0 means below 100 feet. kWeatherNone leaves the height out.
            if (layer.BaseFeet == 0) line.append(" at less than 100 feet");
            else if (layer.BaseFeet != kWeatherNone) line.append(" at ").append(IntToStr(layer.BaseFeet)).append(" feet");
            if (!layer.CloudType.empty()) line.append(" (").append(layer.CloudType).append(")");
            out.push_back(std::move(line));
        }
    }
    if (r.VerticalVisibility != kWeatherNone) {
        // Vertical visibility -1 means obscured without a figure, and 0 means below 100 feet.
        if (r.VerticalVisibility == -1) out.emplace_back("Sky obscured, Vertical Visibility not available");
        else if (r.VerticalVisibility == 0) out.emplace_back("Vertical Visibility: Less than 100 feet");
        else out.push_back("Vertical Visibility: " + IntToStr(r.VerticalVisibility) + " feet");
    }
    if (taf) {
        // A layer reported with slashes ("50////") shows its figure alone.
        auto layerLine = [&out](const char* what, const std::string& text, int base, int thickness) {
            std::string line = what + text;
            if (base != kWeatherNone) {
                // A base of 0 reads as the ground. The thickness is shown only when the base is
                // known; a thickness of 0 reads as up to the cloud top.
                line.append(", from ").append(base == 0 ? std::string("ground") : IntToStr(base) + " feet");
                if (thickness != kWeatherNone)
                    line.append(thickness == 0 ? std::string(" up to top of cloud")
                                               : " upwards in layer " + IntToStr(thickness) + " feet thick");
            }
            out.push_back(std::move(line));
        };
        for (const TTurbulenceIcing& group : r.TurbulenceIcing)
            layerLine(group.Icing ? "Icing: " : "Turbulence: ", group.Text, group.Base, group.Thickness);
    }
    std::string temperatures;
    if (r.Temperature != kWeatherNone) temperatures = "Temperature: " + IntToStr(r.Temperature) + " degrees Celsius";
    if (r.DewPoint != kWeatherNone) temperatures.append(",  Dew point: ").append(IntToStr(r.DewPoint)).append(" degrees Celsius");
    if (!temperatures.empty()) out.push_back(std::move(temperatures));
    for (int k = 1; k <= r.ForecastTempCount && k <= kMaxForecastTemps; ++k)
        if (r.ForecastTemps[k].Kind != ' ') out.push_back(MaxMinTemperatureLine(r.ForecastTemps[k]));
    // PressureUnit "X" suppresses the pressure line.
    if (r.PressureUnit != "X") {
        std::string value = IntToStr(r.Pressure);
        // Inches get a decimal point after two digits, so 2992 becomes 29.92. This applies only to
        // an unsigned four-digit figure.
        if (!r.PressureUnit.empty() && r.PressureUnit[0] == 'i' && value.size() == 4 && wxtok::IsNumber(value) &&
            value[0] != '-' && value[0] != '+')
            value.insert(2, ".");
        out.push_back((taf ? "Forecasted lowest QNH: " : "Altimeter setting: ") + value + " " + r.PressureUnit);
    }
    if (!r.RecentWeather.empty()) out.push_back("Recent weather: " + r.RecentWeather);
    for (int k = 1; k <= r.RunwayStateCount && k <= kMaxRunwayStates; ++k)
        out.push_back(RunwayStateLine(r.RunwayStates[k]));
    if (!r.WindShear.empty()) out.push_back(r.WindShear);
    if (!r.Remarks.empty()) {
        out.push_back("Remarks Section: " + r.Remarks);
        // The remarks hint lines go only to the memo.
        if (target == TTarget::Memo) {
            out.emplace_back(" * For a list of some common remarks abbreviations press the [RMK] button on the toolbar");
            out.emplace_back("   (these abbreviations refer mainly to USA METAR reports)");
        }
    }
    // A blank line ends each report, which separates consecutive rows in the output.
    out.emplace_back();
}

// The rendering shared by the three destinations; fx is the memo's effects.
bool Render(const TWeatherRow& row, TTarget target, std::vector<std::string>& out, TMemoRenderEffects* fx) {
    // fx must be non-null for the memo target; the print and pop-up wrappers pass null.
    const std::string code = WeatherRowCode(row.ReportText);
    const bool taf = row.IsTaf;
    const bool memo = target == TTarget::Memo;
    if (memo && !taf) {
        fx->SetAirportLabel = true;
        fx->AirportLabel.assign(" ").append(row.Name.empty() ? std::string_view(code) : row.Name)
            .append(" ").append(row.Country);
    }
    // The pop-up's first line carries the name and country, with "\r  " in front of them. This
    // line is pushed before decoding, so it survives a decode failure.
    if (target == TTarget::Popup) out.push_back(std::string("\r  ").append(row.Name).append(" ").append(row.Country).append(" "));
    // The record is thread_local, so each thread reuses a single instance across calls.
    thread_local TWeatherReport r;  // reused: its texts keep their room
    DecodeWeatherReport(row.ReportText, taf, false, r, row.NowUtc);
    // A memo METAR replaces whatever the memo held, while TAF rows keep appending. Clearing comes
    // after decoding, so the line list keeps its capacity.
    if (memo && !taf) out.clear();
    // On a failed decode there is one error line and a false result. The memo's selection is still
    // cleared.
    if (r.Station == "ERROR!") {
        out.push_back("Unable to decode line " + std::string(row.ReportText));
        if (memo) fx->ClearSelection = true;
        return false;
    }
    // A TAF change-group row gets a dashed heading and then the usual body lines.
    if (taf && IsChangeGroupCode(code) && !r.ChangeGroup.empty()) {
        out.push_back("----- " + r.ChangeGroup + " :");
    } else if (taf && r.ForecastTempCount > 0 && IsTemperatureLineCode(code)) {
        out.emplace_back("--- Temperature Forecasts:");
        for (int k = 1; k <= r.ForecastTempCount && k <= kMaxForecastTemps; ++k) {
            if (r.ForecastTemps[k].Kind != ' ') {
                out.push_back(MaxMinTemperatureLine(r.ForecastTemps[k]));
                continue;
            }
            char buf[64];
            // %.2d pads to at least two digits: 5 prints as 05, and -5 as -05.
            std::snprintf(buf, sizeof buf, "%.2d degrees Celsius at %.2d UTC", r.ForecastTemps[k].Temperature,
                          r.ForecastTemps[k].Hour);
            out.emplace_back(buf);
        }
        if (memo) fx->ScrollToTop = true;
        out.emplace_back();
        return true;
    } else {
        out.push_back(HeaderLine(r, row, code, target));
        if (target == TTarget::Popup) out.emplace_back();
    }
    BodyLines(r, taf, target, out);
    if (memo) {
        fx->ClearSelection = true;
        // A METAR scrolls the memo to its top; a TAF keeps its position while rows are appended.
        if (!taf) fx->ScrollToTop = true;
    }
    return true;
}

}  // namespace

std::string WeatherRowCode(std::string_view reportText) {
    // "TAF AMD KDSM ...": the station stands behind the kind words.
    if (StartsWith(reportText, "TAF ")) {
        // After "TAF ", each three-letter word followed by a blank is skipped if it is TAF or a
        // known report kind. The next four characters are then the code.
        std::string_view t = TrimView(reportText.substr(4));
        while (t.size() > 4 && t[3] == ' ' && (StartsWith(t, "TAF") || wxtok::ReportKindIndex(t.substr(0, 3)) >= 0))
            t = TrimView(t.substr(4));
        if (t.size() >= 4) return std::string(t.substr(0, 4));
    }
    // Other rows, and a TAF line with too little text after its words, use their first four
    // characters, trimmed.
    return std::string(TrimView(reportText.substr(0, 4)));
}

TMemoRenderEffects RenderWeatherToMemo(const TWeatherRow& row, const TMemoRenderCall& call,
                                       std::vector<std::string>& memoLines) {
    TMemoRenderEffects fx;
    // Nothing is rendered while a weather transfer runs.
    if (call.TransferRunning) return fx;
    // A TAF already fills the memo with every row, so a user's click on one row only clears the
    // selection.
    if (row.IsTaf && call.FromUser && !memoLines.empty()) {
        fx.ClearSelection = true;
        return fx;
    }
    // Only the selected METAR is rendered, but every TAF row is, because each TAF row is one
    // period of the forecast.
    if (call.Selected || row.IsTaf) Render(row, TTarget::Memo, memoLines, &fx);
    return fx;
}

bool RenderWeatherToPrint(const TWeatherRow& row, std::vector<std::string>& printLines) {
    return Render(row, TTarget::Print, printLines, nullptr);
}

bool RenderWeatherToPopup(const TWeatherRow& row, std::vector<std::string>& popupLines) {
    return Render(row, TTarget::Popup, popupLines, nullptr);
}

TMemoRenderEffects RenderWeatherRow(const TWeatherRow& row, const TMemoRenderCall& call,
                                    std::vector<std::string>& memoLines) {
    // A running transfer blocks every destination, including print and pop-up.
    if (call.TransferRunning) return {};
    if (PrintRendering) {
        // Print and pop-up ignore FromUser, never touch memoLines, and return no effects.
        if (call.Selected || row.IsTaf) RenderWeatherToPrint(row, PrintLines);
        return {};
    }
    if (PopupRendering) {
        if (call.Selected || row.IsTaf) RenderWeatherToPopup(row, PopupLines);
        return {};
    }
    return RenderWeatherToMemo(row, call, memoLines);
}

}  // namespace orvalink
