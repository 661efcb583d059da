// What the tray, the gauge exchange and the notifications ask of the main
// window: its load view (activity, hidden window, tray error, closing, the
// details windows), its handle, settings and help, and the few questions and
// commands beyond the view. The main window fills it in when it builds them;
// the sections never see the window's class.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/Help.h"
#include "base/ListModel.h"
#include "data/LoadView.h"
#include "data/Settings.h"
#include "ui/PageFilling.h"

namespace orvalink {

struct TMainSectionLinks {
    HWND window;
    ILoadView& view;
    TSettings& settings;
    IHelp& help;
    // Parsing or filling the pages.
    std::function<bool()> dataProcessing;
    // Nothing runs: no activity, no load, no data being processed.
    std::function<bool()> programIdle;
    // The weather window holds its lock: a request runs (also between its
    // downloads and while it asks) or its reports are being listed.
    std::function<bool()> weatherRunning;
    // A network button's load: 2 VATSIM, 3 IVAO, 4 the custom network.
    std::function<void(int network)> loadNetwork;
    // The program's one way into a voice channel.
    std::function<void(const std::string& voice)> joinVoice;
    // The name of the network whose data are shown.
    std::function<std::string()> shownNetworkName;
    // The All Controllers page's rows and the Selected Details page's lists.
    std::function<const ControllersPage&()> controllers;
    std::function<const ListModel&()> selectedControllers;
    std::function<const ListModel&()> selectedPilots;
};

}  // namespace orvalink
