// The hover over a chart picture: the search for the cached point under the mouse, the pop-up
// box with its value, the "Assumptions" caption and the assumption box.
#include "charts/ChartHover.h"

#include <algorithm>
#include <cmath>

#include "charts/ChartBuilders.h"
#include "charts/Graph.h"
#include "foundation/DBase.h"
#include "foundation/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/StateReset.h"
#include "platform/runtime/Trap.h"

namespace ChartHover {

namespace {

using Chart::ChartPicture;

constexpr std::array<PictureInfo, 14> kPictures{{
    {"chrtBlockFuel", ChartPicture::BlockFuel, 6, "lblBlockFuel", "Block Fuel Fixed Wing",
     "Block Fuel Heli", ""},
    {"chrtBlockTime", ChartPicture::BlockTime, 6, "lblBlockTime", "Block Time Fixed Wing",
     "Block Time Heli", ""},
    {"chrtBalancedFieldLength", ChartPicture::BalancedFieldLength, 7, "lblTakeoff",
     "Balanced Field Length", "", ""},
    {"chrtTakeoffElevation", ChartPicture::TakeoffElevation, 8, "lblTakeoffElevation",
     "Max Take Off Fixed Wing", "", ""},
    {"chrtLanding", ChartPicture::Landing, 8, "lblLanding", "Landing Fixed Wing", "", ""},
    {"chrtCruiseSpeed", ChartPicture::CruiseSpeed, 9, "lblCruiseSpeed",
     "Max Cruise Speed Fixed Wing", "", ""},
    {"chrtOperatingSpeed", ChartPicture::OperatingSpeed, 9, "lblOperatingSpeed",
     "Max Op Speed Fixed Wing", "", ""},
    {"chrtPayload", ChartPicture::Payload, 10, "lblPayload", "Payload Range FW",
     "Payload Range Heli", ""},
    {"chrtCeilingCorp", ChartPicture::CeilingCorp, 11, "lblCeilingCorp", "",
     "Service Ceiling Corp Heli", ""},
    {"chrtCeilingUtil", ChartPicture::CeilingUtil, 11, "lblCeilingUtil", "",
     "Service Ceiling Util Heli", ""},
    {"chrtCeilingHV", ChartPicture::CeilingHV, 12, "lblCeilingHV", "", "Height Velocity Heli", ""},
    {"chrtCeilingVNE", ChartPicture::CeilingVNE, 12, "lblCeilingVNE", "", "Vne Heli", ""},
    {"chrtWATCorp", ChartPicture::WATCorp, 13, "lblWATCorp", "", "WAT B Corp Heli",
     "WAT A Corp Heli"},
    {"chrtWATUtil", ChartPicture::WATUtil, 13, "lblWATUtil", "", "WAT B Util Heli",
     "WAT A Util Heli"},
}};

constexpr gdi::Rgb kPopupFill = gdi::RGB(255, 255, 192);
constexpr const char* kCaption = "Assumptions";
constexpr const char* kAssumptionSql =
    "SELECT * FROM ProductExplainTerms WHERE ET_ReportGroup = ?1";

bool ValidChart(int chart) { return chart >= 0 && chart <= Chart::kMaxCharts; }

// The pop-up texts are formatted with "," grouping and "." whatever the user's locale: with a
// locale whose grouping character is "." a value such as 1.234 would read as a fraction.
class FixedNumberForms {
 public:
  FixedNumberForms() : saved_(vb::CurrentNumberForms()) { vb::CurrentNumberForms() = {}; }
  ~FixedNumberForms() { vb::CurrentNumberForms() = saved_; }
  FixedNumberForms(const FixedNumberForms&) = delete;
  FixedNumberForms& operator=(const FixedNumberForms&) = delete;

 private:
  vb::NumberForms saved_;
};

// A cached single as the text Format reads: its shortest form at single precision, so that
// 2.675 rounds half away from zero as the value written, not as its binary neighbour.
std::string SingleText(float value) { return vb::CStr(value, 7); }

std::string WholeNumber(float value) {
  std::string text = vb::Format(SingleText(value), "#,###,###,###");
  return text.empty() ? "0" : text;
}

void SelectLegendFont() {
  const Chart::ChartFont& f = Chart::vars().LegendFont;
  Graph::SetFont(f.FontName, false, false, false, false, f.Size, 0);
}

// The assumption text with "|" as a line break, split into its lines; at least one line.
std::vector<std::string> BoxLines(std::string_view text) {
  std::string broken;
  broken.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '|')
      broken += "\r\n";
    else
      broken += c;
  }
  std::vector<std::string> lines;
  for (std::string_view line : gdi::TextLines(broken)) lines.emplace_back(line);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

const std::array<PictureInfo, 14>& Pictures() { return kPictures; }

const PictureInfo* Find(Chart::ChartPicture picture) {
  for (const PictureInfo& info : kPictures)
    if (info.picture == picture) return &info;
  return nullptr;
}

Chart::ChartPicture PictureFromName(std::string_view name) {
  for (const PictureInfo& info : kPictures)
    if (info.name == name) return info.picture;
  return ChartPicture::Other;
}

std::string ReportGroup(Chart::ChartPicture picture, int aircraftClass, int watChart) {
  const PictureInfo* info = Find(picture);
  if (!info) return {};
  if (aircraftClass != Globals::Class::Helicopter) return std::string(info->fixedWing);
  if (watChart == 1 && !info->heliWatA.empty()) return std::string(info->heliWatA);
  return std::string(info->heli);
}

bool IsBarChart(int chart) { return chart >= 9 && chart <= 11; }

namespace {

bool Meets(const Box& a, const gdi::Box& n) {
  return a.left < n.x + n.width && n.x < a.right && a.top < n.y + n.height && n.y < a.bottom;
}

bool Within(const Box& a, const Box& area) {
  return a.left >= area.left && a.right <= area.right && a.top >= area.top &&
         a.bottom <= area.bottom;
}

}  // namespace

Box ClearOfNotes(Box box, const std::vector<gdi::Box>& notes, double gap, const Box& area) {
  auto met = [&](const Box& b) -> const gdi::Box* {
    for (const gdi::Box& n : notes)
      if (Meets(b, n)) return &n;
    return nullptr;
  };
  const gdi::Box* first = met(box);
  if (!first) return box;
  const double w = box.right - box.left, h = box.bottom - box.top;
  // Above the notes in its way, each in turn: at most one step per note.
  Box above = box;
  for (size_t i = 0; i <= notes.size(); ++i) {
    const gdi::Box* n = met(above);
    if (!n) break;
    above.bottom = n->y - gap;
    above.top = above.bottom - h;
  }
  // Beside the first note it met, level with it: on its right, else on its left.
  const double top = first->y + first->height / 2 - h / 2;
  const Box right{first->x + first->width + gap, top, first->x + first->width + gap + w, top + h};
  const Box left{first->x - gap - w, top, first->x - gap, top + h};
  for (const Box& b : {above, right, left})
    if (!met(b) && Within(b, area)) return b;
  // No room in the picture: above the notes all the same, partly out of sight.
  return met(above) ? box : above;
}

using State = vb::ModuleState<Vars, vb::ResetOrder::Charts>;

Vars& vars() { return State::Get(); }

Position PopupPosition(int chart, int s, int p) {
  if (!ValidChart(chart)) return {};
  const Chart::Vars& cv = Chart::vars();
  const Chart::HoverGeometry& g = cv.ChartHoverGeometry[chart];
  const Chart::ChartPoint point = cv.ChartSeriesCache.Point(chart, s, p);
  double x = point.X;
  if (IsBarChart(chart)) {
    // A bar point stores x 0 and stands at the centre of its series' bar; a label point's x
    // is the percent across the chart and picks one of the four bar slots.
    const double v = point.X;
    if (v == 0)
      x = s - 0.5;
    else if (v < 25)
      x = 0.5;
    else if (v < 50)
      x = 1.5;
    else if (v < 75)
      x = 2.5;
    else
      x = 3.5;
  }
  const double px = g.ChartLeft + g.PlotX0 + g.XFactor * (x - g.XMin);
  const double py = g.ChartTop + g.PlotY1 - g.YFactor * (static_cast<double>(point.Y) - g.YMin);
  return {static_cast<float>(px), static_cast<float>(py)};
}

Hit NearestPoint(int chart, double mx, double my) {
  Hit best;
  if (!ValidChart(chart)) return best;
  const Chart::SeriesCache& cache = Chart::vars().ChartSeriesCache;
  const double threshold = IsBarChart(chart) ? 3 : 1;
  double bestDistance = 1e7;
  const long seriesCount = std::min<long>(cache.SeriesCount(chart), Chart::kMaxSeries);
  for (int s = 1; s <= seriesCount; ++s) {
    const long points = std::min<long>(cache.PointCount(chart, s), Chart::kMaxPoints);
    for (int p = 1; p <= points; ++p) {
      const Position at = PopupPosition(chart, s, p);
      const double distance = std::hypot(mx - at.x, my - at.y);
      if (distance < threshold && distance < bestDistance) {
        best = {s, p};
        bestDistance = distance;
      }
    }
  }
  return best;
}

CaptionExtent MeasureCaption(gdi::Canvas& picture) {
  Graph::InitGraphics(picture, true, false);
  const Chart::ChartFont& f = Chart::vars().TitleFont;
  Graph::SetFont(f.FontName, true, false, false, false, f.Size, 0);
  CaptionExtent e{Graph::TextWd(kCaption), Graph::TextHt(kCaption)};
  Graph::RemoveFont();
  return e;
}

bool CaptionHit(double X, double Y, double scaleWidth, CaptionExtent caption) {
  return X >= scaleWidth - caption.w * scaleWidth / 100 && X <= scaleWidth - 1 && Y >= 1 &&
         Y < caption.h * scaleWidth / 100;
}

void ReleaseGraphTarget(const gdi::Canvas* canvas) {
  if (canvas && Graph::vars().GraphTarget == canvas) Graph::vars().GraphTarget = nullptr;
}

std::string AssumptionText(const std::string& group) {
  vb::Proc g("General", "ChartAssumptionFromControl");
  if (group.empty()) return {};
  adodb::Connection connection;
  adodb::Recordset rs;
  if (!g.step([&] { connection.open(DBase::ConnectionString(DBase::vars().DBPath)); })) return {};
  std::string text;
  if (g.step([&] { rs.open(kAssumptionSql, connection, {vb::Variant(group)}); })) {
    g.step([&] {
      if (rs.eof()) return;  // a group without a text: an empty box
      const vb::Variant& value = rs.fields("ET_PlainTextToolTip").value();
      if (!value.isNull() && !value.isEmpty()) text = value.toString();
    });
    g.step([&] { rs.close(); });
  }
  g.step([&] { connection.close(); });
  return text;
}

gdi::Extent AssumptionBoxSize(gdi::Canvas& probe, std::string_view text) {
  Graph::InitGraphics(probe, false, false);
  SelectLegendFont();
  const double lineHeight = probe.textExtent(kCaption).height;
  double widest = 0;
  const std::vector<std::string> lines = BoxLines(text);
  for (const std::string& line : lines) widest = std::max(widest, probe.textExtent(line).width);
  Graph::RemoveFont();
  // An empty text still opens a box: one empty line, as wide as it is high.
  if (widest == 0) widest = lineHeight;
  // Whole pixels, up, but not for the rounding noise of a product that is whole.
  const auto up = [](double v) { return std::ceil(v - 1e-9); };
  return {up(1.05 * widest), up(1.05 * lineHeight * static_cast<double>(lines.size()))};
}

void DrawAssumptionBox(gdi::Canvas& box, std::string_view text) {
  Graph::InitGraphics(box, true, true);
  SelectLegendFont();
  Graph::SetTextColor(0);
  const double lh = Graph::TextHt(kCaption);
  const std::vector<std::string> lines = BoxLines(text);
  for (size_t i = 0; i < lines.size(); ++i)
    Graph::TextOut(0.02, 0.02 + static_cast<double>(i) * lh, lines[i]);
  Graph::RemoveFont();
}

}  // namespace ChartHover

namespace General {

using ChartHover::kAssumptionBox;

void ChartMouseMove(ChartHover::HoverHost& picture, double X, double Y) {
  if (picture.Picture() == Chart::ChartPicture::Other) return;
  const int chart = Chart::ChartNumberFromPicture(picture.Picture());
  const double scaleWidth = picture.ScaleWidth();
  if (!(scaleWidth > 0) || chart < 0 || chart > Chart::kMaxCharts) return;
  ChartHover::Hit best =
      ChartHover::NearestPoint(chart, X / scaleWidth * 100, Y / scaleWidth * 100);
  // The caption counts only where no point is near: a point under it wins.
  if (best.point == 0 && ChartHover::CaptionHit(X, Y, scaleWidth, picture.Caption()))
    best = {0, kAssumptionBox};
  ChartHover::Vars& v = ChartHover::vars();
  if (best.point == 0) {
    if (v.PopupPoint[chart] != 0) RebuildChart(picture);
    return;
  }
  if (v.PopupSeries[chart] == best.series && v.PopupPoint[chart] == best.point) return;
  if (v.PopupPoint[chart] != 0) RebuildChart(picture);
  ShowChartPopupAt(picture, best.series, best.point);
}

void ChartMouseLeave(ChartHover::HoverHost& picture) {
  if (picture.Picture() == Chart::ChartPicture::Other) return;
  const int chart = Chart::ChartNumberFromPicture(picture.Picture());
  if (ChartHover::vars().PopupPoint[chart] != 0) RebuildChart(picture);
}

void ShowChartPopupAt(ChartHover::HoverHost& picture, int s, int p) {
  const int chart = Chart::ChartNumberFromPicture(picture.Picture());
  picture.ShowPopup(s, p);
  ChartHover::Vars& v = ChartHover::vars();
  v.PopupSeries[chart] = static_cast<int16_t>(s);
  v.PopupPoint[chart] = static_cast<int16_t>(p);
}

void RebuildChart(ChartHover::HoverHost& picture) {
  const int chart = Chart::ChartNumberFromPicture(picture.Picture());
  picture.ErasePopup();
  ChartHover::vars().PopupPoint[chart] = 0;
}

void DrawChartPopup(gdi::Canvas& picture, int chart, int s, int p) {
  Graph::InitGraphics(picture, true, false);
  const ChartHover::Position at = ChartHover::PopupPosition(chart, s, p);
  const std::string text = FormatPopupValue(chart, s, p);
  ChartHover::SelectLegendFont();
  double th = Graph::TextHt(text), tw = Graph::TextWd(text);
  if (th == 0) th = 3;
  if (tw == 0) tw = static_cast<double>(text.size()) * th / 3;
  const double bw = 1.05 * tw, bh = 1.05 * th;
  ChartHover::Box box{at.x - bw / 2, at.y - 1.55 * bh, at.x + bw / 2, at.y - 0.55 * bh};
  // On the bar charts the point is the bar's value, written over the bar: the pop-up keeps
  // clear of it and of the other notes.
  if (ChartHover::IsBarChart(chart) && ChartHover::ValidChart(chart) && picture.width() > 0) {
    const double pictureHeight = picture.height() / picture.width() * 100;
    box = ChartHover::ClearOfNotes(box, Chart::vars().ChartNoteBoxes[chart], 0.55 * bh,
                                   {0, 0, 100, pictureHeight});
  }
  const double px = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  Chart::FilledBox(box.left, box.top, box.right, box.bottom, ChartHover::kPopupFill, 0);
  Graph::Rectangle(box.left, box.top, box.right, box.bottom);
  const Chart::CacheSeries* series = Chart::vars().ChartSeriesCache.Series(chart, s);
  Graph::SetTextColor(series ? series->Color : 0);
  Graph::TextOut(px - tw / 2, cy - th / 2, text);
  Graph::RemoveFont();
}

std::string FormatPopupValue(int chart, int s, int p) {
  const Chart::ChartPoint point = Chart::vars().ChartSeriesCache.Point(chart, s, p);
  ChartHover::FixedNumberForms forms;
  const std::string yText = chart == 2 || chart == 13
                                ? vb::Format(ChartHover::SingleText(point.Y), "###0.00")
                                : ChartHover::WholeNumber(point.Y);
  if (ChartHover::IsBarChart(chart)) return yText;
  return ChartHover::WholeNumber(point.X) + "/" + yText;
}

std::string ChartAssumptionFromControl(Chart::ChartPicture picture) {
  return ChartHover::AssumptionText(
      ChartHover::ReportGroup(picture, Globals::vars().AircraftClass, Globals::vars().WATChart));
}

}  // namespace General
