// Decisions the main window takes from the settings while it starts.
#pragma once

#include <string>
#include <vector>

namespace orvalink {

// Page index opened for a "Start-up page" setting; -1 for values outside
// 1..10 (the window then keeps its first page).
int StartupPageIndex(int startupPageSetting);

enum class StartupWindowState { Maximized, Normal };
// "Start-up window" 3 restores the last geometry unless none was stored.
StartupWindowState StartupWindowStateFor(int startupWindowSetting, int storedWindowWidth);

// The map's region combo: the countries and the eight region entries, sorted
// without regard to case, duplicates dropped.
std::vector<std::string> MapRegionList(const std::vector<std::string>& countryNames);

// The message of a start-up that failed: the file it was reading (none: the
// program's own set-up) and the reason, before the program ends.
std::string StartupFailureText(const std::string& file, const std::string& reason);

// The warning at start when the program folder cannot be written: its
// working files and its settings file live there.
std::string ProgramFolderReadOnlyText(const std::string& folder);

// Button (network number) the first paint "clicks"; 0 for none.
int AutoloadNetworkAtStart(int defaultNetwork, int autoloadAtStart);

}  // namespace orvalink
