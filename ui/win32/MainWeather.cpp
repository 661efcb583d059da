/*
 * Builds the weather window's object at start-up from the session's HTTP client, URLs and the
 * program's settings, and makes its window only when a command first needs it. Every menu and
 * button handler goes through MadeWindow before passing its request on. Create also chains an
 * abort hook onto the loader: state 4 aborts the weather retrieval, and other states go to the
 * hook that was already in place. GetWxBtnClick fills the request with the map's visible region
 * prefixes, runs it, and hands the view back to the main window when stations arrive.
 * StoreSettings writes the window's settings back at shut-down.
 */
#include "ui/win32/MainWeather.h"

#include "base/Clock.h"
#include "base/TextUtils.h"
#include "data/GlobalUnit.h"
#include "data/LoadDriver.h"
#include "ui/MetarSettingsLink.h"

namespace orvalink {

TMainWeather::TMainWeather(Parts parts) : p_(std::move(parts)) {}

TMainWeather::~TMainWeather() = default;

bool TMainWeather::Create(HWND mainWindow, TDataSession& session) {
    metarF_ = std::make_unique<TMetarF>(
        MetarWindowParts{session.Http(), p_.prompt, p_.view, SystemClock(), p_.programFolder, &session.Urls(), &p_.help});
    metarF_->Settings() = MetarSettingsOf(p_.settings);
    metarF_->onMainControlsLocked = p_.lockMainControls;
    metarF_->onIcaoCodes = p_.icaoCodes;
    mainWindow_ = mainWindow;
    TDataLoader& loader = session.Loader();
    // The earlier hook is kept in the capture and gets every state but 4. With no earlier hook,
    // those states answer with an empty string.
    loader.Hooks.AbortOtherActivity = [this, other = loader.Hooks.AbortOtherActivity](int state) {
        if (state == 4) return metarF_->Retrieval().Abort();
        return other ? other(state) : std::string();
    };
    return true;
}

TMetarF* TMainWeather::MadeWindow() {
    // Before Create there is no object and null comes back. A window that cannot be made also
    // gives null, so each handler below then does nothing.
    if (metarF_ && !metarF_->CreateHidden(nullptr)) return nullptr;
    return metarF_.get();
}

void TMainWeather::ICAOReq1Click() {
    if (TMetarF* metar = MadeWindow()) metar->ICAOReq1Click();
}

void TMainWeather::Airport2Click() {
    if (TMetarF* metar = MadeWindow()) metar->Airport2Click(p_.pages.Places().Airport().AirportE().Text());
}

void TMainWeather::Country2Click() {
    if (TMetarF* metar = MadeWindow()) metar->Country2Click(p_.pages.Places().Selection().Country());
}

void TMainWeather::MetarBClick() {
    TAirportPage& airport = p_.pages.Places().Airport();
    const std::string edit = airport.AirportE().Text();
    // If the trimmed start of the entry is four characters long, the report shown so far is
    // cleared first. The new report is set only when MetarBClick succeeds.
    if (Trim(Copy(edit, 1, 4)).size() == 4) airport.SetMetarText("");
    std::string report;
    TMetarF* metar = MadeWindow();
    if (metar && metar->MetarBClick(edit, NetworkData.CurrentNetwork, report)) airport.SetMetarText(report);
}

void TMainWeather::SettingsBtnClick() {
    if (TMetarF* metar = MadeWindow()) metar->SettingsBtnClick();
}

void TMainWeather::GetWxBtnClick() {
    if (!MadeWindow()) return;
    TMapPage& map = p_.pages.Map();
    map.ShowBusyCursor(true);
    if (IsIconic(metarF_->Handle())) ShowWindow(metarF_->Handle(), SW_RESTORE);
    // The separator between region prefixes depends on the report source: '*' for source 2, '/'
    // for any other.
    const char separator = metarF_->Retrieval().State.ReportSource == 2 ? '*' : '/';
    metarF_->SetRequestText(map.VisibleRegionPrefixes(separator));
    map.SetWeatherMode(true);
    // Shown for the first time it takes the network's weather source, as
    // its own opening does.
    if (IsWindowVisible(metarF_->Handle())) metarF_->ShowWeatherWindow();
    else metarF_->FormShow(NetworkData.CurrentNetwork);
    // The request text set above is acted on here. The stations it yields decide the step below.
    metarF_->MetarE1KeyPress();
    // When stations came in, the weather window is minimised and the main window, whose map shows
    // them, comes to the front. With none, the weather window stays as it is.
    if (!metarF_->Stations().Model.Empty()) {
        ShowWindow(metarF_->Handle(), SW_MINIMIZE);
        MainWindowToFront();
    }
    map.ShowBusyCursor(false);
    map.Repaint();
}

void TMainWeather::MainWindowToFront() {
    // Windows gives the activation to the next window itself; not every
    // system does.
    if (mainWindow_ && IsWindowVisible(mainWindow_) && !IsIconic(mainWindow_)) SetForegroundWindow(mainWindow_);
}

void TMainWeather::MinimiseShownWindow() {
    // Before Create there is no object and nothing is done.
    const HWND window = metarF_ ? metarF_->Handle() : nullptr;
    if (window && IsWindowVisible(window) && !IsIconic(window)) ShowWindow(window, SW_SHOWMINNOACTIVE);
}

void TMainWeather::StoreSettings() {
    // If Create never ran, nothing is stored.
    if (metarF_) StoreMetarSettings(metarF_->Settings(), p_.settings);
}

}  // namespace orvalink
