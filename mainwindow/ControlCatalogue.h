#pragma once
// The controls of the main window's tab pages, as one data table: the fourteen pages, their
// frames and group boxes, the drawing views, the option buttons with what choosing each one does,
// and the chart pictures with their qualifier labels (placed by the charts' picture table), each
// with its container and its place. The window builds its pages from this table, in its order: a
// container comes before what it holds, and what is built later stands in front. The labels that
// show the aircraft's data are LabelCatalogue's; the toolbar strip, the tab strip, the status bar
// and the hidden helpers are the window's own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ControlCatalogue {

enum class Kind : uint8_t {
  Page,          // a tab page (framDisplay_n) on the page area, shown while its tab is
  Frame,         // a frame without a border
  Group,         // a group box with a bold title
  ScrollBar,     // the general data's vertical scroll bar, placed by the scroll rule
  DrawingView,   // the view of a drawing control
  Option,        // an option button
  ChartPicture,  // a chart picture
  Qualifier,     // the label under a chart picture that shows its qualifier
};

// What choosing an option button does.
enum class Click : uint8_t {
  None,
  SideOverlay,    // the layout of a drawing view, optSideOverlay_Click(argument)
  InteriorView,   // a fixed-wing interior view: the interior drawn again
  HeliView,       // a helicopter interior view: the interior drawn again, its layout offered
  HeliAll,        // every helicopter interior view at once
  Configuration,  // the helicopter interior's configuration, Configuration_Click(argument)
  WatChart,       // the WAT chart, WATChart_Click(argument)
};

struct ControlDef {
  Kind kind;
  std::string name;              // the object name
  std::string parent;            // the object name of its container; "" for a page
  int left, top, width, height;  // twips within the container
  std::string caption = {};      // a group box's title, an option button's caption
  bool shown = true;             // false: hidden at start
  bool checked = false;          // an option button chosen at start
  Click click = Click::None;
  int argument = 0;              // the index, configuration or chart the click passes
  std::string handler = {};      // the procedure a click runs as, where it is not the handler's
};

// Every control, in the order the window builds them.
const std::vector<ControlDef>& Controls();
// The control of an object name; nullptr when there is none.
const ControlDef* Find(std::string_view name);

}  // namespace ControlCatalogue
