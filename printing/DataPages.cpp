// The data and chart pages: a page template alone, or a template and the page's charts.
#include "charts/Chart.h"
#include "charts/ChartBuilders.h"
#include "charts/ChartHover.h"
#include "foundation/General.h"
#include "foundation/Globals.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/StateReset.h"
#include "platform/runtime/Trap.h"
#include "printing/BusyStatus.h"
#include "printing/PagePrinting.h"
#include "printing/Printing.h"

namespace Printing {

namespace {

constexpr std::string_view kPageModule = "CadFunctions";

// The charts drawn on paper read their data afresh and go through the chart engine's one
// working set and cache, which the screen's chart pictures and their hover values rely on: the
// engine's state is put back as it was once the page's charts are drawn.
class ChartEngineKept {
 public:
  ChartEngineKept() : chart_(Chart::vars()), hover_(ChartHover::vars()) {}
  ~ChartEngineKept() {
    Chart::vars() = std::move(chart_);
    ChartHover::vars() = hover_;
  }
  ChartEngineKept(const ChartEngineKept&) = delete;
  ChartEngineKept& operator=(const ChartEngineKept&) = delete;

 private:
  Chart::Vars chart_;
  ChartHover::Vars hover_;
};

void DrawWithBuilder(const ChartPlace& chart, gdi::Canvas& printer) {
  vb::Variant build(true);
  ChartBuilders::BuildChart(chart.chart, printer, build, chart.left, chart.top, chart.width,
                            chart.height);
}

ChartDrawer chartDrawer = &DrawWithBuilder;

// A page over a template, with the charts the chart places put on that template.
DataPage Page(PageRoutine routine, std::string_view status, std::string_view templateFile,
              std::string_view heliTemplate = {}) {
  DataPage page{routine, status, templateFile, heliTemplate, {}};
  for (const ChartPlace& chart : kChartPlaces)
    if (chart.templateFile == templateFile) page.charts.push_back(chart);
  return page;
}

}  // namespace

const std::array<DataPage, 9>& DataPages() {
  using R = PageRoutine;
  static const std::array<DataPage, 9> pages{{
      Page(R::Aircraft, "Printing Aircraft page", "Aircraft.dxf"),
      Page(R::General, "Printing General page", "General.dxf", "GeneralHeli.dxf"),
      Page(R::PayloadRange, "Printing Payload Range page", "Payload.dxf"),
      Page(R::BalancedFieldLength, "Printing Balanced Field Length page",
           "BalancedFieldLength.dxf"),
      Page(R::BlockFuelTime, "Printing Block Fuel/Time page", "BlockFuelTime.dxf"),
      Page(R::WAT, "Printing WAT page", "WAT.dxf"),
      Page(R::ServiceCeiling, "Printing Service Ceiling page", "ServiceCeiling.dxf"),
      Page(R::TakeoffLanding, "Printing Takeoff/Landing page", "TakeoffLanding.dxf"),
      Page(R::FlightEnvelope, "Printing Flight Envelope page", "Flight.dxf"),
  }};
  return pages;
}

const DataPage& DataPageOf(PageRoutine routine) {
  for (const DataPage& page : DataPages())
    if (page.routine == routine) return page;
  vb::Raise(vb::err::InvalidCall, "No data page for " + std::string(RoutineName(routine)));
}

std::string_view TemplateFor(const DataPage& page, int aircraftClass) {
  if (aircraftClass == Globals::Class::Helicopter && !page.heliTemplate.empty())
    return page.heliTemplate;
  return page.templateFile;
}

void InstallChartDrawer(ChartDrawer drawer) { chartDrawer = drawer ? drawer : &DrawWithBuilder; }

namespace {
// The chart builders draw the charts of the pages, as at start.
void ResetChartDrawer() { InstallChartDrawer(nullptr); }
const vb::StateReset stateReset(vb::ResetOrder::Printing, &ResetChartDrawer);
}  // namespace

void PrintDataPage(const DataPage& page) {
  vb::Proc g(kPageModule, RoutineName(page.routine));
  BusyStatus busy(page.status);
  g.step([] { General::Delay(0.1f); });
  const std::string file(TemplateFor(page, Globals::vars().AircraftClass));
  CadFunctions::PrintDXF(file);
  if (jobState().PlotPreview() || page.charts.empty()) return;
  ChartEngineKept kept;
  for (const ChartPlace& chart : page.charts)
    g.step([&] { chartDrawer(chart, Printer().canvas()); });
}


}  // namespace Printing

namespace CadFunctions {

using Printing::DataPageOf;
using R = Printing::PageRoutine;

void PrintAircraft() { Printing::PrintDataPage(DataPageOf(R::Aircraft)); }
void PrintGeneral() { Printing::PrintDataPage(DataPageOf(R::General)); }
void PrintPayloadRange() { Printing::PrintDataPage(DataPageOf(R::PayloadRange)); }
void PrintBalancedFieldLength() { Printing::PrintDataPage(DataPageOf(R::BalancedFieldLength)); }
void PrintBlockFuelTime() { Printing::PrintDataPage(DataPageOf(R::BlockFuelTime)); }
void PrintWAT() { Printing::PrintDataPage(DataPageOf(R::WAT)); }
void PrintServiceCeiling() { Printing::PrintDataPage(DataPageOf(R::ServiceCeiling)); }
void PrintTakeoffLanding() { Printing::PrintDataPage(DataPageOf(R::TakeoffLanding)); }
void PrintFlightEnvelope() { Printing::PrintDataPage(DataPageOf(R::FlightEnvelope)); }

}  // namespace CadFunctions
