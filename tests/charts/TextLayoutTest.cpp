// Where the texts of every chart of the sample pairs fall, at the size a chart picture has in the
// window as designed and in a small window: the box of every text the chart writes, read from
// the canvas it was drawn on (the recording canvas with its fixed metrics, and a real picture
// with the fonts of the machine). No text leaves the chart, no two texts overlap (two tick or
// Mach labels: no two inks), no title, tick label, legend line or caption lies inside the plot,
// and the value notes of the bar charts stand clear of the bars' outlines. With
// TOLVANE_CHART_PNG_DIR set, the real pictures are also written there
// ("layout-<pair>-<size>-<nn>-<key>.png").
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "ChartTestSupport.h"
#include "DrawnTexts.h"
#include "charts/ChartBuilders.h"
#include "platform/gdi/GuiApp.h"
#include "platform/gdi/QtCanvas.h"
#include "support/Fixtures.h"

namespace {

using Op = gdi::RecordingCanvas::Op;

using charttest::BoxOf;
using charttest::Inside;
using charttest::MeasuredPicture;
using charttest::Overlap;
using Box = charttest::Box;

// Tick labels and Mach labels ("2,000", "1:30", ".65", "M=") are told apart by the ink of their
// letters: their cells hold blank room round the figures, and two may meet in a corner.
bool AxisLabel(const Box& b) {
  return b.text == "M=" || b.text.find_first_not_of("0123456789.,:-") == std::string::npos;
}
bool Collide(const Box& a, const Box& b) {
  if (!Overlap(a, b)) return false;
  if (!a.hasInk || !b.hasInk || !AxisLabel(a) || !AxisLabel(b)) return true;
  return a.ink.x < b.ink.x + b.ink.width && b.ink.x < a.ink.x + a.ink.width &&
         a.ink.y < b.ink.y + b.ink.height && b.ink.y < a.ink.y + a.ink.height;
}

// A text of the last drawing on a recording canvas: its box, measured as the canvas measures,
// its colour and its font.
struct RecordedText {
  Box box;
  gdi::Rgb color;
  gdi::Font font;
};

std::vector<RecordedText> RecordedTexts(const gdi::RecordingCanvas& c) {
  std::vector<RecordedText> texts;
  gdi::RecordingCanvas probe(c.kind(), c.width(), c.height());
  for (const gdi::RecordingCanvas::Record& r : c.records()) {
    if (r.op == Op::Clear) texts.clear();
    if (r.op != Op::Text || r.text.empty()) continue;
    probe.selectFont(r.state.font);
    texts.push_back({BoxOf(r.text, r.points[0].x, r.points[0].y, probe.textExtent(r.text),
                           r.state.font.escapement),
                     r.state.textColor, r.state.font});
  }
  return texts;
}

// The boxes of the texts of the last drawing on a recording canvas.
std::vector<Box> RecordedBoxes(const gdi::RecordingCanvas& c) {
  std::vector<Box> boxes;
  for (const RecordedText& t : RecordedTexts(c)) boxes.push_back(t.box);
  return boxes;
}

// Outlines of the bars (drawn with the series pen, black) as four thin boxes each.
std::vector<Box> BarOutlines(const gdi::RecordingCanvas& c) {
  std::vector<Box> edges;
  for (const gdi::RecordingCanvas::Record& r : c.records()) {
    if (r.op == Op::Clear) edges.clear();
    if (r.op != Op::Rect || r.state.pen.width < 2 || r.state.pen.color != 0) continue;
    const double half = r.state.pen.width / 2.0;
    const double l = std::min(r.points[0].x, r.points[1].x),
                 rt = std::max(r.points[0].x, r.points[1].x);
    const double t = std::min(r.points[0].y, r.points[1].y),
                 b = std::max(r.points[0].y, r.points[1].y);
    edges.push_back({"top edge", l - half, t - half, rt + half, t + half});
    edges.push_back({"left edge", l - half, t - half, l + half, b + half});
    edges.push_back({"right edge", rt - half, t - half, rt + half, b + half});
  }
  return edges;
}

// The chart's own rectangle and its plot, in device pixels (percent mode: the target's width).
Box ChartBox(double scale) {
  const Chart::Vars& v = Chart::vars();
  Box b{"chart", v.ChartLeft * scale, v.ChartTop * scale, (v.ChartLeft + v.ChartWidth) * scale,
        (v.ChartTop + v.ChartHeight) * scale};
  // Rounded as the text boxes are: a text that ends on the chart's edge is inside it.
  for (double* e : {&b.left, &b.top, &b.right, &b.bottom}) *e = std::round(*e * 1e6) / 1e6;
  return b;
}
// The plot's edges as they are drawn: on whole pixels.
Box PlotBox(double scale) {
  const Chart::Vars& v = Chart::vars();
  return {"plot", std::nearbyint((v.ChartLeft + v.PlotX0) * scale),
          std::nearbyint((v.ChartTop + v.PlotY0) * scale),
          std::nearbyint((v.ChartLeft + v.PlotX1) * scale),
          std::nearbyint((v.ChartTop + v.PlotY1) * scale)};
}

// What is wrong with the texts of the chart just drawn; empty when nothing is.
std::vector<std::string> Faults(const std::vector<Box>& boxes, int chart, double scale) {
  std::vector<std::string> faults;
  auto say = [&](auto&&... parts) {
    std::ostringstream os;
    (os << ... << parts);
    faults.push_back(os.str());
  };
  const Box chartBox = ChartBox(scale), plot = PlotBox(scale);
  const std::vector<Chart::ChartLabel>& notes = Chart::vars().ChartLabels[chart];
  auto isNote = [&](const Box& b) {
    return std::any_of(notes.begin(), notes.end(),
                       [&](const Chart::ChartLabel& l) { return l.Text == b.text; });
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (!Inside(b, chartBox)) say(b, " leaves the chart ", chartBox);
    if (!isNote(b) && Overlap(b, plot)) {
      say(b, " lies in the plot ", plot);
    }
    for (size_t j = 0; j < i; ++j)
      if (Collide(b, boxes[j])) say(b, " overlaps ", boxes[j]);
  }
  return faults;
}

struct Size {
  const char* name;
  int width, height;
};

// The chart pictures of the window as designed (a page of 660 x 490 pixels in a window of 670
// x 620: 318 x 410, or 644 x 410 for the only chart of its tab), what the window's proportional
// layout gives them in a window of 900 x 500 and at the smallest size it allows (660 x 491), and
// two sizes narrower still: the design size times min(window width / 670, window height / 620)
// for windows of 900 x 500 and 800 x 600.
Size PictureSize(int chart, int width, int aloneWidth, int height, const char* name) {
  const bool alone = chart == 3 || chart == 13;  // the only chart of its tab
  return {name, alone ? aloneWidth : width, height};
}
Size PictureSize(int chart, double factor, const char* name) {
  return PictureSize(chart, static_cast<int>(std::lround(318 * factor)),
                     static_cast<int>(std::lround(644 * factor)),
                     static_cast<int>(std::lround(410 * factor)), name);
}
std::vector<Size> PictureSizes(int chart) {
  return {PictureSize(chart, 1, "design"), PictureSize(chart, 433, 878, 335, "window 900 x 500"),
          PictureSize(chart, 318, 644, 328, "smallest window"),
          PictureSize(chart, std::min(900 / 670.0, 500 / 620.0), "900 x 500"),
          PictureSize(chart, std::min(800 / 670.0, 600 / 620.0), "800 x 600")};
}

using Pair = charttest::SamplePair;
using charttest::kSamplePairs;

class ChartTextLayout : public charttest::SampleDatabaseFixture {
 protected:
  // Every chart of every pair at every size, drawn by `draw`, which gives the text boxes.
  void ForEveryChart(const std::function<std::vector<Box>(int chart, Size size)>& draw) {
    for (const Pair& pair : kSamplePairs) {
      Choose(pair);
      pair_ = pair.name;
      for (int chart : pair.charts)
        for (const Size& size : PictureSizes(chart)) {
          SCOPED_TRACE(std::string(pair.name) + ", " + Chart::ChartKey(chart) + ", " + size.name +
                       " (" + std::to_string(size.width) + " x " + std::to_string(size.height) +
                       ")");
          const std::vector<Box> boxes = draw(chart, size);
          EXPECT_GE(boxes.size(), 5u);
          for (const std::string& fault : Faults(boxes, chart, size.width / 100.0))
            ADD_FAILURE() << fault;
        }
    }
    EXPECT_EQ(errors(), 0);
  }
  const char* pair_ = "";  // the pair being drawn
};

TEST_F(ChartTextLayout, EveryTextOfEverySampleChartHasItsOwnPlaceWithTheRecordingMetrics) {
  ForEveryChart([](int chart, Size size) {
    gdi::RecordingCanvas canvas(gdi::TargetKind::Picture, size.width, size.height);
    ChartBuilders::BuildChart(chart, canvas, true);
    return RecordedBoxes(canvas);
  });
}

TEST_F(ChartTextLayout, EveryTextOfEverySampleChartHasItsOwnPlaceWithTheScreenFonts) {
  const char* folder = std::getenv("TOLVANE_CHART_PNG_DIR");
  if (folder) std::filesystem::create_directories(folder);
  ForEveryChart([&](int chart, Size size) {
    MeasuredPicture picture(size.width, size.height);
    ChartBuilders::BuildChart(chart, picture, true);
    if (folder) {
      std::string name = std::string("layout-") + pair_ + "-" + size.name + "-" +
                         (chart < 10 ? "0" : "") + std::to_string(chart) + "-" +
                         Chart::ChartKey(chart) + ".png";
      std::replace(name.begin(), name.end(), ' ', '_');
      EXPECT_TRUE(picture.savePng((std::filesystem::path(folder) / name).string()));
    }
    return picture.boxes;
  });
}

// Every note of the line charts, at the sizes of a chart picture in the window as designed, as
// it opens and in the smallest window: where the box PlotText gives it at its point lies inside
// the chart and meets no other text of the chart, the note is written there, whatever lines of its
// plane end under it (it names the end it stands at); a note that must move stands beside its
// point, no further from it than its own height either way, clear of the chart's texts; every
// note lies inside its chart.
TEST_F(ChartTextLayout, ANoteStandsAtItsPointWhereItFitsAndBesideItWhereItMustMove) {
  int atPoint = 0, moved = 0;
  for (const Pair& pair : kSamplePairs) {
    Choose(pair);
    for (int chart : pair.charts) {
      // The design size, what a window started on a sample pair gives its pictures (716 x 716:
      // 345 x 516, 698 x 516 alone) and the smallest window.
      const std::vector<Size> sizes = PictureSizes(chart);
      for (const Size& size :
           {sizes[0], PictureSize(chart, 345, 698, 516, "window as it opens"), sizes[2]}) {
        SCOPED_TRACE(std::string(pair.name) + ", " + Chart::ChartKey(chart) + ", " + size.name);
        gdi::RecordingCanvas canvas(gdi::TargetKind::Picture, size.width, size.height);
        ChartBuilders::BuildChart(chart, canvas, true);
        const Chart::Vars& v = Chart::vars();
        if (v.ChartBarMode == 1) continue;  // the bars' values stand over their bars
        const double scale = size.width / 100.0;
        const Box chartBox = ChartBox(scale);
        // The texts written, with their colours and fonts.
        const std::vector<RecordedText> written = RecordedTexts(canvas);
        gdi::RecordingCanvas probe(canvas.kind(), canvas.width(), canvas.height());
        for (const Chart::ChartLabel& l : v.ChartLabels[chart]) {
          // At its point: centred on it, ending at it (centred in height), or from it down right.
          const double x = Chart::ChartX(l.X) * scale, y = Chart::ChartY(l.Y) * scale;
          auto placed = [&](const gdi::Extent& e) {
            return l.Align == "Center"  ? BoxOf(l.Text, x - e.width / 2, y - e.height / 2, e, 0)
                   : l.Align == "Right" ? BoxOf(l.Text, x - e.width, y - e.height / 2, e, 0)
                                        : BoxOf(l.Text, x, y, e, 0);
          };
          // The note as written: of its text and colour, the one nearest its point (a plane may
          // have two notes of one text).
          auto distance = [&](const RecordedText& w) {
            probe.selectFont(w.font);
            const Box own = placed(probe.textExtent(l.Text));
            return std::abs(w.box.left - own.left) + std::abs(w.box.top - own.top);
          };
          auto it = written.end();
          for (auto w = written.begin(); w != written.end(); ++w)
            if (w->box.text == l.Text && w->color == l.Color &&
                (it == written.end() || distance(*w) < distance(*it)))
              it = w;
          ASSERT_NE(it, written.end()) << l.Text;
          const Box& drawn = it->box;
          probe.selectFont(it->font);
          const Box own = placed(probe.textExtent(l.Text));
          // The chart's own texts, and the other notes (which push a note up where they meet).
          auto isNote = [&](const RecordedText& w) {
            return std::any_of(v.ChartLabels[chart].begin(), v.ChartLabels[chart].end(),
                               [&](const Chart::ChartLabel& n) {
                                 return n.Text == w.box.text && n.Color == w.color;
                               });
          };
          bool meetsText = false, meetsNote = false;
          for (const RecordedText& w : written)
            if (&w != &*it && Overlap(w.box, own)) (isNote(w) ? meetsNote : meetsText) = true;
          if (Inside(own, chartBox) && !meetsText) {
            ++atPoint;
            EXPECT_NEAR(drawn.left, own.left, 0.5 + 1e-6) << drawn << " does not stand at " << own;
            if (!meetsNote) {  // else pushed apart from the note it meets
              EXPECT_NEAR(drawn.top, own.top, 0.5 + 1e-6) << drawn << " does not stand at " << own;
            }
          } else {
            ++moved;
            const double h = drawn.bottom - drawn.top;
            EXPECT_LE(std::max({0.0, drawn.left - x, x - drawn.right}), h + 0.5)
                << drawn << " is not beside its point " << x << ", " << y;
            EXPECT_LE(std::max({0.0, drawn.top - y, y - drawn.bottom}), h + 0.5)
                << drawn << " is not beside its point " << x << ", " << y;
            for (const RecordedText& w : written) {
              if (&w == &*it || isNote(w)) continue;
              EXPECT_FALSE(Overlap(w.box, drawn)) << "the moved " << drawn << " meets " << w.box;
            }
          }
          EXPECT_TRUE(Inside(drawn, chartBox)) << drawn;
        }
      }
    }
  }
  EXPECT_GT(atPoint, 40);
  std::cout << atPoint << " notes at their points, " << moved << " moved\n";
  EXPECT_EQ(errors(), 0);
}

// The landing bar charts write each bar's value over it: clear of the black outline.
TEST_F(ChartTextLayout, TheValueOfABarStandsClearOfItsOutline) {
  for (const Pair& pair : kSamplePairs) {
    Choose(pair);
    for (int chart : pair.charts) {
      if (chart != 9 && chart != 10 && chart != 11) continue;
      for (const Size& size : PictureSizes(chart)) {
        SCOPED_TRACE(std::string(pair.name) + ", " + Chart::ChartKey(chart) + ", " + size.name);
        gdi::RecordingCanvas canvas(gdi::TargetKind::Picture, size.width, size.height);
        ChartBuilders::BuildChart(chart, canvas, true);
        const std::vector<Box> edges = BarOutlines(canvas);
        EXPECT_EQ(edges.size(), 4u * 3);  // four bars, three edges each
        int notes = 0;
        for (const Box& b : RecordedBoxes(canvas)) {
          if (b.text.find(',') == std::string::npos) continue;  // the values: "2,100"
          ++notes;
          for (const Box& e : edges) EXPECT_FALSE(Overlap(b, e)) << b << " is struck by the " << e;
        }
        EXPECT_EQ(notes, 4);
      }
    }
  }
  EXPECT_EQ(errors(), 0);
}

}  // namespace
