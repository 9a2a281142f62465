#include "mainwindow/ControlCatalogue.h"

#include "charts/ChartHover.h"
#include "foundation/Globals.h"
#include "mainwindow/ControlNames.h"
#include "mainwindow/LabelCatalogue.h"
#include "mainwindow/ProportionalLayout.h"

namespace ControlCatalogue {

namespace {

namespace ctl = MainForm::ctl;
namespace Tab = Globals::Tab;

using K = Kind;
using C = Click;

std::string Page(int tab) { return ctl::Indexed(ctl::framDisplay_, tab); }

std::vector<ControlDef> Build() {
  constexpr int H = LabelCatalogue::kPageHeight;
  std::vector<ControlDef> c;
  for (int tab = 0; tab < Tab::Count; ++tab)
    c.push_back({K::Page, Page(tab), "", 0, 0, LabelCatalogue::kPageWidth, H, "", tab == 0});

  // Tab 0: the aircraft's identity data. The two columns end 120 twips short of the page's right
  // edge, as the views and charts do; they take the page's height but for 60 twips above and
  // below.
  const std::string aircraft = Page(Tab::Aircraft);
  c.push_back({K::Frame, ctl::framLabels, aircraft, 60, 60, 2400, 7230});
  c.push_back({K::Group, ctl::Indexed(ctl::framAircraft_, 0), aircraft, 2520, 60, 3600, 7230});
  c.push_back({K::Group, ctl::Indexed(ctl::framAircraft_, 1), aircraft, 6180, 60, 3600, 7230});

  // Tab 1: the general data, in two panels that scroll together, each at the top the scroll rule
  // gives it at the start. The scroll bar's place and range are the scroll rule's.
  c.push_back({K::Frame, ctl::framGeneral, Page(Tab::General), 150, 420, 9300, H - 540});
  for (int p = 0; p < 2; ++p)
    c.push_back({K::Frame, ctl::Indexed(ctl::framScroll_, p), ctl::framGeneral, 0,
                 MainForm::PanelTop(0), LabelCatalogue::kPanelWidth,
                 LabelCatalogue::PanelHeight(p)});
  c.push_back({K::ScrollBar, ctl::scrollFrame, ctl::framGeneral, 0, 0, 0, 0, "", false});

  // Tabs 2 to 5: the drawing views and their options.
  for (int tab = Tab::FirstDrawing; tab <= Tab::LastDrawing; ++tab)
    c.push_back({K::DrawingView, ctl::Indexed(ctl::CAD_, tab), Page(tab), 120, 120, 9660,
                 tab == Tab::Interior ? H - 2400 : H - 900});
  for (int tab = Tab::Top; tab <= Tab::Side; ++tab) {
    const int even = (tab - 1) * 2;
    c.push_back({K::Option, ctl::Indexed(ctl::optSideOverlay_, even), Page(tab), 6600, H - 720,
                 1200, 255, "Overlay", true, false, C::SideOverlay, even});
    c.push_back({K::Option, ctl::Indexed(ctl::optSideOverlay_, even + 1), Page(tab), 7860,
                 H - 720, 1800, 255, "Side-By-Side", true, true, C::SideOverlay, even + 1});
  }
  const std::string interior = Page(Tab::Interior);
  c.push_back({K::Group, ctl::fraInterior, interior, 120, H - 2220, 4500, 780, "View"});
  c.push_back({K::Option, ctl::optInterior, ctl::fraInterior, 150, 330, 1350, 300, "Floor Plan",
               true, false, C::InteriorView, 0, "optInterior_Click"});
  c.push_back({K::Option, ctl::optCabin, ctl::fraInterior, 1500, 330, 1650, 300, "Cross Section",
               true, true, C::InteriorView, 0, "optCabin_Click"});
  c.push_back({K::Option, ctl::optBothInterior, ctl::fraInterior, 3225, 330, 1200, 300,
               "View All", true, false, C::InteriorView, 0, "optBothInterior_Click"});
  // The helicopter's four views take a wider frame, in the fixed-wing one's place, up to the
  // overlay options; its configurations stand beside the volumes, under it.
  c.push_back(
      {K::Group, ctl::fraInteriorHeli, interior, 120, H - 2220, 6600, 780, "View", false});
  c.push_back({K::Option, ctl::optHeliInterior, ctl::fraInteriorHeli, 150, 330, 1350, 300,
               "Floor Plan", true, false, C::HeliView, 0, "optHeliInterior_Click"});
  c.push_back({K::Option, ctl::optHeliCabin, ctl::fraInteriorHeli, 1560, 330, 1650, 300,
               "Cross Section", true, true, C::HeliView, 0, "optHeliCabin_Click"});
  c.push_back({K::Option, ctl::optHeliCabinSide, ctl::fraInteriorHeli, 3270, 330, 2040, 300,
               "Cross Section Side", true, false, C::HeliView, 0, "optHeliCabinSide_Click"});
  c.push_back({K::Option, ctl::optHeliAll, ctl::fraInteriorHeli, 5370, 330, 1140, 300, "View All",
               true, false, C::HeliAll});
  c.push_back(
      {K::Group, ctl::fraInteriorHeliType, interior, 4680, H - 1350, 3300, 780, "Configuration"});
  c.push_back({K::Option, ctl::optCorp, ctl::fraInteriorHeliType, 120, 330, 1200, 300,
               "Corporate", true, true, C::Configuration, 1});
  c.push_back({K::Option, ctl::optEMS, ctl::fraInteriorHeliType, 1380, 330, 780, 300, "EMS", true,
               false, C::Configuration, 2});
  c.push_back({K::Option, ctl::optUtil, ctl::fraInteriorHeliType, 2220, 330, 960, 300, "Utility",
               true, false, C::Configuration, 3});
  c.push_back({K::Group, ctl::fraInteriorHeliOverlayView_0, interior, 7560, H - 2220, 2220, 780});
  // One above the other: side by side the two captions do not fit the frame's width.
  c.push_back({K::Option, ctl::Indexed(ctl::optSideOverlay_, 0), ctl::fraInteriorHeliOverlayView_0,
               120, 150, 2000, 285, "Overlay", true, false, C::SideOverlay, 0});
  c.push_back({K::Option, ctl::Indexed(ctl::optSideOverlay_, 1), ctl::fraInteriorHeliOverlayView_0,
               120, 450, 2000, 285, "Side-By-Side", true, true, C::SideOverlay, 1});
  c.push_back({K::Group, ctl::fraIntCabVol_0, interior, 120, H - 1350, 4440, 840, "Volumes"});

  // Tabs 6 to 13: the chart pictures with their qualifiers, on the tabs the charts' picture table
  // gives them: the pictures of a tab share its width left to right in table order. The
  // qualifier takes the room down to the planes' names (on the WAT page, on the right, down to
  // the category options) for a text that needs more than one line.
  const auto& pictures = ChartHover::Pictures();
  for (const ChartHover::PictureInfo& p : pictures) {
    if (p.tab < Tab::BlockFuel || p.tab >= Tab::Count) continue;
    int k = 0, count = 0;
    for (const ChartHover::PictureInfo& other : pictures) {
      if (other.tab != p.tab) continue;
      if (&other < &p) ++k;
      ++count;
    }
    const int width = (9660 + 120) / count - 120;
    const int left = 120 + k * (width + 120);
    const bool besideOptions = p.tab == Tab::WAT && k == 1;
    c.push_back({K::ChartPicture, std::string(p.name), Page(p.tab), left, 120, width, H - 1200});
    c.push_back({K::Qualifier, std::string(p.qualifier), Page(p.tab), left, H - 1020, width,
                 besideOptions ? 300 : 600});
  }
  const std::string wat = Page(Tab::WAT);
  c.push_back({K::Option, ctl::optWATA, wat, 8280, H - 690, 1200, 255, "Cat A", true, false,
               C::WatChart, 1});
  c.push_back({K::Option, ctl::optWATB, wat, 8280, H - 420, 1200, 255, "Cat B", true, false,
               C::WatChart, 2});
  return c;
}

}  // namespace

const std::vector<ControlDef>& Controls() {
  static const std::vector<ControlDef> controls = Build();
  return controls;
}

const ControlDef* Find(std::string_view name) {
  for (const ControlDef& c : Controls())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace ControlCatalogue
