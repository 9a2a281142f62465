// Start-up, first activation and shut-down of the main window, in a temporary program folder.
#include <chrono>
#include <filesystem>
#include <limits>

#include "Fakes.h"
#include "MainWindowFixture.h"
#include "charts/Chart.h"
#include "drawings/DrawingCache.h"
#include "foundation/Disk.h"
#include "mainwindow/Startup.h"
#include "platform/ini/Profile.h"

namespace {

using namespace mwtest;
using MainForm::vars;
namespace fs = std::filesystem;

// Each test drives a real Startup against a FakeMainView, which records every call it receives as
// a text line, and a FakeAircraftData. The tests run in a temporary folder that holds the fixture
// databases.
class StartupTest : public MainWindowTest {
 protected:
  FakeMainView view;
  FakeAircraftData data;
  // Members are built in declaration order, so view and data already exist when startup is given
  // them. Moving this line above them would hand it members not yet built.
  MainForm::Startup startup{view, data};

  void SetUp() override {
    MainWindowTest::SetUp();
    // The tests later read the date of dxf.mdb and, in one case, remove ac.mdb, so both must exist
    // first.
    testsupport::BuildFixtureDatabases(dir.path());
  }
  // The settings store as a later run reads it.
  Registry::Settings Stored() {
    // Keeps the settings in memory, reads the store file the way a new run would, and then puts
    // the in-memory settings back. A test can then compare what was saved without disturbing what
    // the run holds.
    Registry::Settings now = Registry::RegSettings();
    // After the reset, the store file is named again before GetRegData reads it.
    reg::resetForTest();
    reg::SetStoreFile(dir / "registry.ini");
    Registry::GetRegData();
    Registry::Settings stored = Registry::RegSettings();
    // Puts the in-memory settings back, so checks made after Stored() still see the run's values.
    Registry::RegSettings() = now;
    return stored;
  }
  // Starts from the defaults and saves a known placement: top 600, left 900, width 15000, height
  // 11000. The order tests then expect exactly "SetGeometry 600,900,15000,11000". The version
  // defaults to the current one, so the first activation sees no new version unless a test passes
  // another.
  void StoreSettings(const std::string& a1, const std::string& a2,
                     const std::string& version = MainForm::VersionText()) {
    Registry::LoadDefaults();
    auto& s = Registry::RegSettings();
    s.Aircraft1 = a1;
    s.Aircraft2 = a2;
    s.Top = 600;
    s.Left = 900;
    s.Width = 15000;
    s.Height = 11000;
    s.ProgramVersion = version;
    ASSERT_EQ(Registry::SaveRegData(), 0);
  }
  // Creates one-byte files in the DXF folder so that emptying of the drawing cache can be
  // observed.
  void TouchCache(std::initializer_list<const char*> names) {
    fs::create_directories(dir / "DXF");
    for (const char* n : names) ASSERT_TRUE(vb::WriteFileAtomic(dir / "DXF" / n, "x"));
  }
  // Counts only regular files. The error_code overload makes a missing DXF folder count as zero
  // instead of throwing.
  size_t CacheFiles() {
    std::error_code ec;
    size_t n = 0;
    for (auto& e : fs::directory_iterator(dir / "DXF", ec)) n += e.is_regular_file();
    return n;
  }
};

TEST_F(StartupTest, LoadRunsItsStepsInOrder) {
  WriteIni("[Settings]\nPlotPreview=True\nShowBlankFields=True\nCategorySelected=Jets\n");
  StoreSettings("7", "5");
  Chart::vars().FitChartLabels = false;
  startup.FormLoad();

  const std::vector<std::string> order = {"PlaceFramesLike 3",
                                          "SelectTab 0",
                                          "SetMenuEnabled mnuFilePlotScreen 0",
                                          "SetMenuEnabled mnuFileExport 0",
                                          "ShowTabNo",
                                          "CreateSplash",
                                          "SetTag Starting Up",
                                          "SetGeometry 600,900,15000,11000",
                                          "SetVisible 0",
                                          "DoEvents",
                                          "ShowSplash",
                                          "DoEvents",
                                          "AllowSplashClose",
                                          "SetCaption",
                                          "HookWindow"};
  // Each step is searched for only after the previous match, so other calls may come between the
  // steps. A repeated step such as DoEvents must match a later occurrence. For example, the second
  // DoEvents must be found after ShowSplash.
  int last = -1;
  for (const std::string& step : order) {
    int at = -1;
    for (size_t i = last + 1; i < view.calls.size(); ++i)
      if (view.calls[i] == step) {
        at = int(i);
        break;
      }
    ASSERT_GT(at, last) << step << " missing or out of order";
    last = at;
  }
  EXPECT_EQ(view.count("ApplyColorScheme"), 0) << "no FormColor, no scheme";
  EXPECT_EQ(vars().CurrentTab, 0);
  EXPECT_EQ(vars().CurrentDrawingTab, 2);
  EXPECT_TRUE(vars().PlotPreview);
  EXPECT_TRUE(DBase::vars().ShowBlankFields);
  EXPECT_FALSE(DBase::vars().ShowMissingFields);
  EXPECT_EQ(Globals::vars().CategorySelected, "Jets");
  // The INI names no HandleErrors key, and after FormLoad error handling is on with 1000 as the
  // error limit.
  EXPECT_EQ(General::vars().ErrorHandlingOn, 1);
  EXPECT_EQ(General::vars().MaxErrors, 1000);
  EXPECT_EQ(General::vars().ErrorBoxSeconds, 0);
  EXPECT_EQ(General::vars().TraceMode, 3);
  EXPECT_GT(Globals::vars().AircraftCount, 0) << "the aircraft list is loaded";
  EXPECT_EQ(view.caption, "Tolvane    Version " + MainForm::VersionText() + "           ");
  EXPECT_EQ(view.tag, "Starting Up");
  EXPECT_TRUE(Chart::vars().FitChartLabels);  // the one switch the charts read
  EXPECT_TRUE(vars().UseMouseWheelHook);
  EXPECT_EQ(Registry::RegSettings().Aircraft1, "7");
}

TEST_F(StartupTest, HandleErrorsFalseLeavesErrorHandlingOff) {
  WriteIni("[Settings]\nHandleErrors=False\n");
  // Both values start at zero, so the checks below show that FormLoad did not raise them when
  // HandleErrors=False.
  General::vars().ErrorHandlingOn = 0;
  General::vars().MaxErrors = 0;
  // The fixture's aircraft without a name is an error of the list load, which without error
  // handling would end the program; this run goes without the aircraft database.
  fs::remove(dir / "ac.mdb");
  // A vb::Error escaping FormLoad is reported with its number, text and the procedure then
  // running, instead of ending the test.
  try {
    startup.FormLoad();
  } catch (const vb::Error& e) {
    ADD_FAILURE() << e.number << " " << e.description << " " << General::vars().CurrentProcedure;
  }
  EXPECT_EQ(General::vars().ErrorHandlingOn, 0);
  EXPECT_EQ(General::vars().MaxErrors, 0);
}

TEST_F(StartupTest, AColourSchemeIsAppliedAndItsMenuColourRestored) {
  WriteIni("[Settings]\nFormColor=Blue\n");
  startup.FormLoad();
  // With a FormColor key, the scheme is the last thing FormLoad does, and unloading restores the
  // menu colour exactly once.
  EXPECT_EQ(view.calls.back(), "ApplyColorScheme");
  startup.FormUnload();
  EXPECT_EQ(view.count("RestoreMenuColor"), 1);
}

TEST_F(StartupTest, StartFreshClearsThePairAndSavesIt) {
  WriteIni("[Settings]\nStartFresh=True\n");
  StoreSettings("7", "5");
  startup.FormLoad();
  EXPECT_EQ(Registry::RegSettings().Aircraft1, "");
  EXPECT_EQ(Registry::RegSettings().Aircraft2, "");
  // Stored() shows the cleared pair was saved to the store, not only cleared in memory.
  const Registry::Settings stored = Stored();
  EXPECT_EQ(stored.Aircraft1, "");
  EXPECT_EQ(stored.Aircraft2, "");
}

TEST_F(StartupTest, DrawingCacheFollowsTheDrawingDatabasesDate) {
  const fs::path dxfDb = dir / "dxf.mdb";
  // Dates count days, so 1.0/86400 is one second. The cache is emptied when the noted date is
  // older than the database or cannot be read. A newer noted date keeps it.
  const double date = Disk::FileDate(dxfDb.string());
  struct Case {
    const char* name;
    std::string noted;
    bool emptied;
  };
  const Case cases[] = {
      {"same date", MainForm::DxfFileDateText(date), false},
      {"one second older", MainForm::DxfFileDateText(date - 1.0 / 86400), true},
      {"one second newer", MainForm::DxfFileDateText(date + 1.0 / 86400), false},
      {"not a date", "yesterday", true},
      {"missing", "", true},
      {"legacy form", "1/1/1980", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cache is refilled on every case, since an earlier case may have emptied it. notes.txt is
    // counted too, so an emptied cache counts zero.
    TouchCache({"7Top.dxf", "notes.txt"});
    WriteIni("[Database]\nDXFFileDate=" + c.noted + "\n");
    MainForm::CheckDrawingCache(dxfDb.string());
    EXPECT_EQ(CacheFiles(), c.emptied ? 0u : 2u);
    EXPECT_EQ(General::IniStr("Database", "DXFFileDate"), MainForm::DxfFileDateText(date))
        << "rewritten on every start";
  }
  // The date written reads back as the same date: an unchanged database keeps the cache.
  TouchCache({"7Top.dxf"});
  MainForm::CheckDrawingCache(dxfDb.string());
  EXPECT_EQ(CacheFiles(), 1u);
}

TEST_F(StartupTest, MissingDrawingDatabaseKeepsTheCacheAndNotesTheZeroDate) {
  TouchCache({"7Top.dxf"});
  WriteIni("[Database]\nDXFFileDate=1/1/1980\n");
  // A missing database gives file date 0, written as 1899-12-30 00:00:00. The noted 1980 date is
  // newer than that, so the cache is kept.
  MainForm::CheckDrawingCache((dir / "nothere.mdb").string());
  EXPECT_EQ(CacheFiles(), 1u);
  EXPECT_EQ(General::IniStr("Database", "DXFFileDate"), "1899-12-30 00:00:00");
  // A missing DXF folder is no error.
  fs::remove_all(dir / "DXF");
  EXPECT_EQ(MainForm::EmptyCacheFolder(dir / "DXF", false), 0);
}

TEST_F(StartupTest, ParsesNotedDates) {
  // Both the ISO form and the month/day form with AM/PM are read. The invalid month 13 falls back
  // to 1980-01-01. Dates are always written in ISO form.
  EXPECT_DOUBLE_EQ(MainForm::ParseDxfFileDate("2026-03-04 05:06:07"),
                   vb::DateFromParts({2026, 3, 4, 5, 6, 7}));
  EXPECT_DOUBLE_EQ(MainForm::ParseDxfFileDate("3/4/2026 5:06:07 AM"),
                   vb::DateFromParts({2026, 3, 4, 5, 6, 7}));
  EXPECT_DOUBLE_EQ(MainForm::ParseDxfFileDate("2026-13-04 05:06:07"),
                   vb::DateFromParts({1980, 1, 1, 0, 0, 0}));
  EXPECT_EQ(MainForm::DxfFileDateText(vb::DateFromParts({2026, 3, 4, 5, 6, 7})),
            "2026-03-04 05:06:07");
}

TEST_F(StartupTest, FirstActivationFinishesStartUp) {
  StoreSettings("12", "");
  startup.FormLoad();
  view.calls.clear();
  // The colour is changed only in memory. FormActivate reads the store again, so PlaneColor1
  // returns to the stored 255.
  Registry::RegSettings().PlaneColor1 = 0x00FF00;
  startup.FormActivate();
  // The settings are read again, so the stored colours apply.
  EXPECT_EQ(Registry::RegSettings().PlaneColor1, 255);
  const std::vector<std::string> order = {"SetGeometry 600,900,15000,11000",
                                          "SetMenuChecked mnuViewToolbarShow 1",
                                          "SetMenuChecked mnuViewToolbarDock 1",
                                          "SetMenuChecked mnuViewMetric 0",
                                          "ShowToolbar 1",
                                          "ShowTabNo",
                                          "SetTimerEnabled 1",
                                          "Back lblData1",
                                          "Back lblData2",
                                          "Fore gen1Data1_58",
                                          "Fore gen1Data2_58",
                                          "Fore gen1Data1_59",
                                          "Fore gen1Data2_59",
                                          "Fore gen1Data1_60",
                                          "Fore gen1Data2_60",
                                          "SetUpScrollBar"};
  int last = -1;
  for (const std::string& step : order) {
    // indexOf gives one position per step, and each position must come after the one before it.
    const int at = view.indexOf(step);
    ASSERT_GT(at, last) << step;
    last = at;
  }
  // The stored aircraft "12" selects the helicopter class, while "7" in the new-version test
  // selects fixed-wing.
  EXPECT_EQ(Globals::vars().AircraftClass, MainForm::Class::Helicopter);
  EXPECT_TRUE(CadFunctions::vars().ShowPlane1);
  EXPECT_TRUE(CadFunctions::vars().ShowDims);
  EXPECT_EQ(view.backColor[std::pair(int(Arr::lblData1), 38)], 255);
  EXPECT_EQ(view.backColor[std::pair(int(Arr::lblData2), 49)], 0xFF0000);
  EXPECT_EQ(view.foreColor[std::pair(int(Arr::gen1Data2), 60)], 0xFF0000);
  EXPECT_EQ(view.count("Back "), 26) << "every swatch of both planes";
  EXPECT_TRUE(startup.FirstActivationDone());

  view.calls.clear();
  // A later activation repeats none of the start-up work; only the scroll bar is set up again.
  startup.FormActivate();
  EXPECT_EQ(view.calls, std::vector<std::string>{"SetUpScrollBar"});
}

TEST_F(StartupTest, ANewVersionDeletesOnlyCachedDrawings) {
  // Version 0.9.0 differs from the current version, so the first activation deletes the cached
  // drawings. Both .dxf and .DXF files go, readme.txt stays, and one file is left.
  StoreSettings("7", "", "0.9.0");
  startup.FormLoad();
  TouchCache({"7Top.dxf", "7Side.DXF", "readme.txt"});
  startup.FormActivate();
  EXPECT_TRUE(fs::exists(dir / "DXF" / "readme.txt"));
  EXPECT_EQ(CacheFiles(), 1u);
  EXPECT_EQ(Stored().ProgramVersion, MainForm::VersionText());
  EXPECT_EQ(Globals::vars().AircraftClass, MainForm::Class::FixedWing);

  // The same version next time: the cache stays.
  MainForm::Startup again(view, data);
  TouchCache({"7Top.dxf"});
  again.FormActivate();
  EXPECT_EQ(CacheFiles(), 2u);
}

// Stored numbers at the ends of their range, an area that does not start at the corner (a panel
// on the left or at the top) and a least size beyond the area: the window ends within the area
// wherever its least size allows, with no sum running over.
TEST(FitWindowTest, StoredNumbersAtTheEndsOfTheirRange) {
  using MainForm::WindowRect;
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const WindowRect area{450, 600, 19890, 11070};  // top, left, width, height
  struct Case {
    const char* what;
    WindowRect stored;
    MainForm::WindowSize least;
    WindowRect placed;
  };
  // "below its least size": 9000x6000 grows to 9900x7365 at the same corner. "left of the panel":
  // corner 0,0 moves to the area's 450,600 with its size kept. With kMax everywhere, the window
  // becomes the whole area. A least size beyond the area wins over the area, placed at its corner.
  const Case cases[] = {
      {"fits", {900, 1500, 12000, 8000}, {9900, 7365}, {900, 1500, 12000, 8000}},
      {"below its least size", {900, 1500, 9000, 6000}, {9900, 7365}, {900, 1500, 9900, 7365}},
      {"the largest numbers", {kMax, kMax, kMax, kMax}, {9900, 7365}, {450, 600, 19890, 11070}},
      {"left of the panel", {0, 0, 9900, 7500}, {9900, 7365}, {450, 600, 9900, 7500}},
      {"least beyond the area", {3000, 3000, 40000, 40000}, {30000, 15000},
       {450, 600, 30000, 15000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MainForm::FitWindow(c.stored, area, c.least), c.placed);
  }
}

TEST_F(StartupTest, ShutDownSavesPlacementAndWritesTheIniKeys) {
  StoreSettings("7", "");
  startup.FormLoad();
  startup.FormActivate();
  Globals::vars().CategorySelected = "Jets";
  view.geometry = {150, 300, 12000, 9000};
  startup.FormUnload();
  const Registry::Settings stored = Stored();
  EXPECT_EQ(stored.Top, 150);
  EXPECT_EQ(stored.Left, 300);
  EXPECT_EQ(stored.Width, 12000);
  EXPECT_EQ(stored.Height, 9000);
  // Each aircraft INI key is written as the number in brackets followed by its name. An empty slot
  // is written as "[]".
  EXPECT_EQ(General::IniStr("Settings", "Aircraft1"), "[7]Maker B Seven");
  EXPECT_EQ(General::IniStr("Settings", "Aircraft2"), "[]");
  EXPECT_EQ(General::IniStr("Settings", "CategorySelected"), "Jets");
  const std::vector<std::string> tail = {"UnloadAllForms", "UnHookWindow"};
  // Shut-down ends by unloading the forms and then unhooking the window. With no colour scheme,
  // there is no menu colour to restore.
  EXPECT_EQ(std::vector<std::string>(view.calls.end() - 2, view.calls.end()), tail);
  EXPECT_EQ(view.count("RestoreMenuColor"), 0);
  // A second close does nothing.
  view.calls.clear();
  // The second FormUnload records no view calls, so shut-down runs at most once.
  startup.FormUnload();
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(StartupTest, ShutDownWhileMaximisedStoresTheCorner) {
  startup.FormLoad();
  view.maximized = true;
  // When maximised, the stored corner is 0,0 instead of the -8,-8 the view reports, while the
  // width and height are kept.
  view.geometry = {-8, -8, 21000, 13000};
  startup.FormUnload();
  const Registry::Settings stored = Stored();
  EXPECT_EQ(stored.Top, 0);
  EXPECT_EQ(stored.Left, 0);
  EXPECT_EQ(stored.Width, 21000);
  EXPECT_EQ(stored.Height, 13000);
}

// Start-up and shut-down name each of their steps in the trace; a failing step is reported
// under its own name and the steps after it still run.
TEST_F(StartupTest, EveryStepIsTracedByNameAndAFailureStopsOnlyItsStep) {
  General::vars().TraceEnabled = true;
  General::vars().TraceMode = 1;  // to CODE.LOG
  bool thrown = false;
  // Only the first DoEvents throws, so the later steps and the second DoEvents run normally.
  view.onDoEvents = [&] {
    if (!thrown) {
      thrown = true;
      throw vb::Error{5, "Invalid procedure call or argument"};
    }
  };
  startup.FormLoad();
  startup.FormActivate();
  startup.FormUnload();
  const std::string log = testsupport::ReadText(dir / "CODE.LOG");
  size_t at = 0;
  for (const char* step :
       {"InitDatabasePaths", "PlaceFrames",       "SelectFirstTab", "DrawingCommands",
        "ShowTabNo",         "DisplaySettings",   "LogBanner",      "CreateSplash",
        "MarkStartingUp",    "DoInitialization",  "DoEvents",       "CheckDrawingCache",
        "ShowSplash",        "LoadDelay",         "Caption",        "HookWindow",
        "ApplyColorScheme",  "GetRegData",        "PlaceWindow",    "ToolbarChecks",
        "MetricUnits",       "MetricCheck",       "ShowToolbar",    "AircraftClass",
        "UpdateDisplay",     "ShowPlanesAndDims", "InitDwgs",       "StartTimer",
        "SavePlacement",     "SaveRegData",       "WriteAircraft1", "WriteAircraft2",
        "WriteCategory",     "UnloadAllForms",    "UnHookWindow",   "RestoreMenuColor",
        "ProgramEnd"}) {
    // Each step is searched for from where the previous one was found, so the steps must appear in
    // this order in CODE.LOG.
    const size_t found = log.find(std::string("[MainForm:") + step + "]", at);
    ASSERT_NE(found, std::string::npos) << step << " missing or out of order";
    at = found;
  }
  // The first DoEvents failed: reported under its step, and the drawing cache was still checked.
  const std::string errors = testsupport::ReadText(dir / "ERROR.LOG");
  // Error 5 is logged under the step that failed. ShowSplash, which comes after it, still ran, and
  // start-up and shut-down both completed.
  EXPECT_NE(errors.find("[MainForm:DoEvents]<Err:5>"), std::string::npos) << errors;
  EXPECT_NE(view.indexOf("ShowSplash"), -1);
  EXPECT_TRUE(startup.FirstActivationDone());
  EXPECT_EQ(General::IniStr("Settings", "CategorySelected"), Globals::vars().CategorySelected);
}

}  // namespace
