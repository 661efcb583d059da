// "Flight Details": one pilot's name, operator with logo and web sites,
// flight plan, status, distances, progress, times to go, closest airport
// and FIR. Created once and shown or hidden; a click on it or Esc hides it.
// Opened beside its list it leaves the keys there; F6 gives them to it and
// back.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Help.h"
#include "base/Shell.h"
#include "ui/FlightDetails.h"
#include "winui/Control.h"
#include "winui/Dialog.h"
#include "winui/Gdi.h"

namespace orvalink {

class TFDetails : public winui::Dialog {
public:
    // help: F1 and the help button open its topic 7.
    TFDetails(IShell* shell, IHelp& help) : shell_(shell), help_(help) {}
    // Fills the window; memberPageUrl opens the member page from the name.
    void ShowFlight(const TFlightDetailsTexts& texts, const std::string& memberPageUrl, int left);
    void Hide();
    bool IsVisible() const;
    // The source list's selection moved: onFollow runs once no more keys
    // wait, so that a held key moves the list without the window falling
    // behind, and the window shows where the list stops.
    void RequestFollow();
    void CancelFollow();
    std::function<void()> onFollow;
    const std::string& Callsign() const { return callsign_; }
    // Text of a label by its id, as shown (tests read it back).
    std::string LabelText(int id) const;
    int Progress() const { return progress_; }
    void NameLblClick();
    void Image1Click();
    // The window was hidden (the source list's selection is cleared then).
    std::function<void()> onHidden;
    // F6 in the window, or the window hidden while it has the keys: the
    // keys go back where they came from.
    std::function<void()> onLeave;
    // A click on an airport link (origin or destination): its code.
    std::function<void(const std::string& airport)> onAirportLink;
    // The map button marks the aircraft on the map; none: no map button.
    std::function<void()> onMapClick;
    winui::Button& MapBtn() { return mapBtn_; }
    // A click on the origin (OrA) or destination (DestA) label.
    void OrAClick(int labelId);
    // The font a label is drawn with (tests check the link and bold styles).
    HFONT LabelFont(int id) const;

    enum : int {
        kNameLblId = 301, kTimeLoggedLblId, kAairlineId, kFTypeId, kAtypeId, kAnameId, kACharLblId, kRouteId,
        kFLevelId, kFPSpeedId, kCommentsId, kAltitudeId, kGSpeedId, kSQId, kSrvrId, kPidId, kFStatusId, kOrAId,
        kDestAId, kOriDId, kDestDId, kLabel11Id, kLabel14Id, kFirCaptionLblId, kFirLblId, kLabel8Id, kLabel12Id,
        kLabel13Id, kTime1Id, kTime2Id, kLabel6Id, kDLabelId, kLabel9Id, kImage1Id, kProgressBar1Id, kMapBtnId,
        kBitBtn1Id, kGroupBox3Id, kGroupBox2Id,
    };

protected:
    Layout GetLayout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int code) override;
    bool OnDialogKey(const MSG& key) override;
    bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void Set(int id, const std::string& text, std::uint32_t colour = kColourBlack);
    // Every control takes the flight; drawing is left to the caller.
    void Fill(const TFlightDetailsTexts& texts);
    void ShowAircraftType(const TFlightDetailsTexts& texts);
    void Follow();
    void ShowLogo(const TFlightDetailsTexts& texts);
    // A label in the plain, bold or link (underlined) style.
    void SetStyle(int id, bool bold, bool link);
    void ShowHelp();
    // Route and remarks labels grow to show every line and what lies below
    // them moves down, as far as the screen allows; gives how much taller
    // than built the window must be.
    int FitLongTexts();

    // The logo's room, left of the operator text.
    static constexpr int kPictureLeft = 11, kPictureTop = 46, kPictureWidth = 80, kPictureHeight = 40;
    // The aircraft type's line: the type's label, and the right end of the
    // description beside it.
    static constexpr int kAtypeLeft = 70, kAtypeWidth = 110, kAircraftLineTop = 110, kAircraftLineRight = 398;
    static constexpr UINT kFollowMessage = WM_APP + 1;
    static constexpr UINT_PTR kFollowTimer = 1;
    static constexpr UINT kFollowRetryMs = 10;

    IShell* shell_;  // none: links do nothing
    IHelp& help_;
    std::map<int, winui::Label> labels_;
    // The fixed captions of the flight plan, hidden with it.
    std::array<winui::Label, 4> planCaptions_;
    std::array<winui::Label, 3> captions_;
    winui::GroupBox groupBox3_, groupBox2_;
    std::map<HWND, std::uint32_t> colours_;
    // Every control's place and the window's height as built, before
    // FitLongTexts moves them.
    std::vector<std::pair<HWND, RECT>> basePlaces_;
    int baseHeight_ = 0;
    winui::Label image1_;
    winui::ProgressBar progressBar1_;
    winui::Button mapBtn_, bitBtn1_;
    winui::Font boldFont_, linkFont_;
    winui::Bitmap logo_;
    std::string callsign_, memberPageUrl_, websites_;
    int memberTag_ = 0;
    int progress_ = 0;
    bool originLink_ = false, destinationLink_ = false;
    bool followWanted_ = false, followPosted_ = false;
};

}  // namespace orvalink
