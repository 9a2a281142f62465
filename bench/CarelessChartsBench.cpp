// Draws every chart of the sample jets (101/102) and helicopters (201/202), read from a careless
// copy of the sample database, onto a chart picture of the window's default size (318 x 410;
// 644 x 410 for the only chart of its tab). In the copy every "Graph Notes" row has a size of
// 1e30, 10,000, -3 or 0 and a text of 110 KB with tabs, line breaks and other control
// characters; every "Graph Qualifier" row has such a text; and the jets' block fuel chart has
// 5,000 notes more, with short texts and the same sizes. Each chart should take well under
// 100 ms: no size, text or count of notes may freeze the window.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "charts/Chart.h"
#include "charts/ChartBuilders.h"
#include "drawings/CadFunctions.h"
#include "foundation/DBase.h"
#include "foundation/General.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "platform/gdi/QtCanvas.h"
#include "platform/runtime/Files.h"
#include "support/ErrorsGoOn.h"
#include "support/Fixtures.h"

namespace {

// A size for row number n: 1e30, 10,000, -3 or 0 in turn.
constexpr const char* kCarelessSize =
    "CASE %1 % 4 WHEN 0 THEN 1e30 WHEN 1 THEN 10000 WHEN 2 THEN -3 ELSE 0 END";

std::string Sized(const std::string& rowNumber) {
  std::string s = kCarelessSize;
  s.replace(s.find("%1"), 2, rowNumber);
  return s;
}

// 110 KB: 10,000 times "Max.", a tab, "r", SOH, ESC, CR LF and "g".
constexpr const char* kLongText =
    "replace(hex(zeroblob(10000)), '00', 'Max.' || char(9) || 'r' || char(1) || char(27) || "
    "char(13) || char(10) || 'g')";

std::string CarelessSql() {
  return std::string("UPDATE \"Graph Notes\" SET \"Size\" = ") + Sized("rowid") +
         ", Notes = " + kLongText + ";\n" +
         "UPDATE \"Graph Qualifier\" SET Notes = " + kLongText + ";\n" +
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)\n"
         "INSERT INTO \"Graph Notes\" (GRAPH, AcNum, NotesX, NotesY, Notes, Align, \"Size\")\n"
         "SELECT 'BlockFuel', 101, 200 + i % 3000, 1000 + (i * 7) % 20000, 'Note ' || i || "
         "char(9) || char(7), CASE i % 3 WHEN 0 THEN 'Left' WHEN 1 THEN 'Center' ELSE 'Right' "
         "END, " +
         Sized("i") + " FROM n;\n";
}

struct Pair {
  const char* name;
  const char* ac1;
  const char* ac2;
  int aircraftClass;
  std::vector<int> charts;
};
const Pair kPairs[] = {
    {"jets", "101", "102", 1, {1, 2, 3, 14, 9, 8, 12, 13}},
    {"helicopters", "201", "202", 2, {1, 2, 11, 10, 13, 4, 6, 5, 7, 15, 16}},
};

void Choose(const Pair& pair) {
  Registry::RegSettings().Aircraft1 = pair.ac1;
  Registry::RegSettings().Aircraft2 = pair.ac2;
  Registry::RegSettings().PlaneColor1 = 0x0000FF;
  Registry::RegSettings().PlaneColor2 = 0xFF0000;
  Globals::vars().AircraftClass = static_cast<int16_t>(pair.aircraftClass);
  Globals::vars().WATChart = 1;
  CadFunctions::vars().ShowPlane1 = CadFunctions::vars().ShowPlane2 = true;
  Globals::vars().UserGeoLCIDNumber = 409;
}

// One chart read from the database, its notes and qualifier included, as a tab switch reads it.
void DrawChart(benchmark::State& state, const Pair& pair, int chart) {
  Choose(pair);
  const bool alone = chart == 3 || chart == 13;
  gdi::PictureCanvas picture(alone ? 644 : 318, 410);
  for (auto _ : state) {
    Chart::vars().ChartLabelsLoaded[chart] = false;
    ChartBuilders::BuildChart(chart, picture, true);
  }
  state.counters["notes"] = static_cast<double>(Chart::vars().ChartLabels[chart].size());
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testsupport::TempDir dir;
  std::string sql;
  if (!vb::ReadWholeFile(TOLVANE_SAMPLE_AC_SQL, sql)) return 1;
  testsupport::BuildDatabase(dir / "ac.mdb", sql + "\n" + CarelessSql());
  General::resetForTest();
  // What the database holds wrong is reported (ERROR.LOG in the temporary folder) and the
  // drawing goes on, as in the program; no error box waits for anyone.
  vb::ChDir(dir.path());
  testsupport::ReportErrorsAndGoOn();
  DBase::vars().DBPath = (dir / "ac.mdb").string();
  for (const Pair& pair : kPairs)
    for (int chart : pair.charts)
      benchmark::RegisterBenchmark(
          (std::string("BM_CarelessChart/") + pair.name + "/" + std::to_string(chart) + "-" +
           Chart::ChartKey(chart))
              .c_str(),
          [&pair, chart](benchmark::State& state) { DrawChart(state, pair, chart); })
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
