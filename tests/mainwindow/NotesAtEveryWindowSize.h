#pragma once
// Where the notes of every chart stand at every size the window gives its chart pictures: the
// window, started on a sample pair, is resized from its smallest size to 1400 x 1000 in steps of
// at most 40 pixels both ways (and to the sizes where notes were once seen far from their
// points); each chart of a tab the pair shows is drawn at the size of its picture and the
// picture's device pixel ratio through the builders' entry that the picture's own drawing calls,
// on a picture that keeps the box of every text written. Each note either stands at its point,
// aligned as its row asks (within a pixel), or, where it must move (standing there it would leave
// the chart or meet another text), its box stays nearer its point than a quarter of the plot's
// width and height; every note lies inside its chart and meets none of the chart's texts nor
// another note.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTabBar>
#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "WindowSizes.h"
#include "charts/ChartBuilders.h"
#include "charts/ChartHover.h"
#include "charts/ChartInternal.h"
#include "charts/DrawnTexts.h"
#include "mainwindow/ChartPicture.h"
#include "mainwindow/ControlNames.h"

namespace mwtest {

// A chart the window shows and a size its picture takes.
struct ChartAtSize {
  int chart;
  int width, height;
  double ratio;  // device pixels per screen pixel
  auto operator<=>(const ChartAtSize&) const = default;
};

// Every chart of the tabs the window shows, at every size the window gives its picture over the
// window sizes to try (each distinct size once), as the window lays itself out.
inline std::vector<ChartAtSize> ChartSizesOfTheWindow(MainForm::frmMain& w) {
  auto* tabs = w.findChild<QTabBar*>(MainForm::ctl::SSTab);
  std::vector<MainForm::ChartPicture*> shown;
  for (auto* p : w.findChildren<MainForm::ChartPicture*>()) {
    const ChartHover::PictureInfo* info = ChartHover::Find(p->Picture());
    if (info && tabs->isTabVisible(info->tab) && p->ChartNumber() > 0) shown.push_back(p);
  }
  std::set<ChartAtSize> sizes;
  for (QSize size : WindowSizesToTry(w.minimumSize())) {
    w.resize(size);
    EXPECT_TRUE(Await([&] { return w.size() == size; })) << size.width() << " x " << size.height();
    for (auto* p : shown)
      sizes.insert({p->ChartNumber(), p->width(), p->height(), p->devicePixelRatioF()});
  }
  return {sizes.begin(), sizes.end()};
}

// What is wrong with the notes of the chart just drawn on `picture`; empty when nothing is.
// `moved` tells whether a note of it does not stand at its point.
inline std::vector<std::string> NoteFaults(int chart, const charttest::MeasuredPicture& picture,
                                           bool& moved) {
  using charttest::Box;
  std::vector<std::string> faults;
  auto say = [&](auto&&... parts) {
    std::ostringstream os;
    (os << ... << parts);
    faults.push_back(os.str());
  };
  const Chart::Vars& v = Chart::vars();
  const bool bars = v.ChartBarMode == 1;
  const double scale = picture.width() / 100.0;  // layer units are percent of the width
  const double plotWidth = (v.PlotX1 - v.PlotX0) * scale,
               plotHeight = (v.PlotY1 - v.PlotY0) * scale;
  const Box chartBox{"chart", v.ChartLeft * scale - 1e-6, v.ChartTop * scale - 1e-6,
                     (v.ChartLeft + v.ChartWidth) * scale + 1e-6,
                     (v.ChartTop + v.ChartHeight) * scale + 1e-6};
  // The notes as written: of the note's text and colour, the one nearest its point (a plane may
  // have two notes of one text). The other texts are the chart's own.
  const std::vector<Chart::ChartLabel>& notes = v.ChartLabels[chart];
  std::vector<const Box*> written(notes.size(), nullptr);
  std::vector<Box> own(notes.size());
  for (size_t i = 0; i < notes.size(); ++i) {
    const Chart::ChartLabel& l = notes[i];
    const std::string text = Chart::NoteText(l.Text);
    const double x = Chart::ChartX(l.X) * scale, y = Chart::ChartY(l.Y) * scale;
    // At its point: centred on it, ending at it (centred in height), or from it down right.
    auto placed = [&](const Box& b) {
      const double w = b.right - b.left, h = b.bottom - b.top;
      const double left = l.Align == "Center" ? x - w / 2 : l.Align == "Right" ? x - w : x;
      const double top = l.Align == "Center" || l.Align == "Right" ? y - h / 2 : y;
      return Box{text, left, top, left + w, top + h};
    };
    auto distance = [&](const Box& b) {
      const Box at = placed(b);
      return std::abs(b.left - at.left) + std::abs(b.top - at.top);
    };
    for (const Box& b : picture.boxes)
      if (b.text == text && b.color == l.Color &&
          std::none_of(written.begin(), written.end(), [&](const Box* o) { return o == &b; }) &&
          (!written[i] || distance(b) < distance(*written[i])))
        written[i] = &b;
    if (!written[i]) {
      say("the note \"", text, "\" is not written");
      continue;
    }
    own[i] = placed(*written[i]);
  }
  auto isNote = [&](const Box& b) {
    return std::any_of(written.begin(), written.end(), [&](const Box* o) { return o == &b; });
  };
  for (size_t i = 0; i < notes.size(); ++i) {
    if (!written[i]) continue;
    const Box& drawn = *written[i];
    const Box& at = own[i];
    bool meetsText = false, meetsNote = false;
    for (const Box& b : picture.boxes) {
      if (&b == &drawn || !Overlap(b, at)) continue;
      (isNote(b) ? meetsNote : meetsText) = true;
    }
    if (!bars && Inside(at, chartBox) && !meetsText && !meetsNote) {
      // Where it fits clear of every other text, it stands at its point.
      if (std::abs(drawn.left - at.left) > 1 || std::abs(drawn.top - at.top) > 1)
        say(drawn, " does not stand at its point ", at);
    } else {
      moved = moved || std::abs(drawn.left - at.left) > 1 || std::abs(drawn.top - at.top) > 1;
      // Moved (a bar's value stands over its bar): never far from its point.
      const double x = Chart::ChartX(notes[i].X) * scale, y = Chart::ChartY(notes[i].Y) * scale;
      const double dx = std::max({0.0, drawn.left - x, x - drawn.right});
      const double dy = std::max({0.0, drawn.top - y, y - drawn.bottom});
      if (dx >= plotWidth / 4 || dy >= plotHeight / 4)
        say(drawn, " moved ", dx, " x ", dy, " px away from its point (", x, ", ", y,
            "), the plot ", plotWidth, " x ", plotHeight);
    }
    if (!Inside(drawn, chartBox)) say(drawn, " leaves the chart ", chartBox);
    for (const Box& b : picture.boxes)
      if (&b != &drawn && Overlap(b, drawn) && (!isNote(b) || &b < &drawn))
        say(drawn, " meets ", b);
  }
  return faults;
}

// Draws each chart at each size as its picture draws it, and checks its notes. With
// TOLVANE_CHART_PNG_DIR set, each picture in which a note does not stand at its point is written
// there ("moved-<pair>-<chart>-<width>x<height>@<ratio>.png").
inline void ExpectEveryNoteAtOrNearItsPoint(const std::vector<ChartAtSize>& charts,
                                            const std::string& pair) {
  const QString folder = qEnvironmentVariable("TOLVANE_CHART_PNG_DIR");
  for (const ChartAtSize& c : charts) {
    charttest::MeasuredPicture picture(c.width, c.height, 0xFFFFFF, gdi::TargetKind::Picture,
                                       c.ratio);
    ChartBuilders::BuildChart(c.chart, picture, true);
    bool moved = false;
    for (const std::string& fault : NoteFaults(c.chart, picture, moved))
      ADD_FAILURE() << Chart::ChartKey(c.chart) << " at " << c.width << " x " << c.height
                    << " (device pixel ratio " << c.ratio << "): " << fault;
    if (moved && !folder.isEmpty())
      picture.savePng(QString("%1/moved-%2-%3-%4x%5@%6.png")
                          .arg(folder, QString::fromStdString(pair),
                               QString::fromStdString(Chart::ChartKey(c.chart)))
                          .arg(c.width)
                          .arg(c.height)
                          .arg(c.ratio)
                          .toStdString());
    ChartHover::ReleaseGraphTarget(&picture);
  }
}

// The pairs whose charts are tried: the three sample pairs and jet 101 alone.
struct NotesPair {
  const char* aircraft1;
  const char* aircraft2;
};
inline constexpr NotesPair kNotesPairs[] = {
    {"101", "102"}, {"103", "104"}, {"201", "202"}, {"101", ""}};
inline std::string NotesPairName(const ::testing::TestParamInfo<NotesPair>& info) {
  return std::string(info.param.aircraft1) + "_" +
         (*info.param.aircraft2 ? info.param.aircraft2 : "alone");
}

// The whole check on a window started on a pair: every chart of the tabs it shows at every size,
// and a helicopter pair's WAT charts once more with the other category's notes.
inline void ExpectEveryNoteAtEveryWindowSize(MainForm::frmMain& w, const std::string& pair) {
  const long errorsAtStart = General::vars().ErrorCount;
  const std::vector<ChartAtSize> charts = ChartSizesOfTheWindow(w);
  EXPECT_GE(charts.size(), 8u * 100);
  ExpectEveryNoteAtOrNearItsPoint(charts, pair);
  if (Globals::vars().AircraftClass == 2) {
    w.findChild<QRadioButton*>(MainForm::ctl::optWATB)->setChecked(true);
    ASSERT_EQ(Globals::vars().WATChart, 2);
    std::vector<ChartAtSize> wat;
    for (const ChartAtSize& c : charts)
      if (c.chart == 15 || c.chart == 16) wat.push_back(c);
    EXPECT_FALSE(wat.empty());
    ExpectEveryNoteAtOrNearItsPoint(wat, pair + "-WATB");
  }
  EXPECT_EQ(General::vars().ErrorCount, errorsAtStart);
}

}  // namespace mwtest
