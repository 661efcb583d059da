/*
 * Derives start-up choices from stored setting values: the tab page to open, whether the window
 * opens maximized and which network autoloads. It also builds the map's region list and the
 * failure and read-only messages.
 */
#include "ui/StartupRules.h"

#include <algorithm>

#include "base/TextUtils.h"

namespace orvalink {

int StartupPageIndex(int setting) {
    // Settings 1 to 10 are looked up in the table: 1 gives 1, 7 gives 0 and 10 gives 9. Any other
    // setting gives -1.
    static const int kPages[] = {1, 2, 3, 5, 7, 8, 0, 4, 6, 9};
    if (setting < 1 || setting > 10) return -1;
    return kPages[setting - 1];
}

StartupWindowState StartupWindowStateFor(int setting, int storedWindowWidth) {
    // A stored width of -1 means none was kept, so even setting 3 then opens maximized.
    if (setting == 3 && storedWindowWidth != -1) return StartupWindowState::Normal;
    return StartupWindowState::Maximized;
}

std::vector<std::string> MapRegionList(const std::vector<std::string>& countryNames) {
    std::vector<std::string> list = countryNames;
    for (const char* region :
         {"-- Africa", "-- Asia and Middle East", "-- Oceania", "-- Central America and Carribean",
          "-- South America", "-- North America", "-- Europe", "--  the World"})
        list.emplace_back(region);
    // Sorted lists compare without regard to (ASCII) case.
    auto less = [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; };
    // The regions join the country names before a case-insensitive stable sort. Then every run of
    // names equal apart from case shrinks to its first entry.
    std::stable_sort(list.begin(), list.end(), less);
    list.erase(std::unique(list.begin(), list.end(),
                           [&](const std::string& a, const std::string& b) {
                               return !less(a, b) && !less(b, a);
                           }),
               list.end());
    return list;
}

int AutoloadNetworkAtStart(int defaultNetwork, int autoloadAtStart) {
    // Autoload needs the value 1, and only networks 2 to 4 are loaded. Any other default gives 0.
    if (autoloadAtStart != 1) return 0;
    return (defaultNetwork >= 2 && defaultNetwork <= 4) ? defaultNetwork : 0;
}

std::string StartupFailureText(const std::string& file, const std::string& reason) {
    // An allocation failure is reworded as "Not enough memory", and an empty reason becomes
    // "Unknown error". An empty file name switches the heading to the general start-up error.
    const std::string why = reason == "std::bad_alloc" ? "Not enough memory" : reason.empty() ? "Unknown error" : reason;
    return "Orvalink could not start.\r\r" +
           (file.empty() ? std::string("Error while starting:") : "Error while reading " + file + ":") + "\r" + why;
}

std::string ProgramFolderReadOnlyText(const std::string& folder) {
    return "The program folder " + folder + " cannot be written\r\r"
           "Network data (from the networks or from files) and weather reports cannot be loaded, "
           "and changed settings will not be saved\r\rInstall Orvalink in a folder you may write to";
}

}  // namespace orvalink
