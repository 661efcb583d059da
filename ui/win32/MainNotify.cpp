/*
 * Sends notifications about selected ATC positions to the simulator's message line and to a pop-up
 * window, and handles the program losing the activation while that pop-up shows. After each load,
 * CheckSelectedAtcChanges compares the selected controllers against state_, starts a batch in
 * pump_ and arms timer4_. Each Timer4Timer tick lets the pump send the next line and set the next
 * interval, and the timer stops when the pump returns 0. Every simulator call goes through the
 * private FsuipcMessageLink. Shutdown stops the timer before stopping the pump.
 */
#include "ui/win32/MainNotify.h"

#include "data/GlobalUnit.h"
#include "simlink/FsuipcLink.h"
#include "simlink/win32/FPCuser.h"
#include "ui/NotifySettings.h"
#include "ui/win32/NotifyUnit.h"

namespace orvalink {

// The message line through the program's one simulator link.
class TMainNotify::FsuipcMessageLink : public IFsMessageLink {
public:
    OpenResult Open() override {
        DWORD result = 0;
        if (FsuipcOpen(0, result)) return OpenResult::Opened;
        // A failed open whose result code says the link is already open is reported as
        // AlreadyOpen, not Failed.
        return result == static_cast<DWORD>(kFsuipcOpen) ? OpenResult::AlreadyOpen : OpenResult::Failed;
    }
    bool SendLine(const std::string& line, std::int16_t displayTime) override {
        const auto field = FsMessageField(line);
        DWORD result = 0;
        // The text is written to the message-text offset and the display time to the 2-byte time
        // offset. Nothing reaches the simulator until FsuipcProcess, and the && chain stops at the
        // first call that fails.
        return FsuipcWrite(kOffsetMessageText, static_cast<DWORD>(field.size()), field.data(), result) &&
               FsuipcWrite(kOffsetMessageTime, 2, &displayTime, result) && FsuipcProcess(result);
    }
    void Close() override { FsuipcClose(); }
};

TMainNotify::TMainNotify(const TMainSectionLinks& main, winui::Timer& timer4, std::function<void()> minimiseWeather)
    : main_(main),
      timer4_(timer4),
      link_(std::make_unique<FsuipcMessageLink>()),
      minimiseWeather_(std::move(minimiseWeather)) {
    timer4_.onTimer = [this] { Timer4Timer(); };
}

TMainNotify::~TMainNotify() = default;

bool TMainNotify::Create(HWND owner) {
    owner_ = owner;
    return true;
}

TNotifyMsgF& TMainNotify::NotifyMsgF() {
    // The pop-up window is made on first use, owned by the window given to Create, and reused
    // afterwards.
    popup_.EnsureModeless(owner_);
    return popup_;
}

void TMainNotify::CheckSelectedAtcChanges(const ListModel& selectedControllers) {
    const TSettings& s = main_.settings;
    // Nothing is checked when both notification kinds are off, or while booking data are on show.
    if (!NotificationsActive(s.FsMessages, s.PopupWindows) || NetworkData.BookingMode) return;
    if (!orvalink::CheckSelectedAtcChanges(selectedControllers, NetworkData, state_)) return;
    // Lines go to the simulator only when FsMessages is 1. The batch's outcome is kept in
    // simulatorRan_ and decides below whether the pop-up is wanted.
    simulatorRan_ = pump_.StartBatch(state_.NotificationLines, s.FsMessages == 1, *link_);
    if (pump_.Running()) {
        // The first line waits kFirstInterval. Every later interval comes from Tick.
        timer4_.SetInterval(TFsMessagePump::kFirstInterval);
        timer4_.Start();
    }
    if (PopupWanted(s.PopupWindows, simulatorRan_))
        NotifyMsgF().ShowNotifyMessages(state_.NotificationLines, s.PopupWindowTop, s.PopupWindowLeft,
                                  s.NotifyWithSound == 1);
}

void TMainNotify::Timer4Timer() {
    bool sent = false;
    // Tick sets sent when it sent a line on this tick. Its return value is the next interval, or 0
    // once the batch is done.
    const int next = pump_.Tick(timer4_.Interval(), main_.settings.FsMessagesDisplayTime, *link_, sent);
    if (sent && main_.settings.NotifyWithSound == 1) MessageBeep(MB_OK);
    if (next == 0) timer4_.Stop();
    else timer4_.SetInterval(next);
}

void TMainNotify::NoticationSettings1Click() {
    main_.view.CloseDetailsWindows();
    TNotifyF dialog(main_.help, NotifyDialogValuesFrom(main_.settings));
    // The settings change only on OK; Cancel discards the dialog's values.
    if (dialog.RunModal(main_.window) == IDOK) StoreNotifyDialogValues(dialog.Chosen(), main_.settings);
}

void TMainNotify::NotifyAppDeactivate() {
    // A second report of the same loss, or one while the windows are torn down.
    if (!appActive_ || main_.view.Closing()) return;
    appActive_ = false;
    const HWND main = main_.window;
    // The loss is already recorded when the pop-up, the main window or both are hidden, or the
    // main window is minimised; only the window handling is skipped.
    if (!popup_.IsVisible() || !IsWindowVisible(main) || IsIconic(main)) return;
    main_.view.CloseDetailsWindows();
    if (minimiseWeather_) minimiseWeather_();
    HWND back = GetLastActivePopup(main);
    // The main window stands in when there is no last active popup, or when it is the notification
    // pop-up, or is hidden or disabled.
    if (!back || back == popup_.Handle() || !IsWindowVisible(back) || !IsWindowEnabled(back)) back = main;
    SetForegroundWindow(back);
}

void TMainNotify::Shutdown() {
    timer4_.Stop();
    if (pump_.Running()) pump_.Stop(*link_);
}

}  // namespace orvalink
