// The main window's commands on the offscreen platform: View menu and visibility check boxes,
// the toolbar docked and floating, the interior and WAT option buttons, the export, Copy, the
// data-label double click, the small dialogs and the colour scheme.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

#include "Fakes.h"
#include "MainWindowFixture.h"
#include "WidgetSupport.h"
#include "charts/Chart.h"
#include "drawings/CADGraph.h"
#include "mainwindow/ColorPicker.h"
#include "mainwindow/ControlNames.h"
#include "mainwindow/Dialogs.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmToolbar.h"
#include "platform/dxfcontrol/DrawingWidget.h"

namespace {

namespace ctl = MainForm::ctl;

using namespace mwtest;

// Packs a colour with red in the low byte, green next and blue above. For example, cyan Rgb(0,
// 255, 255) is 255*256 + 255*65536 = 16776960.
constexpr int32_t Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

// A save dialog that records every request it gets and answers from a queue instead of asking the
// user.
class ScriptedSave : public MainForm::SaveDialog {
 public:
  std::vector<MainForm::SaveRequest> requests;
  std::vector<std::string> answers;  // one per use; "" = Cancel
  // Answers are taken front first, one per call. An empty queue returns "", so an unscripted call
  // reads as Cancel.
  std::string GetSaveFileName(const MainForm::SaveRequest& r) override {
    requests.push_back(r);
    if (answers.empty()) return "";
    std::string a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

// Builds a main window with a fake aircraft source, recording drawing views and a scripted save
// dialog, so that each command's effects can be read back.
class Commands : public MainWindowTest {
 protected:
  // Points at the fake handed to the window, which owns it. It is valid only while w lives.
  FakeAircraftData* data = nullptr;
  std::unique_ptr<MainForm::frmMain> w;
  RecordingViews cad;
  ScriptedSave save;

  // The application and base setup come first, then default settings and two jets (101 and 102),
  // and only then the window that reads them.
  void SetUp() override {
    QtApp();
    MainWindowTest::SetUp();
    Registry::LoadDefaults();
    AddAircraft("101", "Jets", "Swift");
    AddAircraft("102", "Jets", "Sarrance");
    auto d = std::make_unique<FakeAircraftData>();
    data = d.get();
    w = std::make_unique<MainForm::frmMain>(std::move(d));
    // Drawing calls go to the recorder rather than to the window's own views until a test sets it
    // back to null.
    w->SetDrawingViews(&cad);
    w->SetSaveDialog(&save);
    // As after the first activation.
    auto& dv = CadFunctions::vars();
    dv.ShowPlane1 = dv.ShowPlane2 = dv.ShowDims = true;
  }
  // The window is destroyed before the base teardown, while the state it uses still exists.
  void TearDown() override {
    w.reset();
    MainWindowTest::TearDown();
  }
  QAction* Act(const char* name) { return w->findChild<QAction*>(name); }
  // The docked strip's buttons are named by prefix plus index, found inside the strip frame so the
  // floating copies are not matched.
  QPushButton* StripButton(int i) {
    return w->findChild<QFrame*>(ctl::tbToolbar)
        ->findChild<QPushButton*>(ctl::cmdToolbar_ + QString::number(i));
  }
  // The index is not checked against the size of the vector.
  QPushButton* FloatingButton(int i) { return w->floatingToolbar()->buttons()[size_t(i)]; }
  QCheckBox* Box(int i) {
    return w->findChild<QCheckBox*>(ctl::chkACVisible_ + QString::number(i));
  }
  QRadioButton* Opt(const char* name) { return w->findChild<QRadioButton*>(name); }
  void AllChartLabelsLoaded() {
    // Chart slots run from 1 to 16; slot 0 is not used.
    for (int i = 1; i <= 16; ++i) Chart::vars().ChartLabelsLoaded[size_t(i)] = true;
  }
  // The export of the window's own drawing view `view`, which shows one line.
  void ExportFromTheWindowsView(int view) {
    // Null sends drawing calls back to the window's own views, so the export really writes a file.
    w->SetDrawingViews(nullptr);
    MainForm::vars().CurrentDrawingTab = view;
    // The text is a DXF entities section holding one line, loaded into the view about to be
    // exported.
    w->CAD(view)->MergeDrawingText(
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n"
        "2\n0\nENDSEC\n0\nEOF\n");
  }
  bool AnyChartLabelsLoaded() {
    for (int i = 1; i <= 16; ++i)
      if (Chart::vars().ChartLabelsLoaded[size_t(i)]) return true;
    return false;
  }
};

// --- View menu and check boxes ---

TEST_F(Commands, HidingPlaneOneFromTheBoxOrTheMenuGivesOneState) {
  // The same sequence is run once from the menu and once from the check box; both must leave every
  // copy of the state alike.
  for (bool fromMenu : {true, false}) {
    CadFunctions::vars().ShowPlane1 = true;
    w->SetMenuChecked(ctl::mnuViewPlane1, true);
    Box(0)->setChecked(true);
    w->SetToolbarButtonBold(0, true);
    // Hiding a plane must clear these flags; they are all set first so that the clearing shows.
    AllChartLabelsLoaded();
    if (fromMenu)
      Act(ctl::mnuViewPlane1)->trigger();
    else
      Box(0)->click();
    EXPECT_FALSE(CadFunctions::vars().ShowPlane1) << fromMenu;
    EXPECT_FALSE(Act(ctl::mnuViewPlane1)->isChecked()) << fromMenu;
    EXPECT_FALSE(StripButton(0)->font().bold()) << fromMenu;
    EXPECT_FALSE(FloatingButton(0)->font().bold()) << fromMenu;
    EXPECT_FALSE(Box(0)->isChecked()) << fromMenu;
    EXPECT_FALSE(AnyChartLabelsLoaded()) << fromMenu;
  }
  // And back on from the menu.
  Act(ctl::mnuViewPlane1)->trigger();
  EXPECT_TRUE(CadFunctions::vars().ShowPlane1);
  EXPECT_TRUE(Act(ctl::mnuViewPlane1)->isChecked());
  EXPECT_TRUE(StripButton(0)->font().bold());
  EXPECT_TRUE(Box(0)->isChecked());
}

// With the box and the flag both off, the handler leaves the flag alone and brings only the menu
// check into step.
TEST_F(Commands, ABoxThatAgreesWithTheFlagOnlySetsTheMenuCheck) {
  CadFunctions::vars().ShowPlane2 = false;
  Box(1)->setChecked(false);
  w->SetMenuChecked(ctl::mnuViewPlane2, true);  // out of step
  // The handler is called directly, because a click would change the box first.
  w->chkACVisible_Click(1);
  EXPECT_FALSE(CadFunctions::vars().ShowPlane2);
  EXPECT_FALSE(Act(ctl::mnuViewPlane2)->isChecked());
}

// SetUp leaves ShowDims on and this test sets ShowGrid off, so the two toggles go in opposite
// directions.
TEST_F(Commands, DimsAndGridTogglesSetTheirChecksAndBoldButtons) {
  CadFunctions::vars().ShowGrid = false;
  Act(ctl::mnuViewShowGrid)->trigger();
  EXPECT_TRUE(CadFunctions::vars().ShowGrid);
  EXPECT_TRUE(Act(ctl::mnuViewShowGrid)->isChecked());
  EXPECT_TRUE(StripButton(3)->font().bold());
  EXPECT_TRUE(FloatingButton(3)->font().bold());
  Act(ctl::mnuViewShowDims)->trigger();
  EXPECT_FALSE(CadFunctions::vars().ShowDims);
  EXPECT_FALSE(Act(ctl::mnuViewShowDims)->isChecked());
  EXPECT_FALSE(StripButton(2)->font().bold());
  // The toolbar button runs the same toggle.
  StripButton(2)->click();
  EXPECT_TRUE(CadFunctions::vars().ShowDims);
  EXPECT_TRUE(Act(ctl::mnuViewShowDims)->isChecked());
}

// The fake's open callback reads the registry at the moment the display update opens the aircraft.
// It needs Aircraft1 set, or no open happens and the marker is left.
TEST_F(Commands, MetricIsWrittenToTheRegistryBeforeTheUpdate) {
  Registry::RegSettings().Aircraft1 = "101";
  std::string seen = "<not opened>";
  data->onOpen = [&](const std::string&) { seen = Registry::RegistryValue("Metric").toString(); };
  Act(ctl::mnuViewMetric)->trigger();
  EXPECT_TRUE(DBase::vars().MetricUnits);
  // "True" seen during the open shows that the write came before the update.
  EXPECT_EQ(seen, "True");
  Act(ctl::mnuViewMetric)->trigger();
  EXPECT_FALSE(DBase::vars().MetricUnits);
  EXPECT_EQ(Registry::RegistryValue("Metric").toString(), "False");
}

TEST_F(Commands, DimensionColourRecoloursEveryView) {
  // The installed picker replaces the colour dialog: it checks the caption and clicks a cell, then
  // presses OK.
  Color::InstallPicker([](Color::PickerModel& m) {
    EXPECT_EQ(m.Caption(), "Dims Color");
    EXPECT_TRUE(m.PlaneBoxVisible());
    m.ClickCell(5);  // cyan
    m.Ok();
  });
  Act(ctl::mnuViewDimColor)->trigger();
  EXPECT_EQ(Registry::RegSettings().DimColor, Rgb(0, 255, 255));
  // Views 2 to 5 each get the new colour on layers 3 and 4.
  for (int v = 2; v <= 5; ++v) {
    EXPECT_EQ((cad.layerColour[{v, 3}]), CADGraph::CADColor(Rgb(0, 255, 255))) << v;
    EXPECT_EQ((cad.layerColour[{v, 4}]), CADGraph::CADColor(Rgb(0, 255, 255))) << v;
  }
  // Four redraws, one for each view recoloured.
  EXPECT_EQ(cad.count("Redraw"), 4);
}

TEST_F(Commands, PlaneColourFromTheMenuAndFromADataLabel) {
  std::vector<std::string> titles;
  // No Ok here: the double click alone accepts the picker.
  Color::InstallPicker([&](Color::PickerModel& m) {
    titles.push_back(m.Caption());
    m.DoubleClickCell(2);  // green
  });
  Act(ctl::mnuViewPlane1Color)->trigger();
  EXPECT_EQ(Registry::RegSettings().PlaneColor1, Rgb(0, 255, 0));
  auto* label = w->findChild<MainForm::DataLabel*>("lblData2_1");
  ASSERT_NE(label, nullptr);
  // Double clicking this data label opens the plane 2 picker, as the second title shows.
  emit label->doubleClicked();
  EXPECT_EQ(Registry::RegSettings().PlaneColor2, Rgb(0, 255, 0));
  EXPECT_EQ(titles, (std::vector<std::string>{"Plane 1 Color", "Plane 2 Color"}));
  // Plane 2's colour lands on layer 6 of view 4.
  EXPECT_EQ((cad.layerColour[{4, 6}]), CADGraph::CADColor(Rgb(0, 255, 0)));
  // This label works as a swatch, and its background shows the picked colour.
  auto* swatch = w->findChild<QLabel*>("lblData2_49");
  EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(0, 255, 0));
}

// --- Toolbar, docked and floating ---

TEST_F(Commands, TheToolbarDocksFloatsAndHides) {
  auto& reg = Registry::RegSettings();
  // Shown and exposed, because the isVisible checks below depend on a shown window.
  w->resize(900, 600);
  w->show();
  AwaitExposed(w.get());
  w->SetMenuChecked(ctl::mnuViewToolbarShow, true);
  w->SetMenuChecked(ctl::mnuViewToolbarDock, true);
  // Starts docked: the strip is visible and the floating window hidden.
  Toolbar::ShowToolbar(true);
  auto* strip = w->findChild<QFrame*>(ctl::tbToolbar);
  MainForm::frmToolbar* floating = w->floatingToolbar();
  EXPECT_TRUE(strip->isVisible());
  EXPECT_FALSE(floating->isVisible());
  EXPECT_EQ(StripButton(0)->text(), "AC1");
  EXPECT_EQ(FloatingButton(0)->text(), "1");
  EXPECT_EQ(FloatingButton(0)->toolTip(), "Show/Hide Plane #1");
  EXPECT_FALSE(StripButton(4)->icon().isNull());

  // Triggering the checked Dock action clears it, which floats the toolbar and hides the strip.
  Act(ctl::mnuViewToolbarDock)->trigger();  // unchecks: floating
  EXPECT_FALSE(reg.ToolbarDocked);
  EXPECT_FALSE(strip->isVisible());
  EXPECT_TRUE(floating->isVisible());
  EXPECT_EQ(floating->windowTitle(), "Viewing Toolbar");
  // The frame is 5375 by 905 twips; at 15 twips a pixel and integer division that is 358 by 60.
  EXPECT_EQ(floating->frameGeometry().size(), QSize(5375 / 15, 905 / 15));
  EXPECT_EQ(FloatingButton(9)->geometry(), QRect(316, 4, 33, 29));
  EXPECT_EQ(w->findChild<QTabBar*>(ctl::SSTab)->mapTo(w->centralWidget(), QPoint(0, 0)).y(), 0)
      << "the tabs take the strip's place";

  // Maximising the floating window docks it.
  floating->setWindowState(Qt::WindowMaximized);
  // The change of window state is handled through events, so the test polls until the docked flag
  // is set.
  EXPECT_TRUE(Await([&] { return reg.ToolbarDocked; }));
  EXPECT_TRUE(Act(ctl::mnuViewToolbarDock)->isChecked());
  EXPECT_FALSE(floating->isVisible());
  EXPECT_FALSE(floating->isMaximized());
  EXPECT_TRUE(strip->isVisible());

  // Its close box unchecks Show and keeps the setting.
  Act(ctl::mnuViewToolbarDock)->trigger();
  ASSERT_TRUE(floating->isVisible());
  // The close box hides the window and clears the Show check, but ToolbarVisible stays true.
  floating->close();
  EXPECT_FALSE(floating->isVisible());
  EXPECT_FALSE(Act(ctl::mnuViewToolbarShow)->isChecked());
  EXPECT_TRUE(reg.ToolbarVisible);
  // The next Show click makes check and flag agree: hidden.
  Act(ctl::mnuViewToolbarShow)->trigger();
  EXPECT_TRUE(Act(ctl::mnuViewToolbarShow)->isChecked());
  EXPECT_TRUE(floating->isVisible());
  Act(ctl::mnuViewToolbarShow)->trigger();
  EXPECT_FALSE(reg.ToolbarVisible);
  EXPECT_FALSE(floating->isVisible());
  EXPECT_FALSE(strip->isVisible());
}

// Floats the toolbar relative to a window placed at 100, 80 and checks where it lands.
TEST_F(Commands, TheFloatingToolbarIsPlacedFromTheMainWindowAndKeptOnScreen) {
  auto& reg = Registry::RegSettings();
  w->move(100, 80);
  w->show();
  AwaitExposed(w.get());
  reg.ToolbarDocked = false;
  Toolbar::ShowToolbar(true);
  MainForm::frmToolbar* floating = w->floatingToolbar();
  // The stored offset is in twips: 1000 / 15 = 66 and 500 / 15 = 33 pixels from the main window's
  // corner.
  EXPECT_EQ(floating->frameGeometry().topLeft() - w->frameGeometry().topLeft(),
            QPoint(1000 / 15, 500 / 15));
  // The timer keeps the offset the user gives it.
  floating->move(w->frameGeometry().left() + 40, w->frameGeometry().top() + 20);
  // The timer reads the window's place back into the settings.
  w->Timer1_Timer();
  // The window was moved 40 and 20 pixels from the main window's corner: 40 * 15 = 600 and 20 * 15
  // = 300 twips.
  EXPECT_EQ(reg.ToolbarX, 600);
  EXPECT_EQ(reg.ToolbarY, 300);
  // An offset stored for a larger screen does not put the window off this one.
  reg.ToolbarX = 900000;
  reg.ToolbarY = -900000;
  Toolbar::MoveToolbar();
  const QRect screen = floating->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(floating->frameGeometry().topLeft()));
}

// The floating window placed at the stored offset reads back that offset: the timer keeps what
// was stored however the pixel rounds it (15 twips to a pixel), until someone moves the window.
TEST_F(Commands, TheFloatingToolbarsStoredOffsetSurvivesItsPlacement) {
  auto& reg = Registry::RegSettings();
  w->move(100, 80);
  w->show();
  AwaitExposed(w.get());
  MainForm::frmToolbar* floating = w->floatingToolbar();
  // 1000, 500 converts exactly, while 1007 does not: 1007 / 15 = 67 pixels, and 67 * 15 = 1005.
  // The second point shows that the stored value is kept rather than rebuilt from pixels.
  for (const QPoint offset : {QPoint(1000, 500), QPoint(1007, -105)}) {
    // Docking first and then floating again runs a fresh placement from the offset stored between
    // the two calls.
    reg.ToolbarDocked = true;
    Toolbar::ShowToolbar(true);
    reg.ToolbarX = offset.x();
    reg.ToolbarY = offset.y();
    reg.ToolbarDocked = false;
    Toolbar::ShowToolbar(true);
    EXPECT_EQ(floating->frameGeometry().topLeft() - w->frameGeometry().topLeft(),
              QPoint(offset.x() / 15, offset.y() / 15));
    // Ticks while the window settles (a second here, where no frame comes) and after: the offset
    // stays as stored.
    for (int tick = 0; tick < 12; ++tick) {
      testsupport::Pump(100);
      // Pumps 100 ms of events before each of twelve ticks, so ticks also come after the window
      // has settled.
      w->Timer1_Timer();
    }
    // The ticks never replaced the stored offset, since the window was not moved.
    EXPECT_EQ(QPoint(reg.ToolbarX, reg.ToolbarY), offset);
  }
  // A move by the user is recorded: 10 and 4 pixels from the place of the offset 1007, -105.
  floating->move(floating->frameGeometry().topLeft() + QPoint(10, 4));
  w->Timer1_Timer();
  // 1007 twips places the window 67 pixels across and -105 places it -7 down. Moved 10 and 4
  // further, it reads back (67 + 10) * 15 = 1155 and (-7 + 4) * 15 = -45.
  EXPECT_EQ(QPoint(reg.ToolbarX, reg.ToolbarY), QPoint((67 + 10) * 15, (-7 + 4) * 15));
}

TEST_F(Commands, ADialogLowersTheFloatingToolbarWhileItIsOpen) {
  auto& reg = Registry::RegSettings();
  w->show();
  reg.ToolbarDocked = false;
  Toolbar::ShowToolbar(true);
  // Floating and shown, the toolbar starts topmost.
  ASSERT_TRUE(Toolbar::Topmost());
  bool lowered = false;
  // The callback runs while the About box is modal, which is when the toolbar must be lowered.
  WhenModal about([&](QWidget* d) {
    lowered = !Toolbar::Topmost();
    d->close();
  });
  w->mnuHelpAbout_Click();
  EXPECT_TRUE(lowered);
  // Topmost again once the dialog has closed.
  EXPECT_TRUE(Toolbar::Topmost());
}

// --- Interior and WAT option buttons ---

TEST_F(Commands, ViewAllOverlaysOnceThroughTheConfiguration) {
  // The current tab is 0, not the interior tab, so any clearing of tab 5 below comes from the
  // handlers.
  MainForm::vars().CurrentTab = 0;
  MainForm::vars().TabDrawn[5] = true;
  Opt(ctl::optCorp)->setChecked(true);
  Opt("optSideOverlay_1")->setChecked(true);
  cad.calls.clear();
  // Two clearings of view 5 are expected, one from this button's own redraw and one from the
  // Overlay run of optCorp.
  Opt(ctl::optHeliAll)->setChecked(true);
  // optHeliAll's own redraw and the Overlay button's run of optCorp.
  EXPECT_EQ(cad.count("ClearDrawing 5"), 2);
  EXPECT_TRUE(Opt("optSideOverlay_0")->isChecked());
  EXPECT_TRUE(w->findChild<QGroupBox*>(ctl::fraInteriorHeliOverlayView_0)->isHidden());
  EXPECT_EQ(MainForm::vars().InteriorConfig, 1);
  // TabDrawn[5] is the interior tab's flag; it is cleared even though tab 0 is current.
  EXPECT_FALSE(MainForm::vars().TabDrawn[5]) << "the interior tab, not the current one";

  Opt(ctl::optHeliCabinSide)->setChecked(true);
  EXPECT_FALSE(w->findChild<QGroupBox*>(ctl::fraInteriorHeliOverlayView_0)->isHidden());
}

TEST_F(Commands, ConfigurationButtonsSetTheInteriorConfig) {
  struct Case {
    const char* button;
    int config;
  };
  // Corp is last so that each setChecked is a real change and emits toggled; checking a button
  // that is already checked would run no handler.
  for (const Case& c : {Case{ctl::optEMS, 2}, Case{ctl::optUtil, 3}, Case{ctl::optCorp, 1}}) {
    cad.calls.clear();
    MainForm::vars().TabDrawn[5] = true;
    // Each change of configuration clears view 5 once and marks the interior tab as not drawn.
    Opt(c.button)->setChecked(true);
    EXPECT_EQ(MainForm::vars().InteriorConfig, c.config) << c.button;
    EXPECT_EQ(cad.count("ClearDrawing 5"), 1) << c.button;
    EXPECT_FALSE(MainForm::vars().TabDrawn[5]) << c.button;
  }
}

TEST_F(Commands, OverlayWithNoConfigurationSelectedDoesNothing) {
  auto* corp = Opt(ctl::optCorp);
  // Leave the configuration group with nothing selected.
  corp->setAutoExclusive(false);
  corp->setChecked(false);
  corp->setAutoExclusive(true);
  cad.calls.clear();
  Opt("optSideOverlay_0")->setChecked(true);
  // With no configuration chosen, the overlay change leaves the views alone.
  EXPECT_EQ(cad.count("ClearDrawing"), 0);
}

// WAT A sets chart 1 and WAT B chart 2.
TEST_F(Commands, WatButtonsChooseTheChart) {
  Opt(ctl::optWATA)->setChecked(true);
  EXPECT_EQ(Globals::vars().WATChart, 1);
  Opt(ctl::optWATB)->setChecked(true);
  EXPECT_EQ(Globals::vars().WATChart, 2);
  EXPECT_EQ(cad.count("ClearDrawing"), 0) << "the drawing views are not touched";
}

// --- File and Edit ---

TEST_F(Commands, ExportByNameAndFolder) {
  // Each case gives the current tab, the name the user answers, and the one call the recorder must
  // see.
  struct Case {
    int tab;
    std::string answer;
    std::string expected;  // the recorded save; "" = none
  };
  const std::string d = dir.path().generic_string();
  const Case cases[] = {
      {2, d + "/a/TopView.wmf", "SaveMetafile 2 " + d + "/a/TopView.wmf"},
      {3, d + "/b/Front.DXF", "SaveDxf 3 " + d + "/b/Front.DXF"},
      {4, d + "/c/plan.dxf.bmp", "SaveDxf 4 " + d + "/c/plan.dxf.bmp"},
      {5, d + "/d/interior.bmp", "SaveBitmap 5 " + d + "/d/interior.bmp"},
      {5, d + "/e/picture.png", "SaveBitmap 5 " + d + "/e/picture.png"},
  };
  // The first export opens in the program folder; each one after opens in the folder of the
  // previous answer.
  std::string folder = vb::ProgramFolder().string();
  for (const Case& c : cases) {
    MainForm::vars().CurrentDrawingTab = c.tab;
    cad.calls.clear();
    save.answers = {c.answer};
    w->mnuFileExport_Click();
    ASSERT_EQ(cad.calls.size(), 1u) << c.answer;
    EXPECT_EQ(cad.calls[0], c.expected);
    const MainForm::SaveRequest& r = save.requests.back();
    // The folder is checked before it is advanced to this answer's folder below.
    EXPECT_EQ(r.folder, folder) << "opens where the last export went";
    EXPECT_EQ(r.title, "Export Current Image...");
    EXPECT_EQ(r.defaultSuffix, "wmf");
    ASSERT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.filters[0], "Windows MetaFile (*.wmf)");
    // The folder is stored with a trailing slash, and the next request must offer it.
    folder = std::filesystem::path(c.answer).parent_path().generic_string() + "/";
    EXPECT_EQ(MainForm::vars().ExportFolder, folder);
  }
  // The suggested names follow the tab: 2 TopView, 3 FrontView, 4 SideView, 5 InteriorView.
  EXPECT_EQ(save.requests[0].fileName, "TopView");
  EXPECT_EQ(save.requests[1].fileName, "FrontView");
  EXPECT_EQ(save.requests[2].fileName, "SideView");
  EXPECT_EQ(save.requests[3].fileName, "InteriorView");
}

TEST_F(Commands, ExportCancelChangesNothing) {
  // An empty answer is a cancel: no save call, the export folder unchanged, and the working folder
  // left where it was.
  MainForm::vars().ExportFolder = "/somewhere/";
  vb::ChDir(dir / "elsewhere");
  MainForm::vars().CurrentDrawingTab = 2;
  save.answers = {""};
  w->mnuFileExport_Click();
  EXPECT_TRUE(cad.calls.empty());
  EXPECT_EQ(MainForm::vars().ExportFolder, "/somewhere/");
  EXPECT_EQ(vb::CurDir(), dir / "elsewhere") << "the current folder is not touched";
}

TEST_F(Commands, ExportWritesTheViewThroughTheDrawingControl) {
  // Front view, tab 3, through the real drawing control instead of the recorder.
  ExportFromTheWindowsView(3);
  // The working folder is moved elsewhere first, to show that the export leaves it at the program
  // folder.
  vb::ChDir(dir / "elsewhere");
  const auto file = dir / "out" / "front.dxf";
  std::filesystem::create_directories(file.parent_path());
  save.answers = {file.string()};
  w->mnuFileExport_Click();
  std::string text;
  ASSERT_TRUE(vb::ReadWholeFile(file, text));
  // The written DXF contains the entity that was merged in.
  EXPECT_NE(text.find("LINE"), std::string::npos);
  EXPECT_EQ(vb::CurDir(), vb::ProgramFolder());
  EXPECT_EQ(General::vars().ErrorCount, 0);
}

// File > Export in the program folder, which holds the Top page's templates Top.dxf, Top.wmf
// and Top.bmp: an export to "top.dxf", "top.wmf" or "top.bmp" writes exactly that file (the
// dialog asked about overwriting it) and leaves the template of the other letter case as it was.
TEST_F(Commands, AnExportWritesExactlyTheFileNamed) {
  // Exports the Top view from the program folder, where the templates with a capital T sit next to
  // the names being written.
  ExportFromTheWindowsView(2);
  const std::filesystem::path folder = vb::ProgramFolder();
  for (const char* suffix : {"dxf", "wmf", "bmp"}) {
    SCOPED_TRACE(suffix);
    const std::filesystem::path kept = folder / (std::string("Top.") + suffix);
    const std::filesystem::path named = folder / (std::string("top.") + suffix);
    // The template is written first, and its content must survive each export to the name with a
    // lower-case t.
    ASSERT_TRUE(vb::WriteFileAtomic(kept, "the page template"));
    save.answers = {named.string()};
    w->mnuFileExport_Click();
    EXPECT_EQ(testsupport::ReadText(kept), "the page template");
    // This relies on a case-sensitive file system, where top.dxf and Top.dxf are two files.
    ASSERT_TRUE(std::filesystem::exists(named));
    EXPECT_NE(testsupport::ReadText(named), "the page template");
    // More than 20 bytes, so a real drawing was written and not an empty file.
    EXPECT_GT(std::filesystem::file_size(named), 20u);
  }
  EXPECT_EQ(General::vars().ErrorCount, 0);
}

// File > Export to a folder that cannot be written, in each format: reported once, the status
// bar says that the export failed with the file and the reason, and the next export opens in the
// folder of the last one written. An export that works, or one cancelled, leaves no failure
// behind on the bar.
TEST_F(Commands, AnExportThatCannotBeWrittenIsToldInTheStatusBar) {
  // Each case first exports to a writable file, which clears the status bar and sets the export
  // folder, then tries the failing path.
  ExportFromTheWindowsView(2);
  auto* status = w->findChild<QLabel*>(ctl::sbStatusbar_panel1);
  ASSERT_NE(status, nullptr);
  const std::filesystem::path written = dir / "views" / "top.wmf";
  std::filesystem::create_directories(written.parent_path());
  // A plain file, so that a path through it fails with "Not a directory".
  ASSERT_TRUE(vb::WriteFileAtomic(dir / "plain", "a file, no folder"));
  struct Case {
    std::string file, reason;
  };
  const Case cases[] = {
      {"/sys/TopView.dxf", "Permission denied"},
      {"/sys/TopView.wmf", "Permission denied"},
      {"/sys/TopView.bmp", "Permission denied"},
      {(dir / "plain" / "TopView.dxf").string(), "Not a directory"},
  };
  // The test uses /sys as a folder that cannot be written, so it needs a system that has one.
  ASSERT_TRUE(std::filesystem::is_directory("/sys"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    save.answers = {written.string()};
    w->mnuFileExport_Click();
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_EQ(status->text().toStdString(), "");
    // Read just before the failing export, so that exactly one new error can be counted.
    const long errors = General::vars().ErrorCount;
    save.answers = {c.file};
    w->mnuFileExport_Click();
    EXPECT_FALSE(std::filesystem::exists(c.file));
    EXPECT_EQ(General::vars().ErrorCount, errors + 1);
    // The message names the file and the system's reason in brackets.
    EXPECT_EQ(status->text().toStdString(),
              "The export failed: Path/File access error: " + c.file + " (" + c.reason + ")");
    // The folder stays that of the last export that was written, not of the failed one.
    EXPECT_EQ(MainForm::vars().ExportFolder, written.parent_path().string() + "/");
    EXPECT_EQ(vb::CurDir(), vb::ProgramFolder());
    // A cancelled export afterwards must clear the failure message from the bar.
    save.answers = {""};
    w->mnuFileExport_Click();
    EXPECT_EQ(save.requests.back().folder, written.parent_path().string() + "/");
    EXPECT_EQ(status->text().toStdString(), "") << "a cancelled export leaves no earlier failure";
  }
  // One line in the error log for each failed export, four in all.
  const std::string log = testsupport::ReadText(dir / "ERROR.LOG");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), std::ssize(cases));
  EXPECT_NE(log.find("[MainForm:mnuFileExport_Click]<Err:75>Path/File access error: "
                     "/sys/TopView.bmp (Permission denied)"),
            std::string::npos)
      << log;
}

TEST_F(Commands, CopyPutsBothNamesOnTheClipboard) {
  Registry::RegSettings().Aircraft1 = "101";
  Registry::RegSettings().Aircraft2 = "";
  Act(ctl::mnuEditCopy)->trigger();
  // The two names are joined by CR LF, and an empty second code gives "N/A".
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            Globals::AircraftName("101") + "\r\nN/A");
  Registry::RegSettings().Aircraft2 = "102";
  Act(ctl::mnuEditCopy)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            Globals::AircraftName("101") + "\r\n" + Globals::AircraftName("102"));
}

TEST_F(Commands, NewClearsThePairAndKeepsTheClass) {
  Registry::RegSettings().Aircraft1 = "101";
  Registry::RegSettings().Aircraft2 = "102";
  Globals::vars().AircraftClass = MainForm::Class::Helicopter;
  // New clears both codes in the settings and in the stored registry, while the class stays as it
  // was.
  Act(ctl::mnuFileNew)->trigger();
  EXPECT_EQ(Registry::RegSettings().Aircraft1, "");
  EXPECT_EQ(Registry::RegSettings().Aircraft2, "");
  EXPECT_EQ(Globals::vars().AircraftClass, MainForm::Class::Helicopter);
  EXPECT_EQ(Registry::RegistryValue("Aircraft1").toString(), "");
}

TEST_F(Commands, ChooseThenCancelStillResetsAndUpdates) {
  Registry::RegSettings().Aircraft1 = "101";
  AllChartLabelsLoaded();
  // Two notes for every chart, so the check inside the dialog can see whether they were cleared.
  for (int chart = 1; chart <= 16; ++chart)
    Chart::vars().ChartLabels[size_t(chart)].assign(2, Chart::ChartLabel{});
  auto* scroll = w->findChild<QScrollBar*>(ctl::scrollFrame);
  // The scroll bar is moved off 0, so its reset after the command shows.
  scroll->setRange(0, 100);
  scroll->setValue(40);
  bool lowered = false;
  int chartsWithNotes = -1;  // while the dialog is open: its load left every chart without notes
  WhenModal choose([&](QWidget* d) {
    lowered = true;
    chartsWithNotes = 0;
    for (int chart = 1; chart <= 16; ++chart)
      chartsWithNotes += !Chart::vars().ChartLabels[size_t(chart)].empty();
    // Cancel ends the dialog; the command must still reset and update the display afterwards.
    if (auto* cancel = d->findChild<QPushButton*>(ctl::cmdCancel)) cancel->click();
  });
  data->queries.clear();
  // The queries were cleared before the trigger, so "open 101" below comes from this command.
  Act(ctl::mnuChoose)->trigger();
  EXPECT_TRUE(lowered);
  EXPECT_EQ(chartsWithNotes, 0);
  // The frame's scroll bar is back at 0 after the cancelled choice.
  EXPECT_EQ(scroll->value(), 0);
  EXPECT_FALSE(AnyChartLabelsLoaded());
  EXPECT_NE(std::find(data->queries.begin(), data->queries.end(), "open 101"), data->queries.end())
      << "the display was updated";
}

// --- Dialogs ---

TEST_F(Commands, ThePickerDialogChoosesClickedColours) {
  // Shown so that the picker has a visible parent and its plane check box can be visible.
  w->show();
  struct Case {
    std::function<void(QDialog*)> act;
    int32_t start;
    bool option;
    int32_t result;
  };
  // The picker's cells are labels named by prefix plus index.
  auto cell = [](QDialog* d, int i) {
    return d->findChild<QLabel*>(ctl::lblColor_ + QString::number(i));
  };
  // Each case gives the clicks, the starting colour, whether the plane option is shown, and the
  // colour SelectColor must return.
  const Case cases[] = {
      {[&](QDialog* d) {
         Mouse(cell(d, 3), QEvent::MouseButtonPress);
         d->findChild<QPushButton*>(ctl::cmdOK)->click();
       },
       Rgb(255, 0, 0), false, Rgb(0, 0, 255)},
      {[&](QDialog* d) {
         Mouse(cell(d, 8), QEvent::MouseButtonPress);
         // The press selects cell 8 and the double click accepts it without OK.
         Mouse(cell(d, 8), QEvent::MouseButtonDblClick);
       },
       0, false, Rgb(255, 128, 0)},
      {[&](QDialog* d) {
         Mouse(cell(d, 3), QEvent::MouseButtonPress);
         // Cancel returns the starting colour, whatever cell was clicked.
         d->findChild<QPushButton*>("CancelButton")->click();
       },
       Rgb(255, 0, 0), false, Rgb(255, 0, 0)},
      {[&](QDialog* d) {
         Mouse(cell(d, 3), QEvent::MouseButtonPress);
         d->close();  // the close box cancels
       },
       Rgb(0, 255, 0), false, Rgb(0, 255, 0)},
      {[&](QDialog* d) {
         auto* box = d->findChild<QCheckBox*>(ctl::chkPlaneColor);
         EXPECT_TRUE(box->isVisible());
         EXPECT_TRUE(box->isChecked());
         // Clicking a cell unchecks the plane box, and clicking the box then checks it again, so
         // OK returns -1.
         Mouse(cell(d, 1), QEvent::MouseButtonPress);
         EXPECT_FALSE(box->isChecked());
         box->click();
         d->findChild<QPushButton*>(ctl::cmdOK)->click();
       },
       -1, true, -1},
  };
  // The plane option case starts from -1, and DimColor is set to match.
  Registry::RegSettings().DimColor = -1;
  for (const Case& c : cases) {
    bool seen = false;
    // The callback ignores modal widgets other than the picker, so a stray dialog cannot run a
    // case's clicks.
    WhenModal picker([&](QWidget* modal) {
      auto* d = qobject_cast<QDialog*>(modal);
      if (!d || d->objectName() != "frmColor") return;
      seen = true;
      EXPECT_EQ(d->windowTitle(), "Pick");
      EXPECT_EQ(d->findChild<QCheckBox*>(ctl::chkPlaneColor)->isVisible(), c.option);
      c.act(d);
    });
    // SelectColor runs the picker modally and returns the chosen colour.
    EXPECT_EQ(Color::SelectColor("Pick", c.start, c.option), c.result);
    EXPECT_TRUE(seen);
  }
}

TEST_F(Commands, PropertiesApplyOkAndCancel) {
  auto& reg = Registry::RegSettings();
  struct Case {
    const char* what;
    std::function<void(QDialog*)> act;
    uint8_t pan, zoom;
    bool saved;
  };
  const Case cases[] = {
      {"OK without change still saves",
       [](QDialog* d) { d->findChild<QPushButton*>(ctl::cmdOK)->click(); }, 1, 1, true},
      {"Apply then Cancel keeps the applied values",
       [](QDialog* d) {
         auto* apply = d->findChild<QPushButton*>(ctl::cmdApply);
         EXPECT_TRUE(apply->isEnabled());
         d->findChild<QCheckBox*>(ctl::chkPanMouse)->click();
         apply->click();
         EXPECT_FALSE(apply->isEnabled());
         d->findChild<QCheckBox*>(ctl::chkZoomMouse)->click();
         EXPECT_TRUE(apply->isEnabled()) << "a click after Apply enables it again";
         d->findChild<QPushButton*>(ctl::cmdCancel)->click();
       },
       0, 1, true},
      {"Cancel alone stores nothing",
       [](QDialog* d) {
         d->findChild<QCheckBox*>(ctl::chkZoomMouse)->click();
         d->findChild<QPushButton*>(ctl::cmdCancel)->click();
       },
       1, 1, false},
  };
  for (const Case& c : cases) {
    // The defaults are saved, then registry.ini is deleted, so its existence afterwards shows
    // whether the dialog saved.
    Registry::LoadDefaults();
    ASSERT_EQ(Registry::SaveRegData(), 0);
    std::filesystem::remove(dir / "registry.ini");
    WhenModal properties([&](QWidget* modal) {
      auto* d = qobject_cast<QDialog*>(modal);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "Properties");
      EXPECT_TRUE(d->findChild<QCheckBox*>(ctl::chkPanMouse)->isChecked());
      c.act(d);
    });
    // The dialog runs modally here, and the WhenModal callback plays the case.
    w->mnuFileProperties_Click();
    EXPECT_EQ(reg.PanWithMouse, c.pan) << c.what;
    EXPECT_EQ(reg.ZoomWithMouse, c.zoom) << c.what;
    // OK saves even with no change. After Apply, Cancel keeps the applied value because Apply has
    // already saved it.
    EXPECT_EQ(std::filesystem::exists(dir / "registry.ini"), c.saved) << c.what;
  }
}

TEST_F(Commands, AboutBoxTexts) {
  // An empty database version leaves the version line's parentheses empty.
  Registry::RegSettings().DatabaseVersion = "";
  clock.now = vb::DateFromParts({2033, 3, 1, 9, 0, 0});
  MainForm::frmAbout about(w.get());
  EXPECT_EQ(about.windowTitle(), "About Tolvane");
  auto text = [&](const char* name) {
    return about.findChild<QLabel*>(name)->text().toStdString();
  };
  EXPECT_EQ(text(ctl::lblTitle), "Tolvane");
  EXPECT_EQ(text(ctl::lblVersion), "Version " + MainForm::VersionText() + "  ()");
  EXPECT_NE(text(ctl::lblCopyright).find("2033"), std::string::npos);
  EXPECT_FALSE(text(ctl::lblDisclaimer).empty());
  EXPECT_EQ(about.findChild<QPushButton*>(ctl::cmdSysInfo)->text(), "&System Info...");
  EXPECT_TRUE(about.findChild<QPushButton*>(ctl::cmdOK)->isDefault());
  // AboutVersionText puts its argument inside the parentheses.
  EXPECT_EQ(MainForm::AboutVersionText("Database Version Error"),
            "Version " + MainForm::VersionText() + "  (Database Version Error)");
  const std::string info = MainForm::SystemInfoText();
  // The system information text contains the Qt version and the kernel version.
  EXPECT_NE(info.find(qVersion()), std::string::npos);
  EXPECT_NE(info.find(QSysInfo::kernelVersion().toStdString()), std::string::npos);
}

// --- Colour scheme ---

TEST_F(Commands, TheSchemeColoursTheWindowTabsAndBars) {
  // BarColor is left empty, so the bar and heading colours are derived from the form colour.
  WriteIni("[Settings]\nFormColor=PaleBlue\nBarColor=\nMenuColor=LightYellow\n");
  w->ApplyColorScheme();
  // The form colour that this scheme gives.
  const QColor form(206, 235, 255);
  EXPECT_EQ(w->palette().color(QPalette::Window), form);
  EXPECT_EQ(w->statusBar()->palette().color(QPalette::Window), form);
  EXPECT_EQ(w->findChild<QGroupBox*>(ctl::fraInterior)->palette().color(QPalette::Window), form);
  EXPECT_EQ(Opt(ctl::optWATA)->palette().color(Opt(ctl::optWATA)->backgroundRole()), form);
  EXPECT_EQ(Box(1)->palette().color(Box(1)->backgroundRole()), form);
  EXPECT_TRUE(Box(1)->autoFillBackground());
  EXPECT_EQ(StripButton(1)->palette().color(QPalette::Button), form);
  // The bar background is 10 below the form colour in each channel: 206 - 10 = 196, 235 - 10 = 225
  // and 255 - 10 = 245.
  EXPECT_EQ(w->findChild<QLabel*>("barBG_0")->palette().color(QPalette::Window),
            QColor(196, 225, 245));
  // The heading is 20 below the form colour in each channel.
  EXPECT_EQ(w->findChild<QLabel*>("lblHeading_0")->palette().color(QPalette::Window),
            QColor(186, 215, 235));
  EXPECT_EQ(w->menuBar()->palette().color(QPalette::Window), QColor(255, 255, 128));
  EXPECT_EQ(w->findChild<QTabBar*>(ctl::SSTab)->palette().color(QPalette::Button), form);
  // A pixel of the page area shows the scheme colour.
  w->resize(800, 600);
  w->show();
  AwaitExposed(w.get());
  auto* page = w->findChild<QWidget*>("framDisplay_0");
  const QImage shot = page->grab().toImage();
  // A pixel near the bottom-left corner of the page, away from any child, shows the page's own
  // background.
  EXPECT_EQ(QColor(shot.pixel(2, shot.height() - 3)), form);

  // A picture is saved only when the screenshot folder variable is set.
  const char* shots = std::getenv("TOLVANE_SCREENSHOT_DIR");
  if (shots) w->grab().save(QString(shots) + "/scheme.png");
}

}  // namespace

namespace {

// Pictures of the running window for a look by eye: only when TOLVANE_SCREENSHOT_DIR names a
// folder. The sample database, two sample jets.
class Screenshots : public MainWindowTest {
 protected:
  // Unlike Commands, this fixture builds no window in SetUp; each pass of the test starts its own.
  void SetUp() override {
    QtApp();
    MainWindowTest::SetUp();
  }
};

TEST_F(Screenshots, MainWindowToolbarPickerAboutScheme) {
  const char* shots = std::getenv("TOLVANE_SCREENSHOT_DIR");
  // Without the folder the test is skipped, so an ordinary run writes nothing.
  if (!shots) GTEST_SKIP() << "TOLVANE_SCREENSHOT_DIR not set";
  const QString out(shots);
  std::string sql;
  // The real sample database is built from SQL, so the pictures show real data rather than fakes.
  ASSERT_TRUE(vb::ReadWholeFile(TOLVANE_SAMPLE_AC_SQL, sql));
  testsupport::BuildDatabase(dir / "ac.mdb", sql);
  for (const char* scheme : {"", "PaleBlue"}) {
    // Two passes: the default colours, then the PaleBlue scheme. The ini and saved settings are
    // written before the window starts, because it reads them as it starts.
    WriteIni(std::string("[Settings]\nHandleErrors=True\nFormColor=") + scheme +
             "\n[Database]\nDBName=ac.mdb\nDxfDBName=dxf.mdb\n");
    Registry::LoadDefaults();
    Registry::RegSettings().Aircraft1 = "101";
    Registry::RegSettings().Aircraft2 = "102";
    // The stored program version is set to the running one.
    Registry::RegSettings().ProgramVersion = MainForm::VersionText();
    Registry::RegSettings().Left = 600;
    Registry::RegSettings().Top = 600;
    Registry::RegSettings().Width = 15000;
    Registry::RegSettings().Height = 10500;
    ASSERT_EQ(Registry::SaveRegData(), 0);
    auto w = std::make_unique<MainForm::frmMain>();
    w->Start();
    w->show();
    // The splash window closes by itself, two seconds on the program's clock.
    Await([&] { return w->startup().FirstActivationDone() && !w->splash(); });
    AwaitExposed(w.get());
    // Settle lets pending painting finish before the whole screen is grabbed.
    auto screen = [&](const QString& file) {
      Settle();
      QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/" + file);
    };
    auto showTab = [&](int tab) {
      w->findChild<QTabBar*>(ctl::SSTab)->setCurrentIndex(tab);
      // Tab changes are handled through events, so this waits until the window reports the new
      // tab.
      Await([&] { return MainForm::vars().CurrentTab == tab; });
    };
    // The scheme pass takes only the tab pictures, then closes the window and moves on.
    if (*scheme) {
      showTab(1);
      w->grab().save(out + "/scheme-general.png");
      showTab(5);
      w->grab().save(out + "/scheme-interior.png");
      showTab(0);
      w->grab().save(out + "/scheme-aircraft.png");
      screen("scheme-screen.png");
      w->close();
      continue;
    }
    showTab(2);
    w->grab().save(out + "/main-docked.png");
    screen("screen-docked.png");
    // Floats the toolbar; the test waits for it to be exposed before grabbing it.
    w->findChild<QAction*>(ctl::mnuViewToolbarDock)->trigger();
    AwaitExposed(w->floatingToolbar());
    w->floatingToolbar()->grab().save(out + "/toolbar-floating.png");
    screen("screen-floating.png");
    // Takes the pictures of the dialog as soon as it is on the screen, then closes it.
    auto grabDialog = [&](const QString& file) {
      // file is captured by copy because the callback outlives this call; out and the rest are
      // captured by reference and outlive it.
      return std::make_unique<WhenModal>([&, file](QWidget* d) {
        AwaitExposed(d);
        d->grab().save(out + "/" + file);
        QGuiApplication::primaryScreen()->grabWindow(0).save(out + "/screen-" + file);
        d->close();
      });
    };
    {
      auto shot = grabDialog("picker.png");
      // DimColor is set to -1 to match the starting colour passed to the plane option picker.
      Registry::RegSettings().DimColor = -1;
      Color::SelectColor("Dims Color", -1, true);
    }
    {
      auto shot = grabDialog("picker-plane.png");
      Color::SelectColor("Plane 1 Color", 0x0000FF, false);
    }
    {
      auto shot = grabDialog("about.png");
      w->mnuHelpAbout_Click();
    }
    {
      auto shot = grabDialog("properties.png");
      w->mnuFileProperties_Click();
    }
    // Docks the toolbar again before the window closes.
    w->findChild<QAction*>(ctl::mnuViewToolbarDock)->trigger();
    Settle();
    w->close();
  }
}

}  // namespace
