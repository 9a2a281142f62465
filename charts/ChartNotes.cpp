// Chart notes and qualifiers: the one-line qualifier of each chart ("Graph Qualifier"), the
// notes placed at chart coordinates ("Graph Notes") in the label store, drawn over the chart and
// pushed apart where they would overlap, and the hover points of the bar charts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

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

// A drawn line of a series, in layer units.
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The lines of the series of one colour as PlotSeries draws them (a segment only when both its
// points lie inside the ranges, as PlotLine draws it), and the points where a drawn line ends.
struct PlaneLines {
  std::vector<Segment> segments;
  std::vector<std::pair<double, double>> ends;
};

PlaneLines LinesOf(gdi::Rgb color) {
  const Chart::Vars& v = Chart::vars();
  PlaneLines lines;
  auto inRange = [&](const Chart::ChartPoint& p) {
    return p.X >= v.XMin && p.X <= v.XMax && p.Y >= v.YMin && p.Y <= v.YMax;
  };
  for (int s = 1; s <= Chart::kMaxSeries; ++s) {
    if (v.SeriesColor[s] != color) continue;
    const long count = std::clamp<long>(v.ChartPointCount[s], 0, Chart::kMaxPoints);
    const auto& pts = v.ChartPoints[s];
    bool drawing = false;
    for (long p = 1; p < count; ++p) {
      const bool drawn = inRange(pts[p]) && inRange(pts[p + 1]);
      if (drawn) {
        const Segment seg{Chart::ChartX(pts[p].X), Chart::ChartY(pts[p].Y),
                          Chart::ChartX(pts[p + 1].X), Chart::ChartY(pts[p + 1].Y)};
        if (!drawing) lines.ends.emplace_back(seg.x1, seg.y1);
        lines.segments.push_back(seg);
      } else if (drawing) {
        lines.ends.emplace_back(lines.segments.back().x2, lines.segments.back().y2);
      }
      drawing = drawn;
    }
    if (drawing) lines.ends.emplace_back(lines.segments.back().x2, lines.segments.back().y2);
  }
  return lines;
}

// True when a line ends inside the box, `margin` within its edges.
bool EndsInside(const PlaneLines& lines, const Chart::TextPlace& p, double margin) {
  return std::any_of(lines.ends.begin(), lines.ends.end(), [&](const auto& e) {
    return e.first > p.x + margin && e.first < p.x + p.w - margin && e.second > p.y + margin &&
           e.second < p.y + p.h - margin;
  });
}

// A value kept within [lo, hi] (lo where hi is below lo, or where the value is no number).
double Within(double value, double lo, double hi) {
  if (!(value > lo)) return lo;
  return std::max(lo, std::min(value, hi));
}

// The top of the place nearest to `y` for a text of height h, between `top` and `bottom`, in the
// band of columns x0..x1, where no segment comes within `gap` of it and no box of `boxes` meets
// it; nothing when every place of the band is taken.
std::optional<double> FreeHeight(const std::vector<Segment>& segments,
                                 const std::vector<Chart::TextPlace>& boxes, double x0, double x1,
                                 double y, double h, double top, double bottom, double gap) {
  std::vector<std::pair<double, double>> taken;  // the heights taken in the band
  for (const Segment& s : segments) {
    double ax = s.x1, ay = s.y1, bx = s.x2, by = s.y2;
    if (ax > bx) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    if (bx < x0 - gap || ax > x1 + gap) continue;
    double lo = std::min(ay, by), hi = std::max(ay, by);
    if (bx > ax) {
      const double t0 = std::max(0.0, (x0 - gap - ax) / (bx - ax));
      const double t1 = std::min(1.0, (x1 + gap - ax) / (bx - ax));
      const double ya = ay + (by - ay) * t0, yb = ay + (by - ay) * t1;
      lo = std::min(ya, yb);
      hi = std::max(ya, yb);
    }
    taken.emplace_back(lo - gap, hi + gap);
  }
  for (const Chart::TextPlace& b : boxes)
    if (b.x < x1 && x0 < b.x + b.w) taken.emplace_back(b.y, b.y + b.h);
  std::sort(taken.begin(), taken.end());
  std::optional<double> best;
  auto consider = [&](double from, double to) {
    if (to - from < h) return;
    const double at = Within(y, from, to - h);
    if (!best || std::abs(at - y) < std::abs(*best - y)) best = at;
  };
  double free = top;
  for (const auto& [lo, hi] : taken) {
    if (free >= bottom) break;
    consider(free, std::min(lo, bottom));
    free = std::max(free, hi);
  }
  consider(free, bottom);
  return best;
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
  // A line's half width and a pixel, in layer units: what keeps a text clear of a line.
  const double scale = Graph::vars().GraphScale;
  const double clearance = scale != 0 ? (v.SeriesPenWidth / 2 + 1) * 100 / scale : 0;
  const double pixel = scale != 0 ? 100 / scale : 0;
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
          taken.push_back({plotRight, rows.rowTop[s], chartRight - plotRight,
                           rows.lineHeight * (rows.second[s] ? 2.25 : 1)});
    }
  });
  auto meetsChartText = [&](const Chart::TextPlace& p) {
    return std::any_of(taken.begin(), taken.end(), [&](const Chart::TextPlace& t) {
      return p.x < t.x + t.w && t.x < p.x + p.w && p.y < t.y + t.h && t.y < p.y + p.h;
    });
  };
  // The lines of each plane, found when a note of that plane first needs them.
  std::vector<std::pair<gdi::Rgb, PlaneLines>> planeLines;
  auto linesOf = [&](gdi::Rgb color) -> const PlaneLines& {
    for (const auto& [c, lines] : planeLines)
      if (c == color) return lines;
    planeLines.emplace_back(color, LinesOf(color));
    return planeLines.back().second;
  };

  // Where each note goes (layer units). A note stands at its point, placed as PlotText places
  // it, wherever it lies inside the chart (plot and margins), meets none of the chart's own
  // texts and covers no end of its own plane's lines; any other note is moved to the nearest
  // place in the chart where no line of its plane runs through it. A bar's value stands over its
  // bar, clear of the outline and no wider than the bar's slot (where there is no room above the
  // bar, under the outline, inside the bar, no wider than the bar), inside the plot.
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
        box[i] = {Within(p.x, plotLeft, plotRight - tw), Within(y, plotTop, plotBottom - th), tw,
                  th};
        return;
      }
      const bool inChart =
          p.x >= chartLeft && p.x + tw <= chartRight && p.y >= chartTop && p.y + th <= chartBottom;
      if (inChart && !meetsChartText(p) && !EndsInside(linesOf(l.Color), p, pixel / 2)) {
        box[i] = p;
        atPoint[i] = true;
        return;
      }
      // Moved: to the nearest place inside the chart where no line of its plane runs through it
      // and none of the chart's texts or of the notes placed before it stands (so that pushing
      // apart does not bring it back onto its line): where it was put in the chart or in the
      // plot, or beside its point on either side; up or down from there.
      std::vector<Chart::TextPlace> clear = taken;
      clear.insert(clear.end(), box.begin(), box.begin() + static_cast<std::ptrdiff_t>(i));
      const double anchor = Chart::ChartX(l.X);
      const double columns[] = {p.x, anchor + clearance, anchor - clearance - tw, plotLeft,
                                plotRight - tw};
      const Chart::TextPlace wanted = p;
      double cost = -1;
      p = {Within(wanted.x, chartLeft, chartRight - tw),
           Within(wanted.y, chartTop, chartBottom - th), tw, th};
      for (double column : columns) {
        const double x = Within(column, chartLeft, chartRight - tw);
        const std::optional<double> y = FreeHeight(linesOf(l.Color).segments, clear, x, x + tw,
                                                   wanted.y, th, chartTop, chartBottom, clearance);
        if (!y) continue;
        const double c = std::abs(x - wanted.x) + std::abs(*y - wanted.y);
        if (cost < 0 || c < cost) {
          cost = c;
          p = {x, *y, tw, th};
        }
      }
      box[i] = p;
    });
  }
  // Pushed apart: a note that overlaps one below it (sideways and in height) is moved up to
  // stand on it. A note that is exactly "I" counts as having no width. The notes it may meet
  // are taken from the lowest up, so that one pass over them finds its place.
  if (v.FitChartLabels) {
    auto width = [&](size_t i) { return text[i] == "I" ? 0.0 : box[i].w; };
    std::vector<size_t> beside;
    for (size_t i = 1; i < n; ++i) {
      beside.clear();
      for (size_t j = 0; j < i; ++j) {
        const double ai = box[i].x, aj = box[j].x;
        if ((ai < aj && ai + width(i) > aj) || (ai >= aj && ai < aj + width(j)))
          beside.push_back(j);
      }
      std::stable_sort(beside.begin(), beside.end(),
                       [&](size_t a, size_t b) { return box[a].y > box[b].y; });
      const double y = box[i].y;
      for (size_t j : beside)
        if (box[i].y < box[j].y + box[j].h && box[j].y < box[i].y + box[i].h)
          box[i].y = box[j].y - box[i].h;
      if (box[i].y != y) {
        atPoint[i] = false;
        box[i].y = bars ? Within(box[i].y, plotTop, plotBottom - box[i].h)
                        : Within(box[i].y, chartTop, chartBottom - box[i].h);
      }
    }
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
