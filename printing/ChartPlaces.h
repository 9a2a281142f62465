#pragma once
// Where each chart of the chart pages stands on its page: the one table of them. The page
// templates are generated from it (tools/make_page_templates puts each chart's qualifier note
// under its box), the chart pages draw each chart in its box (DataPages), and the tests check the
// templates against it: no text or line of a template stands in a chart's box. A header alone,
// without dependencies, so that the template generator reads it too.
#include <array>
#include <string_view>

namespace Printing {

// One chart of a chart page: the template it is printed over, the chart drawn there (its chart
// number, 1 to 16, whose builder draws it), the key of its qualifier note in the template
// ("Qualifier:<key>"), and its box: left, top and width in percent of the page's width, height in
// percent of the page's height, from the top-left corner. The charts of a template are in the
// order the page draws them; two charts with the same top share a row.
struct ChartPlace {
  std::string_view templateFile;
  int chart;
  std::string_view qualifier;
  int left, top, width, height;
};

inline constexpr std::array<ChartPlace, 16> kChartPlaces{{
    {"Payload.dxf", 13, "Payload", 10, 25, 75, 60},
    {"BalancedFieldLength.dxf", 3, "Takeoff", 10, 25, 75, 60},
    {"BlockFuelTime.dxf", 1, "BlockFuel", 10, 13, 75, 38},
    {"BlockFuelTime.dxf", 2, "BlockTime", 10, 72, 75, 38},
    {"WAT.dxf", 15, "WATCorp", 10, 11, 75, 28},
    {"WAT.dxf", 16, "WATUtil", 10, 53, 75, 23},
    {"WAT.dxf", 11, "LandingSL", 10, 93, 35, 21},
    {"WAT.dxf", 10, "Landing5000Ft", 50, 93, 35, 21},
    {"ServiceCeiling.dxf", 4, "CeilingCorp", 5, 12, 39, 38},
    {"ServiceCeiling.dxf", 6, "CeilingUtil", 46, 12, 39, 38},
    {"ServiceCeiling.dxf", 5, "CeilingHV", 5, 71, 39, 38},
    {"ServiceCeiling.dxf", 7, "CeilingVNE", 46, 71, 39, 38},
    {"TakeoffLanding.dxf", 14, "TakeoffElevation", 10, 13, 75, 38},
    {"TakeoffLanding.dxf", 9, "Landing", 10, 72, 75, 38},
    {"Flight.dxf", 8, "CruiseSpeed", 10, 13, 75, 38},
    {"Flight.dxf", 12, "OperatingSpeed", 10, 72, 75, 38},
}};

// A chart's box on a page `width` x `height` (in any unit), from the page's top-left corner, y
// down: the top too is a percentage of the width, as the chart engine places a chart.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};
constexpr Box ChartBox(const ChartPlace& chart, double width, double height) {
  const double top = chart.top * width / 100;
  return {chart.left * width / 100, top, (chart.left + chart.width) * width / 100,
          top + chart.height * height / 100};
}

}  // namespace Printing
