// The tick labels and Mach labels of every chart of the sample pairs, drawn on a real picture
// with the fonts of the machine at the size the window gives its chart pictures by default and in
// the smallest window: every Y label from the lowest one up is written, and every Mach label is
// written while the ink of its letters stays clear of that of the others. Two labels are told
// apart by their ink, not their cells.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "ChartTestSupport.h"
#include "charts/ChartBuilders.h"
#include "platform/gdi/QtCanvas.h"

namespace {

// A text as written on the picture: its cell's corner and its ink, in pixels.
struct Written {
  std::string text;
  double x = 0, y = 0;
  gdi::Box ink;
};

std::ostream& operator<<(std::ostream& os, const Written& w) {
  return os << "\"" << w.text << "\" ink [" << w.ink.x << ", " << w.ink.y << " " << w.ink.width
            << " x " << w.ink.height << "]";
}

bool InkOverlaps(const gdi::Box& a, const gdi::Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

// A picture that keeps every text written on it since it was last cleared.
class TextPicture final : public gdi::PictureCanvas {
 public:
  using PictureCanvas::PictureCanvas;
  std::vector<Written> texts;
  void textOut(double x, double y, std::string_view text) override {
    gdi::Box ink = textInk(text);
    ink.x += x;
    ink.y += y;
    texts.push_back({std::string(text), x, y, ink});
    PictureCanvas::textOut(x, y, text);
  }
  void clear() override {
    texts.clear();
    PictureCanvas::clear();
  }
};

struct PictureSize {
  const char* name;
  int width, height;
};

// The chart pictures of the window at its default size (318 x 410; 644 x 410 for the only
// chart of its tab) and in the smallest window (318 x 328; 644 x 328).
std::vector<PictureSize> Sizes(int chart) {
  const bool alone = chart == 3 || chart == 13;
  return {{"default window", alone ? 644 : 318, 410}, {"smallest window", alone ? 644 : 318, 328}};
}

using charttest::kSamplePairs;

class AxisLabels : public charttest::SampleDatabaseFixture {
 protected:
  // Every chart of every pair at both sizes, drawn on a picture; `check` looks at what it holds.
  void ForEveryChart(const std::function<void(int chart, const TextPicture&)>& check) {
    for (const charttest::SamplePair& pair : kSamplePairs) {
      Choose(pair);
      for (int chart : pair.charts)
        for (const PictureSize& size : Sizes(chart)) {
          SCOPED_TRACE(std::string(pair.name) + ", " + Chart::ChartKey(chart) + ", " + size.name);
          TextPicture picture(size.width, size.height);
          ChartBuilders::BuildChart(chart, picture, true);
          check(chart, picture);
        }
    }
    EXPECT_EQ(errors(), 0);
  }
};

TEST_F(AxisLabels, EveryYLabelFromTheLowestUpIsWrittenBesideItsTick) {
  int charts = 0;
  ForEveryChart([&](int, const TextPicture& picture) {
    const Chart::Vars& v = Chart::vars();
    if (v.YStep == 0 || v.YLabelEvery == 0) return;
    ++charts;
    const double scale = Graph::vars().GraphScale / 100;
    const double left = (v.ChartLeft + v.PlotX0) * scale;
    int n = 0;
    for (double y = v.YMin; y <= v.YMax + 1e-9 * v.YStep && n < 1000;
         y = v.YMin + ++n * v.YLabelEvery * v.YStep) {
      const std::string text = Chart::TickLabel(y, v.ChartTimeAxis);
      const double tick = Chart::ChartY(y) * scale;
      // Left of the plot, its ink across the height of its tick.
      const bool written =
          std::any_of(picture.texts.begin(), picture.texts.end(), [&](const Written& w) {
            return w.text == text && w.ink.x + w.ink.width <= left &&
                   w.ink.y <= tick + 1 && w.ink.y + w.ink.height >= tick - 1;
          });
      EXPECT_TRUE(written) << "the Y label \"" << text << "\" at " << tick << " px is missing";
    }
  });
  EXPECT_GT(charts, 20);
}

TEST_F(AxisLabels, EveryMachLabelIsWrittenWhileItsInkIsClearOfTheOthers) {
  int speedCharts = 0;
  ForEveryChart([&](int chart, const TextPicture& picture) {
    if (chart != 8 && chart != 12) return;
    const Chart::Vars& v = Chart::vars();
    // The labels the chart has room for, and where their ink would be: each is centred on its
    // line at the top of the plot, in the picture's own font ("M=" in the legend font).
    TextPicture probe(10, 10);
    const double scale = Graph::vars().GraphScale / 100;
    std::vector<Written> expected;
    auto expect = [&](const std::string& text, double at) {
      const gdi::Extent e = probe.textExtent(text);
      const double x = std::nearbyint(Chart::ChartX(at) * scale - e.width / 2);
      const double y = std::nearbyint(Chart::ChartY(v.YMax) * scale - e.height);
      gdi::Box ink = probe.textInk(text);
      ink.x += x;
      ink.y += y;
      expected.push_back({text, x, y, ink});
    };
    gdi::Font legend;  // the legend font as the drawing layer selects it, plain
    legend.face = v.LegendFont.FontName;
    legend.height =
        static_cast<int>(std::nearbyint(v.LegendFont.Size * gdi::kScreenDpi / 72.0 * 20 / 15));
    probe.selectFont(legend);
    expect("M=", 574 * 0.55);
    probe.selectFont(probe.defaultFont());
    for (int i = 0; i <= 6; ++i)
      if ((0.60 + 0.05 * i) * 574 < v.XMax)
        expect(General::FixStr(0.60 + 0.05 * i, 2), (0.60 + 0.05 * i) * 574);
    if (expected.size() < 2) return;
    ++speedCharts;
    std::vector<Written> written;
    for (const Written& e : expected)
      for (const Written& w : picture.texts)
        if (w.text == e.text && std::abs(w.y - e.y) <= 1) written.push_back(w);
    // Ink never runs into ink.
    for (size_t i = 0; i < written.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        EXPECT_FALSE(InkOverlaps(written[i].ink, written[j].ink))
            << written[i] << " runs into " << written[j];
    // Where no two would run into each other, every one is there.
    bool clear = true;
    for (size_t i = 0; i < expected.size(); ++i)
      for (size_t j = 0; j < i; ++j) clear = clear && !InkOverlaps(expected[i].ink, expected[j].ink);
    if (clear) {
      for (const Written& e : expected)
        EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                [&](const Written& w) { return w.text == e.text; }))
            << "the Mach label " << e << " is missing";
    }
  });
  EXPECT_GE(speedCharts, 4);
}

}  // namespace
