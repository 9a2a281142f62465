// Chart notes: which notes are stored for a pair, where they are drawn, how they are pushed
// apart, and the hover points of the bar charts.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "BuilderTestSupport.h"
#include "charts/ChartInternal.h"
#include "charts/Graph.h"
#include "platform/gdi/QtCanvas.h"

namespace {

using charttest::BuilderFixture;
using gdi::RecordingCanvas;
using gdi::TargetKind;

class ChartNotes : public BuilderFixture {
 protected:
  // The stored notes of a chart as text: text, plane, x, y, size, align.
  std::vector<std::string> Stored(int chart) const {
    std::vector<std::string> out;
    for (const Chart::ChartLabel& l : v.ChartLabels[chart]) {
      const std::string plane = l.Color == charttest::kRed    ? "P1"
                                : l.Color == charttest::kBlue ? "P2"
                                                              : std::to_string(l.Color);
      out.push_back(l.Text + " " + plane + " " + gdi::ShortNumber(l.X) + " " +
                    gdi::ShortNumber(l.Y) + " " + gdi::ShortNumber(l.Size) + " " + l.Align);
    }
    return out;
  }
  void Load(int chart, std::string key, long barMode = 0, double xMax = 0) {
    v.CurrentChartNumber = chart;
    v.ChartBarMode = barMode;
    v.XMin = 0;
    v.XMax = xMax;
    General::LookupChartLabels(key);
  }
};

TEST_F(ChartNotes, TheNotesOfTheChosenAndShownPlanesAreStored) {
  v.FitChartLabels = false;  // the table's order
  struct Case {
    const char* what;
    std::string ac1, ac2;
    bool show1, show2;
    std::vector<std::string> stored;
  };
  const std::vector<std::string> plane1 = {
      "Lower note P1 1000 3000 8 Left", "Upper note P1 1000 3050 8 Center",  // size 0 -> 1
      "Right note P1 1400 6000 16 Right", "I P1 600 4500 8 Left",            // align Null
      "Beyond P1 2900 5000 8 Left"};
  std::vector<std::string> both = plane1;
  both.push_back("Plane two note P2 2000 8000 8 Left");
  const Case cases[] = {
      {"both planes (999's note skipped)", "101", "102", true, true, both},
      {"plane 2 hidden", "101", "102", true, false, plane1},
      {"only plane 2 chosen",
       "",
       "101",
       true,
       true,
       {"Lower note P2 1000 3000 8 Left", "Upper note P2 1000 3050 8 Center",
        "Right note P2 1400 6000 16 Right", "I P2 600 4500 8 Left", "Beyond P2 2900 5000 8 Left"}},
      {"plane 1 hidden", "101", "102", false, true, {"Plane two note P2 2000 8000 8 Left"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Pair(k.ac1, k.ac2, 1);
    CadFunctions::vars().ShowPlane1 = k.show1;
    CadFunctions::vars().ShowPlane2 = k.show2;
    v.ChartLabelsLoaded[1] = false;
    Load(1, "BlockFuel");
    EXPECT_EQ(Stored(1), k.stored);
    EXPECT_TRUE(v.ChartLabelsLoaded[1]);
  }
  EXPECT_EQ(errors(), 0);
}

TEST_F(ChartNotes, BarChartNotesStandInTheirPlanesHalfInBlack) {
  FixedWingPair();
  struct Case {
    int locale;
    double size;
  };
  for (const Case& k : {Case{409, 8}, Case{1031, 10}}) {
    SCOPED_TRACE(k.locale);
    Globals::vars().UserGeoLCIDNumber = k.locale;
    Load(9, "Landing", 1, 4);
    const std::string s = gdi::ShortNumber(k.size);
    EXPECT_EQ(Stored(9),
              (std::vector<std::string>{
                  "n/a 0 3.4 0 " + s + " Center", "2,300 0 2.4 2300 " + s + " Center",
                  "2,500 0 0.4 2500 " + s + " Center", "2,900 0 1.4 2900 " + s + " Center"}));
  }
}

TEST_F(ChartNotes, KeysCompareWithoutCaseAndWatNotesFollowTheCategory) {
  HelicopterPair();
  Load(10, "Landing5000ft", 1, 4);  // stored as "Landing5000Ft"
  EXPECT_EQ(v.ChartLabels[10].size(), 2u);
  struct Case {
    int wat;
    const char* key;
    const char* stored;
    const char* text;
  };
  for (const Case& k : {Case{1, "WATCorp", "WATACorp", "WAT A note"},
                        Case{2, "WATCorp", "WATCorp", "WAT B note"}}) {
    Globals::vars().WATChart = k.wat;
    std::string key = k.key;
    v.CurrentChartNumber = 15;
    General::LookupChartLabels(key);
    EXPECT_EQ(key, k.stored);
    ASSERT_EQ(v.ChartLabels[15].size(), 1u);
    EXPECT_EQ(v.ChartLabels[15][0].Text, k.text);
  }
}

TEST_F(ChartNotes, SortingKeepsTheOrderOfEqualHeights) {
  auto& labels = v.ChartLabels[3];
  for (auto [text, y] : {std::pair{"A", 5.0}, {"B", 3.0}, {"C", 5.0}, {"D", 3.0}, {"E", 1.0}})
    labels.push_back({0, 0, y, text, 8, "Left"});
  General::SortChartLabels(3);
  std::string order;
  for (const auto& l : labels) order += l.Text;
  EXPECT_EQ(order, "EBDAC");
}

// Notes drawn on a chart whose plot fills it and maps chart units 1:1 to caller units, on a picture
// 1000 pixels wide (10 pixels per caller unit), y = 100 at the top.
class NotePlacement : public ChartNotes {
 protected:
  RecordingCanvas c{TargetKind::Picture, 1000, 1000};
  double h = 0, wPerChar = 0;  // text height and width of one character, caller units

  void SetUp() override {
    ChartNotes::SetUp();
    Chart::SetDefaults();
    Graph::InitGraphics(c, true, false);
    v.CurrentChartNumber = 1;
    v.ChartLeft = v.ChartTop = v.PlotX0 = v.PlotY0 = 0;
    v.ChartWidth = v.ChartHeight = v.PlotX1 = v.PlotY1 = 100;
    v.XMin = v.YMin = 0;
    v.XFactor = v.YFactor = 1;
    const Chart::ChartFont& f = v.AxisTitleFont;
    Graph::SetFont(f.FontName, f.Bold, f.Italic, f.Underline, false, 8, 0);
    h = Graph::TextHt("X");
    wPerChar = Graph::TextWd("XXXXXXXXXX") / 10;
    Graph::RemoveFont();
  }
  // The device y of the top of each drawn note, in drawing order.
  std::vector<double> Drawn(const std::vector<Chart::ChartLabel>& notes) {
    v.ChartLabels[1] = notes;
    c.forget();
    General::AddChartLabels(1);
    std::vector<double> ys;
    for (const auto& r : c.only(charttest::Op::Text)) ys.push_back(r.points[0].y);
    return ys;
  }
  static double Device(double chartY) { return (100 - chartY) * 10; }
};

TEST_F(NotePlacement, OverlappingNotesArePushedApartWhenFitting) {
  struct Case {
    const char* what;
    bool fit;
    Chart::ChartLabel upper;
    double expectedY;  // chart y of the upper note as drawn; NaN = where the table puts it
  };
  const Chart::ChartLabel lower{0, 10, 20, "Lower", 8, "Left"};
  auto at = [&](double x, const char* text, const char* align = "Left") {
    return Chart::ChartLabel{0, x, 20 + 0.2 * h, text, 8, align};
  };
  // Pushed, the upper note stands on the lower one: a whole text height above it.
  const double pushed = 20 + h, kept = 20 + 0.2 * h;
  const Case cases[] = {
      {"same x, fitting", true, at(10, "Upper"), pushed},
      {"same x, not fitting", false, at(10, "Upper"), kept},
      {"beside it", true, at(10 + 5 * wPerChar + 1, "Upper"), kept},
      {"starting inside it", true, at(10 + 5 * wPerChar - 1, "Upper"), pushed},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    v.FitChartLabels = k.fit;
    const std::vector<double> ys = Drawn({lower, k.upper});
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[0], Device(20), 1);
    EXPECT_NEAR(ys[1], Device(k.expectedY), 1);
  }
}

TEST_F(NotePlacement, AnIHasNoWidthAndACentredNoteCoversItsMiddle) {
  v.FitChartLabels = true;
  // Above an "I" at 10 a note starting at 10.3 keeps its place; above a "W" it is pushed.
  const Chart::ChartLabel next{0, 10.3, 20 + 0.2 * h, "Next", 8, "Left"};
  EXPECT_NEAR(Drawn({{0, 10, 20, "I", 8, "Left"}, next})[1], Device(20 + 0.2 * h), 1);
  EXPECT_NEAR(Drawn({{0, 10, 20, "W", 8, "Left"}, next})[1], Device(20 + h), 1);

  // A centred note four units wide at x 10 covers 8 to 12.
  const std::string text = "ABCD";
  const Chart::ChartFont& f = v.AxisTitleFont;
  Graph::SetFont(f.FontName, f.Bold, f.Italic, f.Underline, false, 8, 0);
  const double width = Graph::TextWd(text);
  Graph::RemoveFont();
  v.XFactor = width / 4;  // the text is 4 chart units wide
  const Chart::ChartLabel centred{0, 10, 20, text, 8, "Center"};
  struct Case {
    double x;
    bool pushed;
  };
  // "ZZ" is two units wide: from 6.9 it reaches 8.9, into the centred note (its left edge is
  // not rounded down to 6 first). Pushed, its foot stands on the centred note's head, half a
  // text height above 20.
  for (const Case& k : {Case{11.9, true}, Case{12.5, false}, Case{7.5, true}, Case{6.9, true},
                        Case{5.9, false}}) {
    SCOPED_TRACE(k.x);
    const double y = Drawn({centred, {0, k.x, 20 + 0.2 * h, "ZZ", 8, "Left"}})[1];
    EXPECT_NEAR(y, Device(k.pushed ? 20 + 1.5 * h : 20 + 0.2 * h), 1);
  }
  // Drawn centred on 10.
  Drawn({centred});
  const auto texts = c.only(charttest::Op::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0].points[0].x, (10 * v.XFactor - width / 2) * 10, 1);
}

// Where a note must stand: at its point over the ends of its own plane's lines (the note names
// the end it stands at); beside it, moved by the least distance that clears what it meets, where
// it would leave the chart or meet the legend or a note placed before it; at its point, inside
// the chart, where no place beside it is free.
TEST_F(NotePlacement, ANoteStandsAtItsPointOverItsLinesEndsAndMovesLeastWhereItMust) {
  v.FitChartLabels = true;
  // The note's box as drawn, in caller units (y down from the chart's top), and its size.
  auto drawnBox = [&](const Chart::ChartLabel& note) {
    v.ChartLabels[1] = {note};
    c.forget();
    General::AddChartLabels(1);
    const auto texts = c.only(charttest::Op::Text);
    EXPECT_EQ(texts.size(), 1u);
    Graph::SetFont(v.AxisTitleFont.FontName, v.AxisTitleFont.Bold, v.AxisTitleFont.Italic,
                   v.AxisTitleFont.Underline, false, note.Size, 0);
    const Chart::TextPlace box{texts.at(0).points[0].x / 10, texts.at(0).points[0].y / 10,
                               Graph::TextWd(note.Text), Graph::TextHt(note.Text)};
    Graph::RemoveFont();
    return box;
  };
  auto meet = [](const Chart::TextPlace& a, const Chart::TextPlace& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };

  // Two lines of its plane end under the note: the one it names at its right edge, another under
  // its middle. It stands at its point all the same.
  v.SeriesColor[1] = v.SeriesColor[2] = charttest::kRed;
  v.ChartPoints[1][1] = {10, 10};
  v.ChartPoints[1][2] = {60, 50};
  v.ChartPoints[2][1] = {10, 20};
  v.ChartPoints[2][2] = {57, 50};
  v.ChartPointCount[1] = v.ChartPointCount[2] = 2;
  const Chart::ChartLabel named{charttest::kRed, 60, 50, "Max. range", 8, "Right"};
  Chart::TextPlace b = drawnBox(named);
  EXPECT_NEAR(b.x + b.w, 60, 0.1);
  EXPECT_NEAR(b.y + b.h / 2, Device(50) / 10, 0.1);

  // Leaving the chart on the right, a note slides left just as far as it must, on its row.
  b = drawnBox({charttest::kRed, 97, 40, "Over the edge", 8, "Left"});
  EXPECT_NEAR(b.x + b.w, 100, 0.1);
  EXPECT_NEAR(b.y, Device(40) / 10, 0.1);

  // Meeting a line of the legend, it moves no further than straight up out of its way would
  // take it, and stays beside its point, clear of the legend.
  v.ChartLegendMode = 1;
  v.SeriesName[1] = "Long Range - Solid";
  const Chart::LegendRows rows = Chart::LayOutLegendRows();
  Graph::SetFont(v.LegendFont.FontName, false, false, false, false, v.LegendSize, 0);
  const Chart::TextPlace legend{rows.left[1], rows.rowTop[1], Graph::TextWd(v.SeriesName[1]),
                                rows.lineHeight};
  Graph::RemoveFont();
  for (double dx : {-6.0, -3.0, -1.0}) {
    for (double dy : {-0.5, 0.0, 0.5}) {
      SCOPED_TRACE(std::to_string(dx) + ", " + std::to_string(dy));
      const Chart::ChartLabel note{
          charttest::kRed, legend.x + dx, 100 - legend.y + dy * h, "Note", 8, "Left"};
      b = drawnBox(note);
      const Chart::TextPlace at{note.X, Device(note.Y) / 10, b.w, b.h};
      if (!meet(at, legend)) {
        EXPECT_NEAR(b.x, at.x, 0.1);
        EXPECT_NEAR(b.y, at.y, 0.1);
        continue;
      }
      EXPECT_FALSE(meet(b, legend)) << b.x << ", " << b.y;
      const double up = at.y + b.h - legend.y;
      EXPECT_LE(std::hypot(b.x - at.x, b.y - at.y), up + 0.1);  // a pixel of rounding
      EXPECT_LE(std::max({0.0, b.x - note.X, note.X - b.x - b.w}), b.h);
      EXPECT_LE(std::max({0.0, b.y - at.y, at.y - b.y - b.h}), b.h);
    }
  }

  // Ten notes at one point at the chart's top edge: each stands beside the point, inside the
  // chart, clear of the notes before it; once there is no room left beside the point, at it.
  v.SeriesName[1].clear();
  const Chart::ChartLabel pile{charttest::kRed, 50, 100, "Note", 8, "Left"};
  v.ChartLabels[1].assign(10, pile);
  c.forget();
  General::AddChartLabels(1);
  const auto texts = c.only(charttest::Op::Text);
  ASSERT_EQ(texts.size(), 10u);
  const double w = drawnBox(pile).w;
  std::vector<Chart::TextPlace> boxes;
  for (const auto& t : texts) {
    const Chart::TextPlace p{t.points[0].x / 10, t.points[0].y / 10, w, h};
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.x + p.w, 100 + 0.1);
    EXPECT_LE(std::max({0.0, p.x - 50, 50 - p.x - p.w}), p.h + 0.1);
    EXPECT_LE(p.y, p.h + 0.1);
    boxes.push_back(p);
  }
  int beside = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (std::abs(boxes[i].x - 50) < 0.1 && std::abs(boxes[i].y) < 0.1) continue;  // at its point
    ++beside;
    const Chart::TextPlace inner{boxes[i].x + 0.1, boxes[i].y + 0.1, w - 0.2, h - 0.2};
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(meet(inner, boxes[j])) << i << " meets " << j;
  }
  EXPECT_GE(beside, 2);
  EXPECT_NEAR(boxes.back().x, 50, 0.1);
  EXPECT_NEAR(boxes.back().y, 0, 0.1);
}

// A careless database: notes of sizes 1e30, 10,000, -3, 0 and no number (infinity), a 100 KB
// text with tabs and control characters, 5,000 notes on one chart, and a qualifier of 100 KB.
// The chart is drawn at once; the notes and the qualifier are one line of a sane length; the
// unusable sizes are reported once and those notes written at size 1, the full store once.
TEST_F(ChartNotes, CarelessNotesAndQualifiersAreDrawnAtOnce) {
  std::string longText;
  while (longText.size() < 100 * 1024)
    longText +=
        "Long\tnote\x01\x1f\r\n with\x7f"
        "controls ";
  const std::string sql =
      "DELETE FROM \"Graph Notes\" WHERE GRAPH = 'BlockFuel';\n"
      "DELETE FROM \"Graph Qualifier\" WHERE GRAPH = 'BlockFuel';\n"
      "INSERT INTO \"Graph Qualifier\" (GRAPH, Notes) VALUES ('BlockFuel', '" +
      longText +
      "');\n"
      "INSERT INTO \"Graph Notes\" (GRAPH, AcNum, NotesX, NotesY, Notes, Align, \"Size\") VALUES\n"
      "('BlockFuel', 101, 1000, 3000, 'Huge', 'Left', 1e30),\n"
      "('BlockFuel', 101, 1000, 4000, 'Large', 'Center', 10000),\n"
      "('BlockFuel', 101, 1000, 5000, 'Negative', 'Right', -3),\n"
      "('BlockFuel', 101, 1000, 6000, 'Zero', 'Left', 0),\n"
      "('BlockFuel', 101, 1000, 7000, 'Infinite', 'Left', 9e999),\n"
      "('BlockFuel', 102, 1000, 8000, 'Plain', 'Left', NULL),\n"
      "('BlockFuel', 102, 500, 9000, '" +
      longText +
      "', 'Left', 1);\n"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)\n"
      "INSERT INTO \"Graph Notes\" (GRAPH, AcNum, NotesX, NotesY, Notes, Align, \"Size\")\n"
      "SELECT 'BlockFuel', 101, i % 3000, i * 3, 'Note ' || i, 'Left', 1 FROM n;\n";
  testsupport::BuildFromScript(dir / "ac.mdb", "ac_fixture.sql", sql);
  FixedWingPair();
  RecordingCanvas c(TargetKind::Picture, 640, 480);
  const auto start = std::chrono::steady_clock::now();
  ChartBuilders::BuildChart(1, c, true);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 10);  // a guard against a hang, not a measure of speed
  // The store is full (reported once), one size report for the two unusable sizes.
  std::string log;
  vb::ReadWholeFile((dir / "ERROR.LOG").string(), log);
  EXPECT_EQ(errors(), 2) << log;
  EXPECT_NE(log.find("The chart \"BlockFuel\" has more notes than the 100 it shows; the first "
                     "100 are drawn"),
            std::string::npos)
      << log;
  ASSERT_EQ(v.ChartLabels[1].size(), static_cast<size_t>(Chart::kMaxLabels));
  auto oneLine = [](const std::string& text, size_t most) {
    size_t chars = 0;
    for (unsigned char ch : text) {
      if (ch < 0x20 || ch == 0x7f) return false;
      if ((ch & 0xC0) != 0x80) ++chars;
    }
    return chars <= most;
  };
  const auto& texts = c.only(charttest::Op::Text);
  std::map<std::string, gdi::Font> fonts;
  for (const auto& r : texts) {
    EXPECT_TRUE(oneLine(r.text, 500)) << r.text.substr(0, 40);
    fonts[r.text] = r.state.font;
  }
  // The long note: one line of 200 characters, the last the ellipsis.
  const auto longNote = std::find_if(
      texts.begin(), texts.end(), [](const auto& r) { return r.text.rfind("Long note", 0) == 0; });
  ASSERT_NE(longNote, texts.end());
  EXPECT_TRUE(oneLine(longNote->text, 200));
  EXPECT_EQ(longNote->text.substr(longNote->text.size() - 3), "\u2026");
  // The unusable sizes are written as size 1 is; the huge ones no higher than the plot.
  for (const char* text : {"Negative", "Infinite", "Zero"}) {
    ASSERT_TRUE(fonts.count(text)) << text;
    EXPECT_EQ(fonts[text].height, fonts["Plain"].height) << text;
  }
  for (const char* text : {"Huge", "Large"}) {
    ASSERT_TRUE(fonts.count(text)) << text;
    EXPECT_LE(fonts[text].height, (v.PlotY1 - v.PlotY0) * 640 / 100) << text;
    EXPECT_GT(fonts[text].height, fonts["Plain"].height) << text;
  }
  // The qualifier: one line of at most 500 characters.
  ASSERT_FALSE(captions.empty());
  EXPECT_TRUE(oneLine(captions.back().second, 500));
  EXPECT_GT(captions.back().second.size(), 400u);

  // On a picture with the screen's fonts, as the window draws it, from the database again.
  gdi::PictureCanvas picture(318, 410);
  const auto again = std::chrono::steady_clock::now();
  ChartBuilders::BuildChart(1, picture, true);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count(), 10);
  EXPECT_EQ(errors(), 2);
}

// A qualifier is one line of at most 500 characters: control characters become blanks, and a
// longer text ends in an ellipsis at the 500th.
TEST_F(ChartNotes, AQualifierIsOneLineOfASaneLength) {
  const std::string e = "\u00e9";  // two bytes, one character
  auto times = [](const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
  };
  struct Case {
    std::string stored, shown;
  };
  const Case cases[] = {
      {"Tabs\tand\r\nbreaks\x01\x7f", "Tabs and  breaks  "},
      {"C1 \u0085control", "C1  control"},
      {times("x", 500), times("x", 500)},
      {times("x", 501), times("x", 499) + "\u2026"},
      {times(e, 600), times(e, 499) + "\u2026"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored.substr(0, 20));
    testsupport::BuildFromScript(
        dir / "ac.mdb", "ac_fixture.sql",
        "DELETE FROM \"Graph Qualifier\";\n"
        "INSERT INTO \"Graph Qualifier\" (GRAPH, Notes) VALUES ('Takeoff', '" +
            k.stored + "');\n");
    FixedWingPair();
    captions.clear();
    General::UpdateQualifier("Takeoff", "lblTakeoff");
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].second, k.shown);
  }
  EXPECT_EQ(errors(), 0);
}

TEST_F(ChartNotes, BarChartHoverPointsComeFromTheNotes) {
  v.CurrentChartNumber = 9;
  Chart::SeriesCache& cache = v.ChartSeriesCache;
  cache.SetPoint(9, 1, 1, {0, 777});
  cache.Touch(9, 1).PointCount = 1;
  cache.Touch(9, 2).PointCount = 1;
  cache.SetSeriesCount(9, 2);
  v.ChartLabels[9] = {{0, 0.5, 100, "a", 8, "Center"},
                      {0, 0.9, 150, "b", 8, "Center"},
                      {0, 3.5, 300, "c", 8, "Center"}};
  General::AddPopupPointsFromLabels();
  EXPECT_EQ(cache.PointCount(9, 1), 2);
  EXPECT_EQ(cache.Point(9, 1, 1).Y, 100);
  EXPECT_EQ(cache.Point(9, 1, 2).Y, 150);
  EXPECT_EQ(cache.Point(9, 1, 2).X, 0);
  EXPECT_EQ(cache.PointCount(9, 2), 0);  // the cached bar is dropped
  EXPECT_EQ(cache.PointCount(9, 4), 1);
  EXPECT_EQ(cache.Series(9, 4)->Color, 0u);
  EXPECT_EQ(cache.SeriesCount(9), 4);  // so that the note over slot 4 can be hovered
}

TEST_F(ChartNotes, TheLandingChartsHoverPointsAfterABuild) {
  FixedWingPair();
  Build(9);
  const Chart::SeriesCache& cache = v.ChartSeriesCache;
  EXPECT_EQ(cache.PointCount(9, 1), 1);
  EXPECT_EQ(cache.Point(9, 1, 1).Y, 2500);
  EXPECT_EQ(cache.Point(9, 3, 1).Y, 2300);
  EXPECT_EQ(cache.Point(9, 4, 1).Y, 0);
  EXPECT_EQ(cache.SeriesCount(9), 4);
}

}  // namespace
