// The drawing tabs in the Qt main window on the offscreen platform, with the program's wiring:
// the dimensions of an overlaid pair, side by side from drawings away from the origin, the front
// views side by side, a plane shown again, the interior buttons of a helicopter with no
// configuration to choose, the zoom and pan commands of the View menu and Previous View, and
// the views exported as DXF read back by an independent DXF reader.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <filesystem>
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "drawings/CadFunctions.h"
#include "mainwindow/ControlNames.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/frmMain.h"
#include "platform/dxf/Render.h"
#include "platform/dxfcontrol/DrawingWidget.h"
#include "platform/runtime/Files.h"

namespace {

namespace ctl = MainForm::ctl;
using namespace mwtest;

class DrawingViews : public SamplePairRun {
 protected:
  void ShowTab(int tab) {
    w->findChild<QTabBar*>(ctl::SSTab)->setCurrentIndex(tab);
    ASSERT_TRUE(Await([&] { return MainForm::vars().CurrentTab == tab; }));
    ASSERT_TRUE(Await([&] { return MainForm::vars().TabDrawn[static_cast<size_t>(tab)]; }));
  }
  // Selects an option button as a click does, and waits for the view it recomposes.
  void Select(const char* option, int tab) {
    auto* button = w->findChild<QRadioButton*>(option);
    ASSERT_NE(button, nullptr) << option;
    button->setChecked(true);
    ASSERT_TRUE(Await([&] { return MainForm::vars().TabDrawn[static_cast<size_t>(tab)]; }));
  }
  bool Frozen(int view, std::string_view layer) {
    return w->CAD(view)->Layers().Item(layer).Frozen;
  }
  // The dimension layers of both aircraft on a view: "frozen" or "shown" each.
  std::vector<std::string> Dims(int view) {
    std::vector<std::string> out;
    for (std::string_view layer : {"Dim1", "Dim2"})
      out.push_back(Frozen(view, layer) ? "frozen" : "shown");
    return out;
  }
  // The entities of a view other than the grid.
  long Drawn(int view) {
    long n = 0;
    for (const dxf::Entity& e : w->CAD(view)->EntityList()) n += e.LayerName != "GRID";
    return n;
  }
  // A cached view drawing of the run's own: the composition uses a cached file as it is.
  void CacheDrawing(const std::string& name, const std::string& entities) {
    std::filesystem::create_directories(dir.path() / "DXF");
    ASSERT_TRUE(vb::WriteFileAtomic(dir.path() / "DXF" / name,
                                    "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n"));
  }
  // The box of what the entities on the given layers draw (their blocks, texts and curves).
  static dxf::Box DrawnBox(const dxf::DrawingControl& cad, std::vector<std::string> layers) {
    struct Nothing final : dxf::Sink {
      void Polyline(const std::vector<dxf::Point>&, dxf::Rgb, double,
                    const std::vector<double>&) override {}
      void Polygon(const std::vector<dxf::Point>&, dxf::Rgb) override {}
      void Text(const dxf::TextItem&) override {}
      void Dot(dxf::Point, dxf::Rgb, double) override {}
    } nothing;
    dxf::RenderOptions options;
    options.deviceYDown = false;
    dxf::Renderer renderer(cad.Drawing(), nothing, dxf::Affine{}, options);
    dxf::Box box;
    for (const dxf::Entity& e : cad.EntityList()) {
      if (std::find(layers.begin(), layers.end(), std::string(e.LayerName)) == layers.end())
        continue;
      double x0, y0, x1, y1;
      if (!renderer.DeviceBounds(e, x0, y0, x1, y1)) continue;
      box.Add(x0, y0);
      box.Add(x1, y1);
    }
    return box;
  }
  void Trigger(const char* item) {
    QAction* a = w->findChild<QAction*>(item);
    ASSERT_NE(a, nullptr) << item;
    a->trigger();
    Settle();
  }
  void ClickPlaneBox(int index) {
    auto* box = w->findChild<QCheckBox*>(ctl::chkACVisible_ + QString::number(index));
    ASSERT_NE(box, nullptr);
    box->click();
    Settle();
  }
  static std::string Line(double x0, double y0, double x1, double y1) {
    return "0\nLINE\n8\n0\n10\n" + std::to_string(x0) + "\n20\n" + std::to_string(y0) +
           "\n11\n" + std::to_string(x1) + "\n21\n" + std::to_string(y1) + "\n";
  }
};

using Dimensions = std::vector<std::string>;

// Overlaid, the two aircraft's dimensions would be drawn over each other: the view's "Overlay"
// button hides both, side by side shows them again, and one aircraft alone keeps its own.
TEST_F(DrawingViews, AnOverlaidPairShowsNoDimensions) {
  Start("101", "102");
  ShowTab(2);
  EXPECT_EQ(Dims(2), (Dimensions{"shown", "shown"}));
  Select("optSideOverlay_2", 2);
  EXPECT_EQ(Dims(2), (Dimensions{"frozen", "frozen"}));
  // The other views keep theirs: their buttons still say side by side.
  EXPECT_EQ(Dims(3), (Dimensions{"shown", "shown"}));
  Select("optSideOverlay_3", 2);
  EXPECT_EQ(Dims(2), (Dimensions{"shown", "shown"}));
  Close();

  // The helicopter interior's "View All" lays the pair over each other.
  Start("201", "202");
  ShowTab(5);
  EXPECT_EQ(Dims(5), (Dimensions{"shown", "shown"}));
  Select("optHeliAll", 5);
  EXPECT_TRUE(w->findChild<QRadioButton*>("optSideOverlay_0")->isChecked());
  EXPECT_EQ(Dims(5), (Dimensions{"frozen", "frozen"}));
  Close();

  Start("101", "");
  ShowTab(2);
  Select("optSideOverlay_2", 2);
  EXPECT_FALSE(Frozen(2, "Dim1"));
}

// Side by side on the top tab, Plane 2 is set off by Plane 1's top view measured from the
// origin: a drawing at X 348..1017 puts Plane 2 at 1017, clear of it, not at its width 669.
TEST_F(DrawingViews, SideBySideMeasuresADrawingAwayFromTheOriginFromIt) {
  Start("101", "102");
  CacheDrawing("101Top.dxf", Line(348, 10, 1017, 10) + Line(1017, 50, 348, 50));
  CacheDrawing("102Top.dxf", Line(0, 0, 100, 0) + Line(0, 40, 100, 40));
  ShowTab(2);
  const PlaneBoxes b = BoxesOf(*w->CAD(2));
  EXPECT_DOUBLE_EQ(b.p1.minX, 348);
  EXPECT_DOUBLE_EQ(b.p1.maxX, 1017);
  EXPECT_DOUBLE_EQ(b.p2.minX, 1017);
  EXPECT_DOUBLE_EQ(b.p2.maxX, 1117);
}

// A helicopter without an EMS or utility interior shows the fixed-wing buttons, and they choose
// its views: the floor plan, the cross section, and all three views.
TEST_F(DrawingViews, AHelicopterAloneFollowsTheButtonsShown) {
  Start("202", "");
  ShowTab(5);
  EXPECT_TRUE(w->findChild<QWidget*>("fraInterior")->isVisible());
  EXPECT_FALSE(w->findChild<QWidget*>("fraInteriorHeli")->isVisible());
  ASSERT_TRUE(w->findChild<QRadioButton*>("optCabin")->isChecked());
  const long crossSection = Drawn(5);
  const PlaneBoxes cabin = BoxesOf(*w->CAD(5));
  Select("optInterior", 5);
  const long floorPlan = Drawn(5);
  const PlaneBoxes floor = BoxesOf(*w->CAD(5));
  Select("optBothInterior", 5);
  const long all = Drawn(5);
  EXPECT_GT(crossSection, 0);
  EXPECT_GT(floorPlan, 0);
  // The floor plan is not the cross section, and "View All" adds the side cross section to both.
  EXPECT_NE(floor.p1.minY, cabin.p1.minY);
  EXPECT_GT(all, floorPlan + crossSection);
}

// With the toolbar hidden the View menu has its drawing commands: each acts as its button does.
TEST_F(DrawingViews, TheViewMenuZoomsAndPansAsTheToolbarDoes) {
  Start("101", "102");
  w->findChild<QAction*>(ctl::mnuViewToolbarShow)->trigger();
  ASSERT_FALSE(Registry::RegSettings().ToolbarVisible);
  ShowTab(2);
  dxf::DrawingWidget* cad = w->CAD(2);
  auto width = [&] { return cad->ViewMaxX() - cad->ViewMinX(); };
  auto menu = [&](const char* name) {
    QAction* a = w->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name;
    if (a) {
      EXPECT_TRUE(a->isVisible() && a->isEnabled()) << name;
      a->trigger();
    }
    Settle();
  };
  const double all = width();
  menu("mnuViewZoomIn");
  EXPECT_NEAR(width(), all * 0.85, all * 1e-4);
  menu("mnuViewZoomOut");
  EXPECT_NEAR(width(), all * 0.85 * 1.15, all * 1e-4);
  menu("mnuViewZoomPrevious");
  EXPECT_NEAR(width(), all * 0.85, all * 1e-4);
  menu("mnuViewZoomAll");
  EXPECT_NEAR(width(), all, all * 1e-4);
  auto* status = w->findChild<QLabel*>(ctl::sbStatusbar_panel1);
  menu("mnuViewZoomWindow");
  EXPECT_TRUE(CadFunctions::vars().ZoomWindowMode);
  EXPECT_EQ(cad->PickMode(), 2);
  EXPECT_EQ(status->text().toStdString(), "Select First Corner for Window");
  menu("mnuViewPan");
  EXPECT_TRUE(CadFunctions::vars().PanMode);
  EXPECT_EQ(status->text().toStdString(), "Select Start Point for Pan");
}

// Side by side on the front tab the two front views stand apart, measured from the front views
// themselves (a front view is as wide as the span): Plane 1 and its dimensions (its height
// dimension stands right of it) end left of where Plane 2 and its dimensions begin.
TEST_F(DrawingViews, SideBySideFrontViewsStandApart) {
  for (const SamplePair& pair : {SamplePair{"jets", "101", "102"}, SamplePair{"", "103", "104"},
                                 SamplePair{"helis", "201", "202"}}) {
    SCOPED_TRACE(std::string(pair.aircraft1) + "/" + pair.aircraft2);
    Start(pair.aircraft1, pair.aircraft2);
    ShowTab(3);
    const dxf::Box p1 = DrawnBox(*w->CAD(3), {"PLANE1", "DIM1"});
    const dxf::Box p2 = DrawnBox(*w->CAD(3), {"PLANE2", "DIM2"});
    ASSERT_FALSE(p1.Empty());
    ASSERT_FALSE(p2.Empty());
    EXPECT_LT(p1.maxX, p2.minX);
    // Apart by a little: not half a span.
    EXPECT_LT(p2.minX - p1.maxX, 0.25 * std::max(p1.maxX - p1.minX, p2.maxX - p2.minX));
    EXPECT_EQ(General::vars().ErrorCount, 0);
    Close();
  }
}

// Side by side, Plane 2 hidden, another tab and back (the view is composed with Plane 2 hidden),
// then Plane 2 shown again: the view shows the pair side by side, as its buttons say, not laid
// over each other with both aircraft's dimensions. The helicopters' floor plans alike.
TEST_F(DrawingViews, APlaneShownAgainShowsTheViewAsItsButtonsSay) {
  struct Case {
    const char* aircraft1;
    const char* aircraft2;
    int tab, other;
    const char* view;  // the option button of the view; nullptr: as the tab starts
  };
  const Case cases[] = {{"101", "102", 2, 3, nullptr}, {"201", "202", 5, 4, "optHeliInterior"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.aircraft1) + " tab " + std::to_string(c.tab));
    Start(c.aircraft1, c.aircraft2);
    ShowTab(c.tab);
    if (c.view) Select(c.view, c.tab);
    const PlaneBoxes before = BoxesOf(*w->CAD(c.tab));
    ASSERT_TRUE(before.Apart());
    ClickPlaneBox(1);
    ASSERT_FALSE(CadFunctions::vars().ShowPlane2);
    ShowTab(c.other);
    ShowTab(c.tab);
    ClickPlaneBox(1);
    ASSERT_TRUE(CadFunctions::vars().ShowPlane2);
    ASSERT_TRUE(MainForm::vars().TabDrawn[static_cast<size_t>(c.tab)]);
    const PlaneBoxes after = BoxesOf(*w->CAD(c.tab));
    EXPECT_TRUE(after.Apart());
    EXPECT_DOUBLE_EQ(after.p1.minX, before.p1.minX);
    EXPECT_DOUBLE_EQ(after.p2.minX, before.p2.minX);
    EXPECT_EQ(Dims(c.tab), (Dimensions{"shown", "shown"}));
    EXPECT_FALSE(Frozen(c.tab, "Plane2"));
    EXPECT_EQ(General::vars().ErrorCount, 0);
    Close();
  }
}

// Previous View goes back only to the windows the user saw of the view as it is composed now:
// none right after the composition (not the control's first window, an empty 12 inches at the
// origin), the whole drawing after a zoom, and none again after the view is composed anew.
TEST_F(DrawingViews, PreviousViewGoesBackOnlyToWindowsSeenOfThisComposition) {
  Start("101", "102");
  ShowTab(2);
  dxf::DrawingWidget* cad = w->CAD(2);
  const dxf::Window all = cad->View().Displayed();
  Trigger("mnuViewZoomPrevious");
  EXPECT_EQ(cad->View().Displayed(), all);
  Trigger("mnuViewZoomIn");
  const dxf::Window zoomed = cad->View().Displayed();
  EXPECT_NE(zoomed, all);
  Trigger("mnuViewZoomPrevious");
  EXPECT_EQ(cad->View().Displayed(), all);
  Trigger("mnuViewZoomPrevious");
  EXPECT_EQ(cad->View().Displayed(), all);
  // Zoomed in, then the tab shown anew: its view is composed again.
  Trigger("mnuViewZoomIn");
  ShowTab(3);
  ShowTab(2);
  EXPECT_EQ(cad->View().Displayed(), all);
  Trigger("mnuViewZoomPrevious");
  EXPECT_EQ(cad->View().Displayed(), all);
  EXPECT_EQ(General::vars().ErrorCount, 0);
}

// File > Export as DXF of views laid side by side, and of interior views turned and scaled,
// read back by ezdxf (Debian's python3-ezdxf), which places a dimension's block as CAD programs
// do: every dimension's geometry holds its definition points, and every point the view drawings
// carried is kept, moved with its drawing. Skipped where ezdxf is not installed.
TEST_F(DrawingViews, ExportedViewsDrawTheirDimensionsWhereTheyMeasure) {
  if (std::string(TOLVANE_PYTHON3).empty()) GTEST_SKIP() << "no python3";
  struct Case {
    const char* aircraft1;
    const char* aircraft2;
    int tab;
    // The option button of the view (nullptr: as the tab starts), and the cached drawings in the
    // order they are merged.
    const char* view;
    std::vector<std::string> merged;
  };
  const Case cases[] = {
      {"101", "102", 2, nullptr, {"101Top", "102Top"}},
      {"103", "104", 4, nullptr, {"103Side", "104Side"}},
      {"201", "202", 3, nullptr, {"201Front", "202Front"}},
      {"101", "102", 5, "optBothInterior", {"101Interior", "101Cabin", "102Interior", "102Cabin"}},
      {"201",
       "202",
       5,
       "optHeliAll",
       {"201Interior", "201CabinFront", "201CabinSide", "202Interior", "202CabinFront",
        "202CabinSide"}},
  };
  struct Answer final : MainForm::SaveDialog {
    std::string file;
    std::string GetSaveFileName(const MainForm::SaveRequest&) override { return file; }
  };
  for (const Case& c : cases) {
    const std::string name =
        std::string(c.aircraft1) + "-" + c.aircraft2 + "-tab" + std::to_string(c.tab);
    SCOPED_TRACE(name);
    Start(c.aircraft1, c.aircraft2);
    ShowTab(c.tab);
    if (c.view) Select(c.view, c.tab);
    Answer save;
    save.file = (dir / (name + ".dxf")).string();
    w->SetSaveDialog(&save);
    w->mnuFileExport_Click();
    w->SetSaveDialog(nullptr);
    ASSERT_TRUE(std::filesystem::exists(save.file));
    QStringList args{TOLVANE_DXF_DIMENSIONS, QString::fromStdString(save.file)};
    for (const std::string& drawing : c.merged)
      args << QString::fromStdString((dir / "DXF" / (drawing + ".dxf")).string());
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(TOLVANE_PYTHON3, args);
    ASSERT_TRUE(check.waitForFinished(120000));
    const std::string report = check.readAll().toStdString();
    if (check.exitCode() == 77) GTEST_SKIP() << report;
    EXPECT_EQ(check.exitCode(), 0) << report;
    EXPECT_EQ(General::vars().ErrorCount, 0);
    Close();
  }
}

}  // namespace
