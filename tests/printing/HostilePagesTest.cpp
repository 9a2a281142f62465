// Printed pages over large, hostile and failing inputs: hostile view drawings of the drawing
// database, an absurd scale, page templates that are not templates. Each page prints within a
// second and 200 MB above what the program held before, to a whole PDF file, and reports what
// its bounds cut once; nothing reaches the printer as a number it cannot take.
#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostileDrawings.h"
#include "PagePrintingFixture.h"
#include "printing/DrawingPages.h"
#include "printing/PrintCommands.h"
#include "support/Pdf.h"
#include "platform/runtime/Trap.h"
#include "support/PeakMemory.h"

namespace {

namespace fs = std::filesystem;

// What the common error handler was given, passed on to it.
struct Reports final : vb::TrapHandler {
  explicit Reports(vb::TrapHandler* inner) : inner(inner) { vb::SetTrapHandler(this); }
  ~Reports() override { vb::SetTrapHandler(inner); }
  bool HandlingOn() override { return inner && inner->HandlingOn(); }
  void TraceEntry(std::string_view m, std::string_view p) override {
    if (inner) inner->TraceEntry(m, p);
  }
  void HandleError(std::string_view m, std::string_view p, const vb::Error& e) override {
    texts.push_back(std::string(m) + ":" + std::string(p) + " <" + std::to_string(e.number) +
                    "> " + e.description);
    if (inner) inner->HandleError(m, p, e);
  }
  long Count(std::string_view part) const {
    long n = 0;
    for (const std::string& t : texts) n += t.find(part) != std::string::npos;
    return n;
  }
  vb::TrapHandler* inner;
  std::vector<std::string> texts;
};

class HostilePages : public printingtest::PagePrinting {
 protected:
  void SetUp() override {
    PagePrinting::SetUp();
    if (!testsupport::HavePopplerTools()) GTEST_SKIP() << "poppler-utils not installed";
    UseSampleDrawings();
    CadFunctions::vars().ShowDims = true;
  }
  // Plane 1's cached drawing of `view`, as the drawing database would have it.
  void View(const std::string& view, const std::string& dxf) {
    fs::create_directories(dir / "DXF");
    ASSERT_TRUE(vb::WriteFileAtomic(dir / "DXF" / ("101" + view + ".dxf"), dxf));
  }
  static std::string Fixture(const std::string& name) {
    std::string text;
    EXPECT_TRUE(vb::ReadWholeFile(std::string(TOLVANE_FIXTURES) + "/hostile/" + name, text));
    return text;
  }

  struct Printed {
    double seconds = 0, wallSeconds = 0, peakMb = 0;  // processor and wall time
    testsupport::PdfInfo pdf;
    std::vector<std::string> reports;
    long cutReports = 0;
  };
  // One page printed to NAME.pdf as its own job; what it took.
  Printed Print(const std::string& name, const std::function<void()>& page) {
    Printed out;
    const QString file = OpenPdfJob(name + ".pdf");
    Reports reports(vb::CurrentTrapHandler());
    testsupport::PeakMemory memory;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = testsupport::ThreadSeconds();
    page();
    Printing::Printer().endDoc();
    out.seconds = testsupport::ThreadSeconds() - cpu0;
    out.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    out.peakMb = memory.Known() ? memory.PeakAboveStartMb() : 0;
    out.reports = reports.texts;
    out.cutReports = reports.Count("too big to print in full");
    out.pdf = testsupport::ReadPdfInfo(file);
    printingtest::SavePageForLooking(file, 1, 100, QString::fromStdString(name) + ".png");
    std::printf("%-44s %6.3f s (%.3f s wall) %7.1f MB %3zu reports, %zu segments, %zu texts\n",
                name.c_str(), out.seconds, out.wallSeconds, out.peakMb, out.reports.size(),
                CadFunctions::CadLineCount(), CadFunctions::CadTextCount());
    return out;
  }
  // Within a second (of processor time: the wall time is that and what else the machine runs;
  // it is held to a looser bound) and 200 MB, a whole one-page PDF, at most one report of what
  // was cut, and no number the printer could not take.
  static void ExpectWithinBounds(const Printed& p, const std::string& name) {
    EXPECT_LT(p.seconds, 1.0) << name;
    EXPECT_LT(p.wallSeconds, 5.0) << name;
    EXPECT_LT(p.peakMb, 200.0) << name;
    EXPECT_TRUE(p.pdf.ok) << name;
    EXPECT_EQ(p.pdf.pages, 1) << name;
    EXPECT_LE(p.cutReports, 1) << name;
    for (const std::string& r : p.reports) {
      const bool cut = r.find("too big to print in full") != std::string::npos;
      EXPECT_TRUE(cut || (r.find("<6>") == std::string::npos && r.find("<7>") == std::string::npos))
          << name << ": " << r;
    }
    EXPECT_LE(p.reports.size(), 2u) << name;
  }
};

TEST_F(HostilePages, HostileTopViewsPrintTheExteriorPageWithinBounds) {
  struct Case {
    std::string name;
    std::string dxf;
    bool cut;  // the page's bounds leave part of it out
  };
  const Case cases[] = {
      {"100 circles inserted 100 times", hostile::BlockOfCircles(100, 2, 6, 100, 60), true},
      {"1000 circles inserted 100 times", hostile::BlockOfCircles(1000, 0.6, 1.5, 100, 60), true},
      {"f_fan40", Fixture("f_fan40.dxf"), true},
      {"a bulged polyline inserted 2000 times", hostile::BlockOfBulges(15000, 0.04, 2000, 0.3),
       true},
      {"a 100 KB text inserted 3000 times", hostile::BlockOfLongText(100000, 3000, 10), true},
      {"m_circle_1e39", Fixture("m_circle_1e39.dxf"), false},
      {"a bulge of 1e10", hostile::HugeBulge(), false},
      {"60000 short texts inserted", hostile::BlockOfLongText(6, 60000, 2.5), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View("Top", c.dxf);
    const Printed p = Print(c.name, [] { CadFunctions::PrintExterior(); });
    ExpectWithinBounds(p, c.name);
    EXPECT_EQ(p.cutReports, c.cut ? 1 : 0) << c.name;
  }
  // The two whose extents make the chosen scale 1:1,000,000, printed to a scale of 1:100: the
  // huge curves reach across the page.
  Printing::vars().PrintScale = 100;
  for (const Case& c : cases) {
    if (c.cut) continue;
    SCOPED_TRACE(c.name + " at 1:100");
    View("Top", c.dxf);
    const Printed p = Print(c.name + " at 1:100", [] { CadFunctions::PrintTop(); });
    ExpectWithinBounds(p, c.name);
    EXPECT_EQ(p.cutReports, 0) << c.name;
  }
}

// Each list of a page stops at its own bound: a side view of 12,000 texts fills the texts' list,
// and the lines after them (that view's circles, the other plane's whole view) still print. The
// side-by-side Side page, Plane 1's view of texts and circles beside Plane 2's sample view.
TEST_F(HostilePages, TooManyTextsLeaveTheLinesOfBothPlanesPrinted) {
  using dxftest::Groups;
  auto view = [](int texts) {
    std::string entities;
    for (int i = 0; i < texts; ++i) {
      entities += Groups({{0, "TEXT"},
                          {8, "0"},
                          {10, hostile::Number((i % 120) * 0.5)},
                          {20, hostile::Number((i / 120) * 0.2)},
                          {40, "0.1"},
                          {1, "t"}});
    }
    for (int i = 0; i < 20; ++i) {
      entities +=
          Groups({{0, "CIRCLE"}, {8, "0"}, {10, hostile::Number(i * 3.0)}, {20, "-5"}, {40, "1"}});
    }
    return dxftest::File(entities);
  };
  auto segments = [](gdi::Rgb colour) {
    size_t n = 0;
    for (const CadFunctions::CadLine& l : CadFunctions::entityLists().CadLineList)
      n += static_cast<gdi::Rgb>(l.Color) == colour;
    return n;
  };
  // The same page with Plane 1's circles alone: what its lines are.
  View("Side", view(0));
  const Printed few = Print("20 circles", [] { CadFunctions::PrintSide(); });
  EXPECT_EQ(few.cutReports, 0);
  const size_t red = segments(kRed), blue = segments(kBlue);
  ASSERT_GE(red, 20u * 8);
  ASSERT_GT(blue, 0u);
  View("Side", view(12000));
  const Printed many = Print("12,000 texts and 20 circles", [] { CadFunctions::PrintSide(); });
  ExpectWithinBounds(many, "12,000 texts");
  EXPECT_EQ(many.cutReports, 1);
  EXPECT_EQ(CadFunctions::CadTextCount(), static_cast<size_t>(CadFunctions::kPageMaxTexts));
  EXPECT_EQ(segments(kRed), red) << "Plane 1's circles, after its texts";
  EXPECT_EQ(segments(kBlue), blue) << "Plane 2's view, after Plane 1's";
}

// Print Images to Scale at a scale the dialog takes but no page can hold: the drawings grow ten
// thousand times; what crosses the page is printed, nothing overflows.
TEST_F(HostilePages, AnAbsurdScaleStillPrintsTheExteriorPage) {
  Printing::vars().PrintScale = 0.0001f;
  const Printed p = Print("scale 1:0.0001", [] { CadFunctions::PrintExterior(); });
  ExpectWithinBounds(p, "scale 1:0.0001");
  EXPECT_GT(CadFunctions::CadLineCount(), 0u);
}

}  // namespace
