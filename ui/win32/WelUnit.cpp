/*
 * Shows a fixed list of new features in a centred dialog with a "Don't show again" box. The box's
 * state is recorded however the dialog closes, so DontShowAgain can be read afterwards.
 */
#include "ui/win32/WelUnit.h"


namespace orvalink {
namespace {
const char kWhatsNew[] =
    "What is new in this version:\r\n\r\n"
    "- Live data of VATSIM, IVAO and custom networks, with a random choice among the data servers\r\n"
    "- ATC overview by country and FIR, controller and pilot lists with details\r\n"
    "- Country, FIR and airport pages, and your own selection of controllers and flights\r\n"
    "- World map with coastlines, FIR sectors, airports, controllers and traffic\r\n"
    "- METAR and TAF reports decoded into plain language\r\n"
    "- Notifications when selected ATC positions open or close\r\n"
    "- Voice servers: channels and members, joining a channel in one click\r\n"
    "- FSUIPC link: aircraft position, COM1 tuning and messages in the simulator\r\n"
    "- The cockpit gauge shows the ATC list inside the simulator\r\n";
}

winui::Dialog::Layout TWelF::GetLayout() const {
    Layout layout;
    layout.caption = "Welcome to Orvalink 2.02";
    layout.clientWidth = 540;
    layout.clientHeight = 500;
    layout.centreOnScreen = true;
    return layout;
}

bool TWelF::OnInit() {
    // Reset on each opening, so an answer from a previous showing does not carry over.
    dontShowAgain_ = false;
    text_.Create(Handle(), 0, kWhatsNew, 20, 20, 500, 400);
    checkBox1_.Create(Handle(), kCheckBox1Id, "Don't show again", 20, 450, 200, 22);
    ok_.Create(Handle(), kOkId, "OK", 440, 448, 80, 26, BS_DEFPUSHBUTTON);
    return true;
}

// OK, Esc and the close box all close it; the box is read either way.
bool TWelF::OnCommand(int id, int code) {
    // Other commands are left to default handling. The box is read before the base class closes
    // the dialog.
    if (id != IDOK && id != IDCANCEL) return false;
    dontShowAgain_ = checkBox1_.Checked();
    return Dialog::OnCommand(id, code);
}

bool TWelF::OnClose() {
    // Reads the box on the close-box path as well.
    dontShowAgain_ = checkBox1_.Checked();
    return true;
}

}  // namespace orvalink
