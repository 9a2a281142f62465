// The hover over a chart picture without a window: the picture table, the search for the point
// under the mouse, the caption, the pop-up text and box, the assumption texts and their box.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "charts/ChartBuilders.h"
#include "charts/ChartHover.h"
#include "platform/runtime/Format.h"
#include "support/Fixtures.h"

namespace {

using Chart::ChartPicture;
using ChartHover::Hit;
using ChartHover::kAssumptionBox;
using charttest::ChartFixture;
using gdi::RecordingCanvas;
using gdi::TargetKind;

// A picture that records what the hover asks of it.
class FakePicture : public ChartHover::HoverHost {
 public:
  // Tests set this per case; Picture() reports it so the hover can pick the chart of the current
  // aircraft class.
  ChartPicture picture = ChartPicture::BlockFuel;
  // 100 pixels wide matches the 100 chart units across that Cache maps, so mouse pixels equal
  // chart units.
  double scaleWidth = 100;
  // 10 by 3 chart units; on a 100-pixel picture the caption hit area then spans x 90 to 99 and y 1
  // to 3, as the moves test relies on.
  ChartHover::CaptionExtent caption{10, 3};
  // Each ShowPopup and ErasePopup call appends here in call order, so a test can compare the exact
  // sequence one move caused.
  std::vector<std::string> calls;

  ChartPicture Picture() const override { return picture; }
  double ScaleWidth() const override { return scaleWidth; }
  ChartHover::CaptionExtent Caption() override { return caption; }
  void ShowPopup(int s, int p) override {
    calls.push_back("show " + std::to_string(s) + " " + std::to_string(p));
  }
  void ErasePopup() override { calls.push_back("erase"); }
  // Returns the calls so far and leaves the list empty, so each step sees only the calls its own
  // move made.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class Hover : public ChartFixture {
 protected:
  Chart::Vars& v = Chart::vars();

  // A chart's cache of series of (x, y) points, mapped with x to the right and y up from 100:
  // a point (x, y) stands at (x, 100 - y) chart units.
  void Cache(int chart, const std::vector<std::vector<Chart::ChartPoint>>& series,
             double xFactor = 1) {
    // Only the fourth value varies: it carries the caller's x factor, which bar charts use to
    // place their bars.
    v.ChartHoverGeometry[chart] = {0, 0, 0, xFactor, 0, 100, 0, 1};
    // Clears the chart's earlier series first, so a case with fewer series keeps nothing from the
    // case before it.
    v.ChartSeriesCache.Empty(chart);
    for (size_t s = 0; s < series.size(); ++s) {
      // Series are numbered from 1; Touch yields the cached series for that number.
      Chart::CacheSeries& cached = v.ChartSeriesCache.Touch(chart, static_cast<int>(s + 1));
      // Series 1 gets one colour and every later series the other; the pop-up box test expects
      // series 2's text in 0xFF0000.
      cached.Color = s == 0 ? 0x0000FF : 0xFF0000;
      cached.PointCount = static_cast<long>(series[s].size());
      // Points are numbered from 1, as the hover's Hit values are.
      for (size_t p = 0; p < series[s].size(); ++p)
        v.ChartSeriesCache.SetPoint(chart, static_cast<int>(s + 1), static_cast<int>(p + 1),
                                    series[s][p]);
    }
    // The hover loops over this count, so a series left out of it can never be hit.
    v.ChartSeriesCache.SetSeriesCount(chart, static_cast<long>(series.size()));
  }
};

// The picture table: each picture's tab, its qualifier label (the one the chart builders give the
// chart it shows, for either class), its charts and its report groups.
TEST_F(Hover, TheFourteenPicturesWithTheirTabsQualifiersChartsAndReportGroups) {
  struct Row {
    const char* name;
    int tab;
    const char* qualifier;
    int fixedChart, heliChart;
    const char *fixedGroup, *heliGroup, *heliWatAGroup;
  };
  // Only TakeoffElevation (14 or 11) and Landing (9 or 10) change chart with the class. An empty
  // group means the picture has no report group for that class. Only the two WAT pictures differ
  // between the last two group columns.
  const Row rows[] = {
      {"chrtBlockFuel", 6, "lblBlockFuel", 1, 1, "Block Fuel Fixed Wing", "Block Fuel Heli",
       "Block Fuel Heli"},
      {"chrtBlockTime", 6, "lblBlockTime", 2, 2, "Block Time Fixed Wing", "Block Time Heli",
       "Block Time Heli"},
      {"chrtBalancedFieldLength", 7, "lblTakeoff", 3, 3, "Balanced Field Length", "", ""},
      {"chrtTakeoffElevation", 8, "lblTakeoffElevation", 14, 11, "Max Take Off Fixed Wing", "",
       ""},
      {"chrtLanding", 8, "lblLanding", 9, 10, "Landing Fixed Wing", "", ""},
      {"chrtCruiseSpeed", 9, "lblCruiseSpeed", 8, 8, "Max Cruise Speed Fixed Wing", "", ""},
      {"chrtOperatingSpeed", 9, "lblOperatingSpeed", 12, 12, "Max Op Speed Fixed Wing", "", ""},
      {"chrtPayload", 10, "lblPayload", 13, 13, "Payload Range FW", "Payload Range Heli",
       "Payload Range Heli"},
      {"chrtCeilingCorp", 11, "lblCeilingCorp", 4, 4, "", "Service Ceiling Corp Heli",
       "Service Ceiling Corp Heli"},
      {"chrtCeilingUtil", 11, "lblCeilingUtil", 6, 6, "", "Service Ceiling Util Heli",
       "Service Ceiling Util Heli"},
      {"chrtCeilingHV", 12, "lblCeilingHV", 5, 5, "", "Height Velocity Heli",
       "Height Velocity Heli"},
      {"chrtCeilingVNE", 12, "lblCeilingVNE", 7, 7, "", "Vne Heli", "Vne Heli"},
      {"chrtWATCorp", 13, "lblWATCorp", 15, 15, "", "WAT B Corp Heli", "WAT A Corp Heli"},
      {"chrtWATUtil", 13, "lblWATUtil", 16, 16, "", "WAT B Util Heli", "WAT A Util Heli"},
  };
  // Equal sizes mean every picture in the table is checked by some row.
  ASSERT_EQ(ChartHover::Pictures().size(), std::size(rows));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const ChartPicture picture = ChartHover::PictureFromName(r.name);
    ASSERT_NE(picture, ChartPicture::Other);
    EXPECT_EQ(ChartHover::Find(picture)->tab, r.tab);
    EXPECT_EQ(ChartHover::Find(picture)->qualifier, r.qualifier);
    // Class 1 takes the fixed-wing chart numbers and class 2 the helicopter ones; the qualifier
    // must match for both.
    Globals::vars().AircraftClass = 1;
    EXPECT_EQ(Chart::ChartNumberFromPicture(picture), r.fixedChart);
    EXPECT_EQ(ChartBuilders::QualifierLabel(r.fixedChart), r.qualifier);
    Globals::vars().AircraftClass = 2;
    EXPECT_EQ(Chart::ChartNumberFromPicture(picture), r.heliChart);
    EXPECT_EQ(ChartBuilders::QualifierLabel(r.heliChart), r.qualifier);
    // As the cases show, a second argument of 2 selects the helicopter group, and 0 or 1 the
    // fixed-wing one whatever the third. With 2, a third argument of 1 picks the WAT A group.
    EXPECT_EQ(ChartHover::ReportGroup(picture, 1, 1), r.fixedGroup);
    EXPECT_EQ(ChartHover::ReportGroup(picture, 0, 2), r.fixedGroup);
    EXPECT_EQ(ChartHover::ReportGroup(picture, 2, 2), r.heliGroup);
    EXPECT_EQ(ChartHover::ReportGroup(picture, 2, 1), r.heliWatAGroup);
  }
  // Names match exactly: the lower-case name is not a picture.
  EXPECT_EQ(ChartHover::PictureFromName("chrtpayload"), ChartPicture::Other);
  EXPECT_EQ(ChartHover::Find(ChartPicture::Other), nullptr);
  EXPECT_EQ(ChartHover::ReportGroup(ChartPicture::Other, 1, 2), "");
}

TEST_F(Hover, TheNearestPointStrictlyInsideTheThresholdWinsTiesToTheLowerSeriesThenPoint) {
  struct Case {
    const char* what;
    int chart;
    std::vector<std::vector<Chart::ChartPoint>> series;
    double xFactor, mx, my;
    Hit expected;
  };
  // Line charts use a threshold of 1 chart unit, and a hit must be strictly inside it. (10,10)
  // stands at (10,90), so a mouse at 11 is exactly 1 away and misses, while 10.99 hits.
  // Diagonally, 0.71 on each axis gives about 1.004 and misses; 0.7 gives about 0.99 and hits. On
  // a tie the earlier series, then the earlier point, wins.
  const Case cases[] = {
      {"equal distance: the lower series", 1, {{{10, 10}}, {{10, 10}}}, 1, 10.5, 90, {1, 1}},
      {"equal distance: the lower point", 1, {{{10, 10}, {11, 10}}}, 1, 10.5, 90, {1, 1}},
      {"a nearer point of a later series", 1, {{{10, 10}}, {{10.25f, 10}}}, 1, 10.5, 90, {2, 1}},
      {"exactly the threshold", 1, {{{10, 10}}}, 1, 11, 90, {}},
      {"just inside the threshold", 1, {{{10, 10}}}, 1, 10.99, 90, {1, 1}},
      {"diagonal: just outside", 1, {{{10, 10}}}, 1, 10.71, 90.71, {}},
      {"diagonal: just inside", 1, {{{10, 10}}}, 1, 10.7, 90.7, {1, 1}},
      {"no points", 1, {}, 1, 10, 90, {}},
      // Bar charts: threshold 3; a bar point (x 0) stands at the centre of its series' bar,
      // a label point at one of four slots by its percent x.
      {"bar of series 2", 9, {{{0, 20}}, {{0, 20}}}, 10, 17.9, 80, {2, 1}},
      {"bar: exactly 3 away", 9, {{{0, 20}}}, 10, 8, 80, {}},
      {"bar label point in the second slot", 10, {{{30, 20}}}, 10, 15, 81, {1, 1}},
      {"bar label point in the last slot", 11, {{{80, 20}}}, 10, 35, 80, {1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case rebuilds the cache, so no case sees points from the one before.
    Cache(k.chart, k.series, k.xFactor);
    // An empty Hit means nothing is under the mouse.
    EXPECT_EQ(ChartHover::NearestPoint(k.chart, k.mx, k.my), k.expected);
  }
}

TEST_F(Hover, TheCaptionLiesInTheTopRightCornerOfThePicture) {
  // 200 pixels wide; the caption 10 by 4 chart units = 20 by 8 pixels.
  const ChartHover::CaptionExtent caption{10, 4};
  struct Case {
    double x, y;
    bool hit;
  };
  // The area starts at x 180 (200 minus 20) and y 1. It ends before y 8 and somewhere between 199
  // and 199.5 across, so 179.9, 0.9, y 8 and 199.5 all fall outside.
  const Case cases[] = {
      {180, 1, true},    {179.9, 1, false}, {199, 1, true},  {199.5, 1, false},
      {190, 0.9, false}, {190, 7.99, true}, {190, 8, false}, {100, 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.x) + ", " + std::to_string(k.y));
    EXPECT_EQ(ChartHover::CaptionHit(k.x, k.y, 200, caption), k.hit);
  }
}

TEST_F(Hover, MovesShowReplaceAndRemoveThePopupAndTheAssumptionBox) {
  // Chart 1 on a picture 100 pixels wide: pixels are chart units. The caption covers X 90 to
  // 99, Y 1 to 3; a point of series 3 lies under it.
  Cache(1, {{{10, 10}}, {{20, 10}}, {{95, 98}}});
  FakePicture picture;
  struct Step {
    const char* what;
    double x, y;
    std::vector<std::string> calls;
  };
  // A move that keeps the same hit calls nothing, and a new hit erases the old pop-up first. The
  // series counts too, not only the point number. The caption shows as series 0 and point 10000. A
  // point lying on the caption wins over the caption.
  const Step steps[] = {
      {"near a point", 10.2, 90, {"show 1 1"}},
      {"near the same point", 10.4, 90.1, {}},
      {"the same point number of another series", 20, 90, {"erase", "show 2 1"}},
      {"nothing near", 50, 50, {"erase"}},
      {"still nothing", 60, 50, {}},
      {"the caption", 91, 1.5, {"show 0 10000"}},
      {"the caption again", 92, 2.5, {}},
      {"a point on the caption", 95, 2.2, {"erase", "show 3 1"}},
      {"the caption beside it", 98.5, 1, {"erase", "show 0 10000"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Coordinates are picture pixels; the host's ScaleWidth converts them to chart units.
    General::ChartMouseMove(picture, s.x, s.y);
    EXPECT_EQ(picture.Take(), s.calls);
  }
  // The last step left chart 1 showing the assumption box, stored as point kAssumptionBox of
  // series 0.
  EXPECT_EQ(ChartHover::vars().PopupPoint[1], kAssumptionBox);
  EXPECT_EQ(ChartHover::vars().PopupSeries[1], 0);
  // Leaving erases the pop-up and clears the stored point. A second leave, with nothing shown,
  // makes no call.
  General::ChartMouseLeave(picture);
  EXPECT_EQ(picture.Take(), std::vector<std::string>{"erase"});
  EXPECT_EQ(ChartHover::vars().PopupPoint[1], 0);
  General::ChartMouseLeave(picture);
  EXPECT_TRUE(picture.Take().empty());
}

TEST_F(Hover, HelicopterTakeoffLandingPicturesHoverTheirBarCharts) {
  Globals::vars().AircraftClass = 2;
  // Bars of two series; the fixed-wing charts of tab 8 hold points where the bars are.
  for (int chart : {10, 11}) Cache(chart, {{{0, 20}}, {{0, 40}}}, 10);
  Cache(14, {{{5, 20}}});
  Cache(9, {{{0, 20}}});
  struct Case {
    ChartPicture picture;
    int chart;
  };
  for (const Case& k :
       {Case{ChartPicture::TakeoffElevation, 11}, Case{ChartPicture::Landing, 10}}) {
    SCOPED_TRACE(k.chart);
    FakePicture picture;
    picture.picture = k.picture;
    // The mouse is 2.5 from the bar centre at 15, inside the bar threshold of 3. Its y of 60 is
    // the top of the 40-high bar, at 100 - 40.
    General::ChartMouseMove(picture, 15 + 2.5, 60);  // 2.5 from the bar of series 2
    EXPECT_EQ(picture.Take(), std::vector<std::string>{"show 2 1"});
    EXPECT_EQ(ChartHover::vars().PopupPoint[k.chart], 1);
    EXPECT_EQ(ChartHover::vars().PopupSeries[k.chart], 2);
    // Bar chart pop-ups show only the y value, as a whole number.
    EXPECT_EQ(General::FormatPopupValue(k.chart, 2, 1), "40");
    General::ChartMouseLeave(picture);
    EXPECT_EQ(picture.Take(), std::vector<std::string>{"erase"});
  }
  EXPECT_EQ(ChartHover::vars().PopupPoint[9], 0);
  EXPECT_EQ(ChartHover::vars().PopupPoint[14], 0);
}

TEST_F(Hover, PopupTextsByChart) {
  struct Case {
    int chart;
    float x, y;
    const char* text;
  };
  // Charts 1 and 8 show x/y as grouped whole numbers, with halves rounding away from zero (1234.5
  // to 1,235, -12.5 to -13). Chart 2 gives y two decimals and chart 13 gives x whole and y two
  // decimals. Bar charts 9 to 11 give y alone.
  const Case cases[] = {
      {1, 1234.5f, 2000, "1,235/2,000"}, {1, 0, 0, "0/0"},
      {1, 999999, 12.49f, "999,999/12"}, {8, -12.5f, 41000, "-13/41,000"},
      {2, 250, 1.125f, "250/1.13"},      {2, 250, 0, "250/0.00"},
      {2, 250, 2.675f, "250/2.68"},      {13, 1141.157f, 8, "1,141/8.00"},
      {13, 0, 20.5f, "0/20.50"},         {9, 0, 3250.5f, "3,251"},
      {10, 30, 1200, "1,200"},           {11, 0, 0, "0"},
  };
  // The texts keep "," grouping and "." whatever the user's locale.
  vb::CurrentNumberForms().decimal = ",";
  // Swapped separators are set so that any use of the user's number forms would show up in the
  // texts.
  vb::CurrentNumberForms().group = ".";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Cache(k.chart, {{{k.x, k.y}}});
    EXPECT_EQ(General::FormatPopupValue(k.chart, 1, 1), k.text);
  }
  // Formatting must read the forms without changing them.
  EXPECT_EQ(vb::CurrentNumberForms().group, ".");
  // Restores the default forms for the tests that follow.
  vb::CurrentNumberForms() = {};
}

TEST_F(Hover, ThePopupBoxStandsAboveItsPointWithTheTextInTheSeriesColour) {
  // A 200 x 150 picture: device = chart units x 2. The point stands at (50, 40) chart units.
  RecordingCanvas picture(TargetKind::Picture, 200, 150);
  // Series 1 is empty. Series 2's point (50, 60) stands at (50, 40) chart units, which is device
  // (100, 80) at 2 pixels per unit.
  Cache(1, {{}, {{50, 60}}});
  General::DrawChartPopup(picture, 1, 2, 1);
  const auto rects = picture.only(RecordingCanvas::Op::Rect);
  const auto texts = picture.only(RecordingCanvas::Op::Text);
  // One rectangle fills the box and a second, with a hollow brush and default pen, outlines the
  // same corners.
  ASSERT_EQ(rects.size(), 2u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "50/60");
  EXPECT_EQ(texts[0].state.textColor, 0xFF0000u);
  // The fill is the solid pale colour RGB(255, 255, 192).
  EXPECT_EQ(rects[0].state.brush, gdi::Brush::Solid(gdi::RGB(255, 255, 192)));
  EXPECT_EQ(rects[1].state.brush, gdi::Brush::Hollow());
  EXPECT_EQ(rects[1].state.pen, gdi::Pen{});
  for (int i = 0; i < 2; ++i)
    for (int corner = 0; corner < 2; ++corner) {
      EXPECT_EQ(rects[i].points[corner].x, rects[0].points[corner].x);
      EXPECT_EQ(rects[i].points[corner].y, rects[0].points[corner].y);
    }
  // The text's extent in the legend font, in device pixels.
  picture.selectFont(texts[0].state.font);
  const gdi::Extent text = picture.textExtent("50/60");
  const double left = rects[0].points[0].x, top = rects[0].points[0].y;
  const double right = rects[0].points[1].x, bottom = rects[0].points[1].y;
  // The box is 5% larger than the text each way.
  EXPECT_NEAR(right - left, 1.05 * text.width, 1);
  EXPECT_NEAR(bottom - top, 1.05 * text.height, 1);
  EXPECT_NEAR((left + right) / 2, 100, 1);
  // The box's bottom stands 0.55 box heights above the point's device y of 80.
  EXPECT_NEAR(80 - bottom, 0.55 * 1.05 * text.height, 1);  // the gap above the point
  EXPECT_NEAR(texts[0].points[0].x, 100 - text.width / 2, 1);
  EXPECT_NEAR(texts[0].points[0].y, (top + bottom) / 2 - text.height / 2, 1);
}

TEST_F(Hover, APopupGoesAboveTheNotesInItsWayOrBesideThemWhereThereIsNoRoomAbove) {
  using ChartHover::Box;
  // A ChartHover::Box is left, top, right, bottom, while the notes are gdi::Box x, y, width and
  // height: {42, 32, 6, 4} covers 42 to 48 across and 32 to 36 down.
  const Box area{0, 0, 100, 80};
  // A pop-up 10 x 4 whose place is 40..50 across, 30..34 down; gaps of 1.
  const Box popup{40, 30, 50, 34};
  struct Case {
    const char* what;
    Box popup;
    std::vector<gdi::Box> notes;
    Box area, expected;
  };
  // Moved up, the pop-up's bottom lands one gap above the note's top: 32 - 1 = 31, so it spans 27
  // to 31. Stacked notes push it on to 23 to 27. Where above would leave the area, the pop-up goes
  // right (left = 48 + 1) or left (right = 42 - 1), level with the note's top. With no free side
  // it takes the above position even outside the area.
  const Case cases[] = {
      {"no note", popup, {}, area, popup},
      {"a note beside its place", popup, {{51, 30, 10, 4}}, area, popup},
      {"a note under it", popup, {{42, 32, 6, 4}}, area, {40, 27, 50, 31}},
      {"two notes on each other", popup, {{42, 32, 6, 4}, {42, 28, 6, 4}}, area,
       {40, 23, 50, 27}},
      {"no room above: on its right", {40, 1, 50, 5}, {{42, 2, 6, 4}}, area, {49, 2, 59, 6}},
      {"no room above or right: on its left", popup, {{42, 32, 6, 4}}, {20, 29, 50, 80},
       {31, 32, 41, 36}},
      {"no room anywhere: above all the same", popup, {{42, 32, 6, 4}}, {45, 29, 50, 36},
       {40, 27, 50, 31}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The gap between the pop-up and any note is 1.
    const Box at = ChartHover::ClearOfNotes(k.popup, k.notes, 1, k.area);
    EXPECT_DOUBLE_EQ(at.left, k.expected.left);
    EXPECT_DOUBLE_EQ(at.top, k.expected.top);
    EXPECT_DOUBLE_EQ(at.right, k.expected.right);
    EXPECT_DOUBLE_EQ(at.bottom, k.expected.bottom);
  }
}

TEST_F(Hover, AssumptionTextsComeByTheirBoundGroupAndAMissingGroupIsQuietlyEmpty) {
  // Both columns use NOCASE collation, so the group lookup ignores case.
  testsupport::BuildDatabase(dir / "ac.mdb", R"(
    CREATE TABLE ProductExplainTerms (ET_ReportGroup VARCHAR(100) COLLATE NOCASE,
                                      ET_PlainTextToolTip LONGTEXT COLLATE NOCASE);
    INSERT INTO ProductExplainTerms VALUES ('Payload Range FW', 'Long range cruise.|ISA.'),
      ('O''Brien', 'quoted'), ('Null Text', NULL);)");
  DBase::vars().DBPath = (dir / "ac.mdb").string();
  struct Case {
    std::string group, text;
  };
  // Quotes in a group are matched as literal text: "O'Brien" is found, and the other quoted string
  // matches no group. A missing group, a NULL text and an empty group all give an empty string.
  const Case cases[] = {
      {"Payload Range FW", "Long range cruise.|ISA."},
      {"payload range fw", "Long range cruise.|ISA."},
      {"O'Brien", "quoted"},
      {"x' OR '1'='1", ""},
      {"No Such Group", ""},
      {"Null Text", ""},
      {"", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.group);
    EXPECT_EQ(ChartHover::AssumptionText(k.group), k.text);
  }
  // None of these lookups reports an error, including the missing and NULL ones.
  EXPECT_EQ(errors(), 0);
  Globals::vars().AircraftClass = 1;
  // Class 1 maps Payload to "Payload Range FW", so the text comes through the picture's group.
  EXPECT_EQ(General::ChartAssumptionFromControl(ChartPicture::Payload), "Long range cruise.|ISA.");
}

TEST_F(Hover, AnEmptyReportGroupAsksNoQuery) {
  // No database at all: a query would be reported.
  DBase::vars().DBPath = (dir / "missing.mdb").string();
  Globals::vars().AircraftClass = 1;
  // Class 1 has no group for CeilingCorp and class 2 none for BalancedFieldLength, so no query is
  // made and the missing database reports nothing.
  EXPECT_EQ(General::ChartAssumptionFromControl(ChartPicture::CeilingCorp), "");
  Globals::vars().AircraftClass = 2;
  EXPECT_EQ(General::ChartAssumptionFromControl(ChartPicture::BalancedFieldLength), "");
  EXPECT_EQ(General::ChartAssumptionFromControl(ChartPicture::Other), "");
  EXPECT_EQ(errors(), 0);
  // Payload has a group for class 2, so a query runs against the missing file and reports exactly
  // one error.
  EXPECT_EQ(General::ChartAssumptionFromControl(ChartPicture::Payload), "");
  EXPECT_EQ(errors(), 1);
}

TEST_F(Hover, TheAssumptionBoxHoldsEveryLineOfItsText) {
  RecordingCanvas probe(TargetKind::Picture, 1, 1);
  const gdi::Extent one = ChartHover::AssumptionBoxSize(probe, "Assumptions");
  // Selects the font that AssumptionBoxSize selected, so the measured line matches the box's font.
  probe.selectFont(probe.only(RecordingCanvas::Op::Font).front().state.font);
  const gdi::Extent line = probe.textExtent("Assumptions");
  ASSERT_EQ(line.height, 14);  // the 8 point legend font
  // Both sides are 1.05 times the text, rounded up.
  EXPECT_EQ(one.width, std::ceil(1.05 * line.width));
  EXPECT_EQ(one.height, std::ceil(1.05 * line.height));
  // An empty text: one empty line, as wide as high.
  const gdi::Extent empty = ChartHover::AssumptionBoxSize(probe, "");
  EXPECT_EQ(empty.width, std::ceil(1.05 * line.height));
  EXPECT_EQ(empty.height, std::ceil(1.05 * line.height));

  // 120 lines: more than the 101 a line table would hold; every one is drawn and counted.
  std::string text = "Line 1";
  for (int i = 2; i <= 120; ++i) text += "|Line " + std::to_string(i);
  const gdi::Extent all = ChartHover::AssumptionBoxSize(probe, text);
  // ceil(1.05 × 120 × 14) = ceil(1764) = 1764.
  EXPECT_EQ(all.height, 1764);  // 1.05 x 120 lines of 14 pixels
  RecordingCanvas box(TargetKind::Picture, all.width, all.height);
  ChartHover::DrawAssumptionBox(box, text);
  const auto texts = box.only(RecordingCanvas::Op::Text);
  ASSERT_EQ(texts.size(), 120u);
  EXPECT_EQ(texts[0].text, "Line 1");
  EXPECT_EQ(texts[119].text, "Line 120");
  EXPECT_EQ(texts[0].state.textColor, 0u);
  // Lines are one line height apart: 119 × 14 between the first and the last.
  EXPECT_NEAR(texts[119].points[0].y - texts[0].points[0].y, 119 * line.height, 1);
  // The box is cleared before any line is drawn.
  EXPECT_FALSE(box.only(RecordingCanvas::Op::Clear).empty());
}

// The landing bar charts of the sample pairs, as the window shows them at the size of its chart
// pictures as designed and in the smallest window: hovering over the top of each bar shows its
// value in a pop-up, drawn as the window draws it (on a copy of the chart), that lies in the
// picture and clear of every bar's value written over the bars.
class HoverOverBars : public charttest::SampleDatabaseFixture {};

// A picture that draws the pop-up the hover asks for on a fresh copy of the chart's size.
class PopupPicture : public ChartHover::HoverHost {
 public:
  PopupPicture(ChartPicture picture, double width, double height)
      : picture_(picture), width_(width), height_(height) {}
  ChartPicture Picture() const override { return picture_; }
  double ScaleWidth() const override { return width_; }
  // An empty caption, so the caption never takes the mouse from a bar.
  ChartHover::CaptionExtent Caption() override { return {}; }
  // Draws on a fresh canvas each time, for the chart the picture maps to under the current
  // aircraft class.
  void ShowPopup(int s, int p) override {
    shown = std::make_unique<RecordingCanvas>(TargetKind::Picture, width_, height_);
    General::DrawChartPopup(*shown, Chart::ChartNumberFromPicture(picture_), s, p);
  }
  // Dropping the canvas makes shown null, which is how the test tells that no pop-up is up.
  void ErasePopup() override { shown.reset(); }
  std::unique_ptr<RecordingCanvas> shown;

 private:
  ChartPicture picture_;
  double width_, height_;
};

struct PixelBox {
  double left, top, right, bottom;
  // Overlap is strict, so boxes that only touch along an edge do not meet.
  bool Meets(const PixelBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

TEST_F(HoverOverBars, ThePopupOfABarTopStandsClearOfEveryBarValue) {
  struct Case {
    const char *ac1, *ac2;
    int aircraftClass;
    ChartPicture picture;
  };
  const Case cases[] = {
      {"101", "102", 1, ChartPicture::Landing},
      {"103", "104", 1, ChartPicture::Landing},
      {"201", "202", 2, ChartPicture::TakeoffElevation},
      {"201", "202", 2, ChartPicture::Landing},
  };
  struct Size {
    const char* name;
    double width, height;
  };
  // Both sizes are 318 pixels wide; only the heights differ.
  const Size sizes[] = {{"as designed", 318, 410}, {"smallest window", 318, 328}};
  for (const Case& k : cases) {
    Choose(k.ac1, k.ac2, k.aircraftClass);
    const int chart = Chart::ChartNumberFromPicture(k.picture);
    for (const Size& size : sizes) {
      SCOPED_TRACE(std::string(k.ac1) + "/" + k.ac2 + " chart " + std::to_string(chart) + ", " +
                   size.name);
      RecordingCanvas drawn(TargetKind::Picture, size.width, size.height);
      // Building draws the chart and fills its labels and series cache, which the hover then
      // reads.
      ChartBuilders::BuildChart(chart, drawn, true);
      // The bars' values as the chart wrote them.
      std::vector<PixelBox> values;
      RecordingCanvas probe(TargetKind::Picture, size.width, size.height);
      // A drawn text that equals a stored chart label is a bar value. Its box runs from its first
      // point by its extent in the recorded font.
      for (const RecordingCanvas::Record& r : drawn.records()) {
        if (r.op != RecordingCanvas::Op::Text) continue;
        for (const Chart::ChartLabel& l : Chart::vars().ChartLabels[chart]) {
          if (l.Text != r.text) continue;
          probe.selectFont(r.state.font);
          const gdi::Extent e = probe.textExtent(r.text);
          values.push_back({r.points[0].x, r.points[0].y, r.points[0].x + e.width,
                            r.points[0].y + e.height});
        }
      }
      ASSERT_EQ(values.size(), 4u);
      PopupPicture picture(k.picture, size.width, size.height);
      const Chart::SeriesCache& cache = Chart::vars().ChartSeriesCache;
      int popups = 0;
      for (int s = 1; s <= cache.SeriesCount(chart); ++s)
        for (int p = 1; p <= cache.PointCount(chart, s); ++p) {
          SCOPED_TRACE("bar " + std::to_string(s) + ", value " + General::FormatPopupValue(chart, s, p));
          // The point's position is in chart units, and 100 of them span the picture's width.
          const ChartHover::Position top = ChartHover::PopupPosition(chart, s, p);
          const double scale = size.width / 100;
          // Both axes are scaled by width / 100, matching the hover's ScaleWidth.
          General::ChartMouseMove(picture, top.x * scale, top.y * scale);
          ASSERT_NE(picture.shown, nullptr);
          const auto rects = picture.shown->only(RecordingCanvas::Op::Rect);
          ASSERT_FALSE(rects.empty());
          // Corners are normalised so that left, top, right and bottom hold whichever order the
          // rectangle was drawn in.
          const PixelBox popup{std::min(rects[0].points[0].x, rects[0].points[1].x),
                               std::min(rects[0].points[0].y, rects[0].points[1].y),
                               std::max(rects[0].points[0].x, rects[0].points[1].x),
                               std::max(rects[0].points[0].y, rects[0].points[1].y)};
          EXPECT_TRUE(popup.left >= 0 && popup.top >= 0 && popup.right <= size.width &&
                      popup.bottom <= size.height)
              << "the pop-up leaves the picture";
          for (const PixelBox& v : values)
            EXPECT_FALSE(popup.Meets(v))
                << "pop-up [" << popup.left << ", " << popup.top << " - " << popup.right << ", "
                << popup.bottom << "] over the value at [" << v.left << ", " << v.top << " - "
                << v.right << ", " << v.bottom << "]";
          // Leaving before the next bar means each move starts with no pop-up shown.
          General::ChartMouseLeave(picture);
          ++popups;
        }
      // Each chart in these cases holds four hover points.
      EXPECT_EQ(popups, 4);
    }
  }
  EXPECT_EQ(errors(), 0);
}

}  // namespace
