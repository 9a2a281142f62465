// Chart notes and qualifiers: the one-line qualifier of each chart ("Graph Qualifier"), the
// notes placed at chart coordinates ("Graph Notes") in the label store, drawn over the chart and
// pushed apart where they would overlap, and the hover points of the bar charts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "charts/BuildersInternal.h"
#include "charts/ChartInternal.h"
#include "charts/Graph.h"
#include "foundation/DBase.h"
#include "foundation/General.h"
#include "foundation/Globals.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/Strings.h"

namespace General {

using namespace builders;

namespace {

constexpr const char* kQualifierSql = "SELECT * FROM \"Graph Qualifier\" WHERE GRAPH = ?1";
constexpr const char* kNotesSql = "SELECT * FROM \"Graph Notes\" WHERE GRAPH = ?1";

// New module connection and recordset on a statement, the graph name bound. False when either
// could not be opened (reported); nothing is left open then.
bool OpenModuleQuery(vb::Proc& g, const char* sql, const std::string& graph) {
  DBase::Vars& d = DBase::vars();
  d.DBConnection = adodb::Connection();
  d.DBRecordset = adodb::Recordset();
  if (!g.step([&] { d.DBConnection.open(DBase::ConnectionString(d.DBPath)); })) return false;
  if (!g.step([&] { d.DBRecordset.open(sql, d.DBConnection, {vb::Variant(graph)}); })) {
    d.DBConnection.close();
    return false;
  }
  return true;
}

std::string TextOf(const vb::Variant& value) {
  return value.isNull() || value.isEmpty() ? std::string() : value.toString();
}

// Points: larger than any chart a screen or a page holds.
constexpr double kLargestNoteSize = 1000;

std::string QualifierText(std::string_view text) { return OneLine(text, kQualifierChars); }

}  // namespace

void UpdateQualifier(const std::string& graph, const std::string& label) {
  vb::Proc g(kModule, "UpdateQualifier");
  std::string name = graph;
  if (vb::EqualsNoCase(graph, "LandingSL") || vb::EqualsNoCase(graph, "Landing5000Ft"))
    name = "LandingHeli";
  else if (Helicopters())
    name = graph + "Heli";
  if (!OpenModuleQuery(g, kQualifierSql, name)) return;  // the label keeps its caption
  std::string caption;
  const bool read = g.step([&] {
    const adodb::Recordset& rs = DBase::vars().DBRecordset;
    if (!rs.eof()) caption = QualifierText(TextOf(rs.fields("Notes").value()));
  });
  DBase::CloseDatabase();
  if (read) ChartBuilders::SetQualifierCaption(label, caption);
}

void LookupChartLabels(std::string& graph) {
  vb::Proc g(kModule, "LookupChartLabels");
  Chart::Vars& v = Chart::vars();
  const int chart = v.CurrentChartNumber;
  if (chart < 0 || chart > Chart::kMaxCharts) return;
  // WAT A has notes of its own; WAT B's are stored under the plain keys.
  if (Globals::vars().WATChart == 1) {
    if (vb::EqualsNoCase(graph, "WATCorp"))
      graph = "WATACorp";
    else if (vb::EqualsNoCase(graph, "WATUtil"))
      graph = "WATAUtil";
  }
  std::vector<Chart::ChartLabel>& labels = v.ChartLabels[chart];
  labels.clear();
  const Plane planes[2] = {PlaneOf(1), PlaneOf(2)};
  const bool localSize =
      vb::EqualsNoCase(graph, "Landing") && Globals::vars().UserGeoLCIDNumber != 409;
  if (OpenModuleQuery(g, kNotesSql, graph)) {
    adodb::Recordset& rs = DBase::vars().DBRecordset;
    std::vector<adodb::Field> f;
    const bool known = g.step([&] {
      for (const char* column : {"AcNum", "NotesX", "NotesY", "Notes", "Align", "Size"})
        f.push_back(rs.fields(column));
    });
    bool full = false, sizeReported = false;
    while (known && !rs.eof()) {
      g.step([&] {
        const vb::Variant& acNum = f[0].value();
        const Plane* owner = nullptr;
        for (const Plane& p : planes)
          if (!owner && p.takesPart && SameKey(acNum, p.acNum)) owner = &p;
        if (!owner) return;
        if (static_cast<int>(labels.size()) >= Chart::kMaxLabels) {
          if (!full) {
            full = true;
            vb::Raise(vb::err::SubscriptOutOfRange,
                      "The chart \"" + graph + "\" has more notes than the " +
                          std::to_string(Chart::kMaxLabels) + " it shows; the first " +
                          std::to_string(Chart::kMaxLabels) + " are drawn");
          }
          return;
        }
        const std::optional<double> x = NumberOf(f[1].value()), y = NumberOf(f[2].value());
        // A note without a place (or with no number for one) is not drawn.
        if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return;
        Chart::ChartLabel label;
        label.Text = Chart::NoteText(TextOf(f[3].value()));
        label.Align = f[4].value().isNull() ? std::string("Left") : TextOf(f[4].value());
        double size = NumberOf(f[5].value()).value_or(1);
        if (size == 0) size = 1;
        // A size below 0 or no number at all is reported (once per chart) and read as 1.
        const bool unusable = !std::isfinite(size) || size < 0;
        const double given = size;
        if (unusable) size = 1;
        // No chart shows a note larger than this; a font is never made larger (the drawing
        // keeps the size to what its plot shows).
        label.Size = localSize ? 10 : std::min(size * v.AxisTitleFont.Size, kLargestNoteSize);
        if (v.ChartBarMode == 1) {
          // A bar chart's note stands in its plane's half, x in percent of that half.
          label.Color = 0;
          label.X = (owner->number == 1 ? *x : 50 + *x) * (v.XMax - v.XMin) / 100;
        } else {
          label.Color = owner->color;
          label.X = *x;
        }
        label.Y = *y;
        labels.push_back(std::move(label));
        if (unusable && !sizeReported) {
          sizeReported = true;
          vb::Raise(vb::err::InvalidCall, "The size " + vb::NumberText(given, 15) +
                                              " of a note of the chart \"" + graph +
                                              "\" is no usable size; the note is drawn at size 1");
        }
      });
      if (!g.step([&] { rs.moveNext(); })) break;
    }
    DBase::CloseDatabase();
  }
  // Sorted once here as well, so that the range trimming of every drawing, the first one
  // included, meets the notes in the order they are drawn in.
  if (v.FitChartLabels) SortChartLabels(chart);
  v.ChartLabelsLoaded[chart] = true;
}

void SortChartLabels(int chart) {
  if (chart < 0 || chart > Chart::kMaxCharts) return;
  std::vector<Chart::ChartLabel>& labels = Chart::vars().ChartLabels[chart];
  std::stable_sort(
      labels.begin(), labels.end(),
      [](const Chart::ChartLabel& a, const Chart::ChartLabel& b) { return a.Y < b.Y; });
}

namespace {

// A value kept within [lo, hi] (lo where hi is below lo, or where the value is no number).
double Within(double value, double lo, double hi) {
  if (!(value > lo)) return lo;
  return std::max(lo, std::min(value, hi));
}

bool Meet(const Chart::TextPlace& a, const Chart::TextPlace& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A note's place as the pushing apart sees it: a note that is exactly "I" has no width.
Chart::TextPlace NoteWidth(Chart::TextPlace p, const std::string& text) {
  if (text == "I") p.w = 0;
  return p;
}

// The place `p` (its width as NoteWidth gives it) pushed up onto the notes placed before it that
// it overlaps, sideways and in height: it stands on each in turn, the lowest first, so that one
// pass finds its place.
Chart::TextPlace StandOn(Chart::TextPlace p, const std::vector<Chart::TextPlace>& notes) {
  std::vector<const Chart::TextPlace*> beside;
  for (const Chart::TextPlace& o : notes)
    if ((p.x < o.x && p.x + p.w > o.x) || (p.x >= o.x && p.x < o.x + o.w)) beside.push_back(&o);
  std::stable_sort(
      beside.begin(), beside.end(),
      [](const Chart::TextPlace* a, const Chart::TextPlace* b) { return a->y > b->y; });
  for (const Chart::TextPlace* o : beside)
    if (p.y < o->y + o->h && o->y < p.y + p.h) p.y = o->y - p.h;
  return p;
}

// The most edges tried each way for a note that must move: more than any chart holds near one
// note, and a bound on a careless database's pile of notes at one point.
constexpr size_t kMostEdges = 32;

// The values within [lo, hi], nearest to `to` first, each once, at most kMostEdges of them.
std::vector<double> NearestEdges(std::vector<double> values, double to, double lo, double hi) {
  std::erase_if(values, [&](double value) { return !(value >= lo && value <= hi); });
  std::sort(values.begin(), values.end(), [&](double a, double b) {
    return std::pair(std::abs(a - to), a) < std::pair(std::abs(b - to), b);
  });
  values.erase(std::unique(values.begin(), values.end()), values.end());
  if (values.size() > kMostEdges) values.resize(kMostEdges);
  return values;
}

// The place nearest to `from` for a box of its size that lies within `bounds`, keeps `gap` clear
// of each of `boxes` on its left and right and does not meet it, and keeps (px, py) beside it: no
// further than `reach` from the box either way. Nothing when there is no such place. The nearest
// free place of a box among boxes has its left edge on `from`'s, on a bound or against a box it
// would meet, and its top likewise: those are the places tried, nearest first.
std::optional<Chart::TextPlace> NearestFreePlace(const Chart::TextPlace& from, double px, double py,
                                                 const std::vector<Chart::TextPlace>& boxes,
                                                 const Chart::TextPlace& bounds, double reach,
                                                 double gap) {
  const double w = from.w, h = from.h;
  const double x0 = std::max(bounds.x, px - reach - w),
               x1 = std::min(bounds.x + bounds.w - w, px + reach);
  const double y0 = std::max(bounds.y, py - reach - h),
               y1 = std::min(bounds.y + bounds.h - h, py + reach);
  if (!(x0 <= x1 && y0 <= y1)) return std::nullopt;
  // The boxes, widened by the gap, that reach into the places that may be chosen.
  const Chart::TextPlace region{x0, y0, x1 + w - x0, y1 + h - y0};
  std::vector<Chart::TextPlace> near;
  for (const Chart::TextPlace& b : boxes)
    if (const Chart::TextPlace t{b.x - gap, b.y, b.w + 2 * gap, b.h}; Meet(t, region))
      near.push_back(t);
  std::vector<double> xs{from.x, x0, x1}, ys{from.y, y0, y1};
  for (const Chart::TextPlace& t : near) {
    xs.insert(xs.end(), {t.x - w, t.x + t.w});
    ys.insert(ys.end(), {t.y - h, t.y + t.h});
  }
  struct Place {
    double cost, x, y;
  };
  std::vector<Place> places;
  for (double x : NearestEdges(xs, from.x, x0, x1))
    for (double y : NearestEdges(ys, from.y, y0, y1))
      places.push_back({(x - from.x) * (x - from.x) + (y - from.y) * (y - from.y), x, y});
  // Nearest first; of two as near, the higher, then the one more to the left.
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    return std::tie(a.cost, a.y, a.x) < std::tie(b.cost, b.y, b.x);
  });
  for (const Place& c : places) {
    const Chart::TextPlace box{c.x, c.y, w, h};
    if (std::none_of(near.begin(), near.end(),
                     [&](const Chart::TextPlace& t) { return Meet(t, box); }))
      return box;
  }
  return std::nullopt;
}

}  // namespace

void AddChartLabels(int chart) {
  vb::Proc g(kModule, "AddChartLabels");
  Chart::Vars& v = Chart::vars();
  if (chart < 0 || chart > Chart::kMaxCharts) return;
  if (v.FitChartLabels) SortChartLabels(chart);
  const std::vector<Chart::ChartLabel>& labels = v.ChartLabels[chart];
  const size_t n = std::min<size_t>(labels.size(), Chart::kMaxLabels);
  const Chart::ChartFont& font = v.AxisTitleFont;
  auto select = [&](double size) {
    Graph::SetFont(font.FontName, font.Bold, font.Italic, font.Underline, false, size, 0);
  };
  const bool bars = v.ChartBarMode == 1;
  // The chart and its plot, in layer units.
  const double chartLeft = v.ChartLeft, chartRight = v.ChartLeft + v.ChartWidth;
  const double chartTop = v.ChartTop, chartBottom = v.ChartTop + v.ChartHeight;
  const double plotLeft = v.ChartLeft + v.PlotX0, plotRight = v.ChartLeft + v.PlotX1;
  const double plotTop = v.ChartTop + v.PlotY0, plotBottom = v.ChartTop + v.PlotY1;
  const double plotWidth = plotRight - plotLeft, plotHeight = plotBottom - plotTop;
  // A line's half width and a pixel, in layer units: what keeps a bar's value clear of its
  // outline.
  const double scale = Graph::vars().GraphScale;
  const double clearance = scale != 0 ? (v.SeriesPenWidth / 2 + 1) * 100 / scale : 0;
  const double slot = v.XFactor, bar = (1 - 2 * static_cast<double>(v.BarInset)) * v.XFactor;
  // Where the chart's own texts stand, round the plot (as LabelXYAxis, the titles, the caption,
  // PlotMachSpeeds and PrintLegend place them): the tick labels and axis titles in the left and
  // bottom margins, the payload chart's weights on the right, the title's lines and the
  // "Assumptions" caption in the title band, the Mach numbers over the plot of the
  // speed-altitude charts, the legend's rows on the right.
  // Only the notes that may stand at their points look at them (a bar's value stands over its
  // bar).
  std::vector<Chart::TextPlace> taken;
  g.step([&] {
    if (n == 0 || bars) return;
    const double tickH = [&] {
      double h = 0;
      Chart::WithFont(v.TickLabelFont, v.TickLabelFont.Size, 0, [&] { h = Graph::TextHt("1"); });
      return h;
    }();
    // The Y axis title, reading upwards along the chart's left edge, and the Y tick labels,
    // right-aligned left of the plot and centred on their ticks (LabelXYAxis).
    double titleH = 0;
    Chart::WithFont(font, font.Size, 0, [&] { titleH = Graph::TextHt(v.YAxisTitle); });
    taken.push_back({chartLeft, plotTop, titleH * 1.25, plotHeight});
    if (v.YStep != 0 && v.YLabelEvery != 0) {
      const double labelsRight = chartLeft + v.LeftBorder * (1 - v.TickFactor);
      Chart::WithFont(v.TickLabelFont, v.TickLabelFont.Size, 0, [&] {
        for (double y : Chart::LabelValues(v.YMin, v.YMax, v.YLabelEvery * v.YStep)) {
          const double w = Graph::TextWd(Chart::TickLabel(y, v.ChartTimeAxis));
          taken.push_back({labelsRight - w, Chart::ChartY(y) - tickH / 2, w, tickH});
        }
      });
    }
    // The payload chart's weights, right of the plot.
    if (v.ChartPayloadUnits)
      taken.push_back({plotRight, plotTop - tickH / 2, chartRight - plotRight, plotHeight + tickH});
    const double labelsTop = chartBottom - v.BottomBorder * (1 - v.TickFactor);
    taken.push_back({chartLeft, labelsTop, v.ChartWidth, chartBottom - labelsTop});
    const Chart::TitleLayout title = Chart::LayOutTitle();
    Chart::ChartFont titleFont = v.TitleFont;
    titleFont.Bold = true;
    titleFont.Italic = titleFont.Underline = false;
    Chart::WithFont(titleFont, title.size, 0, [&] {
      for (size_t k = 0; k < std::min<size_t>(title.lines.size(), 10); ++k) {
        const double w = Graph::TextWd(title.lines[k]);
        taken.push_back({chartLeft + v.ChartWidth / 2 - w / 2,
                         chartTop + title.top + static_cast<double>(k) * title.lineHeight, w,
                         title.lineHeight});
      }
    });
    if (const auto caption = Chart::AssumptionsCaption()) taken.push_back(*caption);
    if (chart == 8 || chart == 12) {
      double h = 0;
      Chart::WithFont(v.LegendFont, v.LegendFont.Size, 0, [&] { h = Graph::TextHt("M="); });
      taken.push_back({plotLeft, plotTop - h, plotWidth, h});
    }
    if (v.ChartLegendMode != 0) {
      const Chart::LegendRows rows = Chart::LayOutLegendRows();
      for (int s = 1; s <= rows.last; ++s)
        if (!v.SeriesName[s].empty())
          taken.push_back({rows.left[s], rows.rowTop[s], chartRight - rows.left[s],
                           rows.lineHeight * (rows.second[s] ? 2.25 : 1)});
    }
  });
  const Chart::TextPlace chartBox{chartLeft, chartTop, v.ChartWidth, v.ChartHeight};

  // Where each note goes (layer units). A note stands at its point, placed as PlotText places
  // it, wherever it lies inside the chart (plot and margins) and meets none of the chart's own
  // texts nor, when the notes are pushed apart, a note placed before it (one exactly "I" has no
  // width there). The lines of its plane do not move it: a note names the end of a line it
  // stands at. Any other note moves by the least distance that clears what it meets, beside its
  // point (never further from it than its own height either way); where no such place is free it
  // stands at its point, kept inside the chart. A bar's value stands over its bar, clear of the
  // outline and no wider than the bar's slot (where there is no room above the bar, under the
  // outline, inside the bar, no wider than the bar), inside the plot; the values are pushed apart
  // upwards.
  std::vector<std::string> text(n);
  std::vector<Chart::TextPlace> box(n);
  std::vector<double> size(n);
  std::vector<bool> atPoint(n, false);
  for (size_t i = 0; i < n; ++i) {
    const Chart::ChartLabel& l = labels[i];
    // One line of a sane length: whatever the store holds, each note is measured on that.
    text[i] = Chart::NoteText(l.Text);
    const std::string& t = text[i];
    g.step([&] {
      double tw = 0, th = 0;
      auto measure = [&](double at) {
        select(at);
        tw = Graph::TextWd(t);
        th = Graph::TextHt(t);
        Graph::RemoveFont();
      };
      // The size at which the text fits width x height: one proportional guess from the last
      // measure, then the largest smaller size that fits.
      auto fit = [&](double width, double height) {
        if (tw <= width && th <= height) return;
        if (tw > 0 && th > 0) {
          size[i] = std::max(1.0, size[i] * std::min(width / tw, height / th));
          measure(size[i]);
          if (tw <= width && th <= height) return;
        }
        size[i] = Chart::FittingSize(font, size[i], 0, [&] {
          tw = Graph::TextWd(t);
          th = Graph::TextHt(t);
          return tw <= width && th <= height;
        });
      };
      // The size first kept to what the plot can show, from a measure at the axis titles' size
      // (the store's size may be any number), so that no font is made at a size no chart shows.
      const double reference = font.Size >= 1 && font.Size <= 1000 ? font.Size : 8;
      measure(reference);
      size[i] = l.Size > 0 ? l.Size : reference;
      if (th > 0) size[i] = std::min(size[i], reference * plotHeight / th);
      if (tw > 0) size[i] = std::min(size[i], reference * plotWidth / tw);
      size[i] = std::max(1.0, size[i]);
      if (size[i] != reference) measure(size[i]);
      fit(plotWidth, plotHeight);
      Chart::TextPlace p = Chart::PlotTextPlace(l.X, l.Y, tw, th, l.Align);
      if (bars) {
        if (tw > slot) fit(std::min(slot, plotWidth), plotHeight);
        double y = Chart::ChartY(l.Y) - th - clearance;
        if (y < plotTop) {
          if (tw > bar - 2 * clearance) fit(bar - 2 * clearance, plotHeight);
          y = Chart::ChartY(l.Y) + clearance;
        }
        p = Chart::PlotTextPlace(l.X, l.Y, tw, th, l.Align);
        p = {Within(p.x, plotLeft, plotRight - tw), Within(y, plotTop, plotBottom - th), tw, th};
      }
      // The notes placed before it, when they are pushed apart.
      std::vector<Chart::TextPlace> notes;
      if (v.FitChartLabels)
        for (size_t j = 0; j < i; ++j) notes.push_back(NoteWidth(box[j], text[j]));
      Chart::TextPlace pushed = StandOn(NoteWidth(p, t), notes);
      pushed.w = tw;
      if (bars) {
        box[i] = {p.x, Within(pushed.y, plotTop, plotBottom - th), tw, th};
        return;
      }
      const bool inChart = pushed.x >= chartLeft && pushed.x + tw <= chartRight &&
                           pushed.y >= chartTop && pushed.y + th <= chartBottom;
      if (inChart && std::none_of(taken.begin(), taken.end(),
                                  [&](const Chart::TextPlace& o) { return Meet(pushed, o); })) {
        box[i] = pushed;
        atPoint[i] = pushed.y == p.y;
        return;
      }
      std::vector<Chart::TextPlace> clear = taken;
      clear.insert(clear.end(), notes.begin(), notes.end());
      const std::optional<Chart::TextPlace> moved =
          NearestFreePlace(p, Chart::ChartX(l.X), Chart::ChartY(l.Y), clear, chartBox, th, th / 2);
      box[i] = moved ? *moved
                     : Chart::TextPlace{Within(p.x, chartLeft, chartRight - tw),
                                        Within(p.y, chartTop, chartBottom - th), tw, th};
    });
  }
  // Where the notes stand on a screen picture, for the hover's pop-up to keep clear of them.
  if (Graph::TargetKind() == gdi::TargetKind::Picture) {
    std::vector<gdi::Box>& drawn = v.ChartNoteBoxes[chart];
    drawn.clear();
    for (const Chart::TextPlace& b : box) drawn.push_back({b.x, b.y, b.w, b.h});
  }
  for (size_t i = 0; i < n; ++i) {
    const Chart::ChartLabel& l = labels[i];
    g.step([&] {
      Graph::SetTextColor(l.Color);
      select(size[i]);
      if (atPoint[i])
        Chart::PlotText(l.X, l.Y, text[i], l.Align);
      else
        Graph::TextOut(box[i].x, box[i].y, text[i]);
    });
    Graph::RemoveFont();
  }
}

void AddPopupPointsFromLabels() {
  vb::Proc g(kModule, "AddPopupPointsFromLabels");
  Chart::Vars& v = Chart::vars();
  const int chart = v.CurrentChartNumber;
  if (chart < 0 || chart > Chart::kMaxCharts) return;
  Chart::SeriesCache& cache = v.ChartSeriesCache;
  // The cached bars give way to one point per note, in the bar slot under the note.
  for (int s = 1; s <= Chart::kMaxSeries; ++s)
    if (cache.Series(chart, s)) cache.Touch(chart, s).PointCount = 0;
  long highest = 0;
  for (const Chart::ChartLabel& l : v.ChartLabels[chart]) {
    g.step([&] {
      const int s = l.X < 1 ? 1 : l.X < 2 ? 2 : l.X < 3 ? 3 : 4;
      const long m = cache.PointCount(chart, s) + 1;
      cache.SetPoint(chart, s, static_cast<int>(m), {0, vb::CSng(l.Y)});
      Chart::CacheSeries& cs = cache.Touch(chart, s);
      cs.PointCount = m;
      cs.Color = 0;
      highest = std::max<long>(highest, s);
    });
  }
  // A note over a slot that got no bar must still be found by the hover.
  cache.SetSeriesCount(chart, std::max(cache.SeriesCount(chart), highest));
}

}  // namespace General
