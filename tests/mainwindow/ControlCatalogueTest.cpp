// The control catalogue, the table of the tab pages' controls: what each page holds, each control
// inside its container and clear of the others, and the window built from it.
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Fakes.h"
#include "WidgetsFixture.h"
#include "mainwindow/ChartPicture.h"
#include "mainwindow/ControlCatalogue.h"

namespace {

using ControlCatalogue::Controls;
using ControlCatalogue::ControlDef;
using ControlCatalogue::Kind;
using mwtest::Widgets;

struct Box {
  int left, top, right, bottom;  // twips, right and bottom outside
  bool Meets(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};
Box BoxOf(const ControlDef& c) { return {c.left, c.top, c.left + c.width, c.top + c.height}; }

// A control as a person sees it: where it stands, its caption, chosen or hidden at the start.
std::string Describe(const ControlDef& c) {
  std::string text = c.parent + ": " + c.name;
  if (!c.caption.empty()) text += " \"" + c.caption + "\"";
  if (c.checked) text += " chosen";
  if (!c.shown) text += " hidden";
  return text;
}

// The controls of the pages but the chart pictures and their qualifiers (which the charts'
// picture table places, and Widgets.EachChartPictureStandsOnItsTabWithItsQualifierUnderIt pins),
// in the order the window builds them.
TEST(ControlCatalogue, ThePagesHoldTheirFramesViewsAndOptions) {
  std::vector<std::string> pages, controls;
  for (const ControlDef& c : Controls()) {
    if (c.kind == Kind::Page)
      pages.push_back(c.name + (c.shown ? " shown" : ""));
    else if (c.kind != Kind::ChartPicture && c.kind != Kind::Qualifier)
      controls.push_back(Describe(c));
  }
  EXPECT_EQ(pages, (std::vector<std::string>{
                       "framDisplay_0 shown", "framDisplay_1", "framDisplay_2", "framDisplay_3",
                       "framDisplay_4", "framDisplay_5", "framDisplay_6", "framDisplay_7",
                       "framDisplay_8", "framDisplay_9", "framDisplay_10", "framDisplay_11",
                       "framDisplay_12", "framDisplay_13"}));
  EXPECT_EQ(controls,
            (std::vector<std::string>{
                "framDisplay_0: framLabels",
                "framDisplay_0: framAircraft_0",
                "framDisplay_0: framAircraft_1",
                "framDisplay_1: framGeneral",
                "framGeneral: framScroll_0",
                "framGeneral: framScroll_1",
                "framGeneral: scrollFrame hidden",
                "framDisplay_2: CAD_2",
                "framDisplay_3: CAD_3",
                "framDisplay_4: CAD_4",
                "framDisplay_5: CAD_5",
                "framDisplay_2: optSideOverlay_2 \"Overlay\"",
                "framDisplay_2: optSideOverlay_3 \"Side-By-Side\" chosen",
                "framDisplay_3: optSideOverlay_4 \"Overlay\"",
                "framDisplay_3: optSideOverlay_5 \"Side-By-Side\" chosen",
                "framDisplay_4: optSideOverlay_6 \"Overlay\"",
                "framDisplay_4: optSideOverlay_7 \"Side-By-Side\" chosen",
                "framDisplay_5: fraInterior \"View\"",
                "fraInterior: optInterior \"Floor Plan\"",
                "fraInterior: optCabin \"Cross Section\" chosen",
                "fraInterior: optBothInterior \"View All\"",
                "framDisplay_5: fraInteriorHeli \"View\" hidden",
                "fraInteriorHeli: optHeliInterior \"Floor Plan\"",
                "fraInteriorHeli: optHeliCabin \"Cross Section\" chosen",
                "fraInteriorHeli: optHeliCabinSide \"Cross Section Side\"",
                "fraInteriorHeli: optHeliAll \"View All\"",
                "framDisplay_5: fraInteriorHeliType \"Configuration\"",
                "fraInteriorHeliType: optCorp \"Corporate\" chosen",
                "fraInteriorHeliType: optEMS \"EMS\"",
                "fraInteriorHeliType: optUtil \"Utility\"",
                "framDisplay_5: fraInteriorHeliOverlayView_0",
                "fraInteriorHeliOverlayView_0: optSideOverlay_0 \"Overlay\"",
                "fraInteriorHeliOverlayView_0: optSideOverlay_1 \"Side-By-Side\" chosen",
                "framDisplay_5: fraIntCabVol_0 \"Volumes\"",
                "framDisplay_13: optWATA \"Cat A\"",
                "framDisplay_13: optWATB \"Cat B\"",
            }));
}

// Every control once, in a container built before it (a page, a frame or a group box), and
// inside it; no two controls of one container meet, but the fixed-wing and the helicopter
// interior's view frames, which stand in one place and show one at a time. The general data's
// row panels scroll in their frame, and the scroll bar is placed by the scroll rule.
TEST(ControlCatalogue, EachControlStandsInsideItsContainerClearOfTheOthers) {
  std::map<std::string, const ControlDef*> built;
  std::map<std::string, std::vector<const ControlDef*>> held;
  for (const ControlDef& c : Controls()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(built.count(c.name), 0u) << "twice";
    if (c.kind != Kind::Page) {
      const auto container = built.find(c.parent);
      ASSERT_NE(container, built.end()) << c.parent << " not built before it";
      const Kind kind = container->second->kind;
      EXPECT_TRUE(kind == Kind::Page || kind == Kind::Frame || kind == Kind::Group);
      const Box outer = BoxOf(*container->second), inner = BoxOf(c);
      const bool placedElsewhere = c.kind == Kind::ScrollBar || c.parent == "framGeneral";
      if (!placedElsewhere) {
        EXPECT_TRUE(inner.left >= 0 && inner.top >= 0 && inner.right <= outer.right - outer.left &&
                    inner.bottom <= outer.bottom - outer.top)
            << "outside " << c.parent;
      }
      if (!placedElsewhere) held[c.parent].push_back(&c);
    }
    built[c.name] = &c;
  }
  const std::set<std::pair<std::string, std::string>> alternatives = {
      {"fraInterior", "fraInteriorHeli"}};
  for (const auto& [container, controls] : held)
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j)
        if (!alternatives.count({controls[i]->name, controls[j]->name})) {
          EXPECT_FALSE(BoxOf(*controls[i]).Meets(BoxOf(*controls[j])))
              << controls[i]->name << " / " << controls[j]->name << " in " << container;
        }
  EXPECT_EQ(ControlCatalogue::Find("optWATB"), &Controls().back());
  EXPECT_EQ(ControlCatalogue::Find("nothing"), nullptr);
}

// The window builds its pages from the catalogue: each control of its kind, in its container, in
// its place, with its caption, chosen and shown as the catalogue says.
TEST_F(Widgets, TheWindowBuildsItsPagesFromTheControlCatalogue) {
  MainForm::frmMain w(std::make_unique<mwtest::FakeAircraftData>());
  for (const ControlDef& c : Controls()) {
    SCOPED_TRACE(c.name);
    auto* widget = w.findChild<QWidget*>(QString::fromStdString(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName().toStdString(),
              c.kind == Kind::Page ? "SSTabPages" : c.parent);
    if (c.kind != Kind::ScrollBar) {
      using MainForm::frmMain;
      EXPECT_EQ(widget->geometry(), QRect(frmMain::Px(c.left), frmMain::Px(c.top),
                                          frmMain::Px(c.width), frmMain::Px(c.height)));
    }
    EXPECT_EQ(widget->isVisibleTo(widget->parentWidget()), c.shown);
    switch (c.kind) {
      case Kind::Page:
      case Kind::Frame:
        EXPECT_EQ(widget->metaObject()->className(), std::string("QFrame"));
        break;
      case Kind::Group:
        ASSERT_NE(qobject_cast<QGroupBox*>(widget), nullptr);
        EXPECT_EQ(qobject_cast<QGroupBox*>(widget)->title().toStdString(), c.caption);
        break;
      case Kind::ScrollBar:
        EXPECT_NE(qobject_cast<QScrollBar*>(widget), nullptr);
        break;
      case Kind::DrawingView:
        EXPECT_NE(dynamic_cast<dxf::DrawingWidget*>(widget), nullptr);
        break;
      case Kind::Option: {
        auto* option = qobject_cast<QRadioButton*>(widget);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->text().toStdString(), c.caption);
        EXPECT_EQ(option->isChecked(), c.checked);
        break;
      }
      case Kind::ChartPicture:
        EXPECT_NE(dynamic_cast<MainForm::ChartPicture*>(widget), nullptr);
        break;
      case Kind::Qualifier:
        EXPECT_NE(dynamic_cast<MainForm::QualifierLabel*>(widget), nullptr);
        break;
    }
  }
}

}  // namespace
