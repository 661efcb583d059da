/*
 * Tests how the weather settings pass between the settings file, the settings dialog's form and
 * the station list. File defaults must equal the struct's own defaults, and stored values must
 * come back unchanged. Combo box indexes map to and from stored patterns and minutes, with -1 for
 * a value no item holds. DisplayValuesDiffer reports only the display values that change what the
 * list shows.
 */
#include "weather/MetarSettings.h"

#include <gtest/gtest.h>

#include "data/Settings.h"
#include "ui/MetarSettingsLink.h"

namespace orvalink {
namespace {

TEST(MetarSettings, DefaultsMatchTheSettingsFile) {
    const TSettings file;  // every key at its default
    const TMetarSettings fromFile = MetarSettingsOf(file);
    // DisplayValuesDiffer being false means the file's defaults agree with a default-constructed
    // TMetarSettings in every value it compares.
    EXPECT_FALSE(DisplayValuesDiffer(fromFile, TMetarSettings{}));
    EXPECT_EQ(fromFile.NoaaRefresh, 15);
    EXPECT_EQ(fromFile.PrintDecoded, 1);
    TSettings back;
    TMetarSettings changed;
    changed.NoaaCycles = 5;
    changed.CloudsCoverage = "Ove#";
    StoreMetarSettings(changed, back);
    EXPECT_EQ(back.NoaaCycles, 5);
    EXPECT_EQ(back.MetarCloudsCoverage, "Ove#");
}

TEST(MetarSettings, DialogRoundTrip) {
    TMetarSettings s;
    TMetarSetForm form = LoadMetarSetForm(s);
    EXPECT_EQ(form.ClCovCbBx, 2);
    EXPECT_EQ(form.NoaaRefreshCmbBx, 2);
    // Scattered stores its pattern and reads back as Scattered.
    form.ClCovCbBx = 1;
    StoreMetarSetForm(form, s);
    EXPECT_EQ(s.CloudsCoverage, "Sca#Bro#Ove#");
    EXPECT_EQ(LoadMetarSetForm(s).ClCovCbBx, 1);
    // A stored 20 minutes selects no item; OK without choosing keeps it.
    s.NoaaRefresh = 20;
    form = LoadMetarSetForm(s);
    EXPECT_EQ(form.NoaaRefreshCmbBx, -1);
    StoreMetarSetForm(form, s);
    EXPECT_EQ(s.NoaaRefresh, 20);
    s.CloudsCoverage = "Xyz#";
    EXPECT_EQ(LoadMetarSetForm(s).ClCovCbBx, -1);
    EXPECT_EQ(RefreshItemOfMinutes(0), 5);
    // Defaults touch the controls only.
    form.WindsSpnEdt = 40;
    form.SnowFChkBx = true;
    DefaultMetarSetForm(form);
    EXPECT_EQ(form.WindsSpnEdt, 25);
    EXPECT_FALSE(form.SnowFChkBx);
    EXPECT_EQ(form.ClCovCbBx, 2);
    EXPECT_EQ(s.NoaaRefresh, 20);
}

TEST(MetarSettings, RelistOnlyForDisplayValuesAndLabels) {
    TMetarSettings a, b;
    b.PrintNames = 0;
    b.NoaaCycles = 3;
    // PrintNames and NoaaCycles are not display values, so changing them does not count; changing
    // Wind does.
    EXPECT_FALSE(DisplayValuesDiffer(a, b));
    b.Wind = 30;
    EXPECT_TRUE(DisplayValuesDiffer(a, b));
    EXPECT_EQ(CoverLabelText(3), "at");
    EXPECT_EQ(CoverLabelText(0), "or more at");
    EXPECT_EQ(VerticalVisibilityLabelText(1000), "or if Vertical Visibility is less than 1000 feet");
}

}  // namespace
}  // namespace orvalink
