// What the window shows of a failure: the common handler's text stays in the status bar until
// the next status text takes its place, so that a database that cannot be read or a drawing
// cache that cannot be written is told on the screen, once, and not only in ERROR.LOG. A run on
// the sample data reports nothing and leaves the status bar empty.
#include <QLabel>
#include <QTabBar>
#include <filesystem>
#include <functional>
#include <string>

#include "WidgetsFixture.h"
#include "mainwindow/ControlNames.h"
#include "mainwindow/frmMain.h"
#include "support/TestSupport.h"

namespace {

namespace ctl = MainForm::ctl;
namespace fs = std::filesystem;
using namespace mwtest;

class FailuresOnScreen : public Widgets {
 protected:
  static std::string Status(MainForm::frmMain& w) {
    return w.findChild<QLabel*>(ctl::sbStatusbar_panel1)->text().toStdString();
  }
  static void ShowTab(MainForm::frmMain& w, int tab) {
    w.findChild<QTabBar*>(ctl::SSTab)->setCurrentIndex(tab);
    EXPECT_TRUE(Await([&] { return MainForm::vars().CurrentTab == tab; })) << tab;
  }
  size_t LogLines() {
    const std::string log = testsupport::ReadText(dir / "ERROR.LOG");
    return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
  }
};

TEST_F(FailuresOnScreen, AFailureStaysInTheStatusBarUntilTheNextStatusText) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> spoil;          // the program folder made careless
    int tab;                                             // the tab that meets the failure
    std::function<std::string(const fs::path&)> status;  // what the status bar then says
  };
  const std::string ini = "[Settings]\nHandleErrors=True\n[Database]\nDxfDBName=dxf.mdb\nDBName=";
  const Case cases[] = {
      {"the aircraft database missing", [](const fs::path& d) { fs::remove(d / "ac.mdb"); }, 0,
       [](const fs::path& d) {
         return "[1][SQLite] unable to open database file: " + (d / "ac.mdb").string();
       }},
      {"DBName naming no file",
       [&](const fs::path& d) {
         ASSERT_TRUE(vb::WriteFileAtomic(d / "Tolvane.ini", ini + "acc.mdb\n"));
       },
       0,
       [](const fs::path& d) {
         return "[1][SQLite] unable to open database file: " + (d / "acc.mdb").string();
       }},
      {"an Access file without the aircraft tables",
       [](const fs::path& d) {
         fs::remove(d / "ac.mdb");
         fs::copy_file(fs::path(TOLVANE_ACCESS_FIXTURES) / "nwind.mdb", d / "ac.mdb");
       },
       0, [](const fs::path&) { return std::string("[2][Access] no such table: Aircraft"); }},
      {"a file in the place of the drawing cache",
       [](const fs::path& d) { ASSERT_TRUE(vb::WriteFileAtomic(d / "DXF", "no folder")); }, 2,
       [](const fs::path& d) {
         return "[1]Path/File access error: " + (d / "DXF").string() + " (Not a directory)";
       }},
      // A folder no one may write in (the system's own, whoever runs the program): each view
      // file is told once, Plane 2's last.
      {"a drawing cache that cannot be written",
       [](const fs::path& d) { fs::create_directory_symlink("/sys", d / "DXF"); }, 2,
       [](const fs::path& d) {
         return "[2]Path/File access error: " + (d / "DXF" / "102Top.dxf").string() +
                " (Permission denied)";
       }},
  };
  ASSERT_TRUE(fs::is_directory("/sys"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh program folder and a fresh run of the program.
    TearDown();
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) fs::remove_all(e);
    SetUp();
    ASSERT_TRUE(vb::WriteFileAtomic(dir / "Tolvane.ini", ini + "ac.mdb\n"));
    SampleJetsProgramFolder(dir.path(), true);
    c.spoil(dir.path());
    auto w = StartedWindow();
    ASSERT_TRUE(w->startup().FirstActivationDone());
    if (c.tab != 0) ShowTab(*w, c.tab);
    const std::string told = c.status(dir.path());
    EXPECT_EQ(Status(*w), told);
    // Told once: the log holds each failure the count holds.
    EXPECT_EQ(LogLines(), static_cast<size_t>(General::vars().ErrorCount));
    // The next tab meets the same failure again (the database), which was told, or none (the
    // drawing cache): the text is still there.
    ShowTab(*w, 1);
    EXPECT_EQ(Status(*w), told);
    EXPECT_EQ(hooks.ends, 0);
    w->close();
    EXPECT_TRUE(w->startup().Unloaded());
  }
}

// Normal use with the sample data reports nothing: every tab of a jet pair and a helicopter pair
// leaves the status bar as empty as it starts.
TEST_F(FailuresOnScreen, TheSamplePairsLeaveTheStatusBarEmpty) {
  for (const SamplePair& pair : kSamplePairs) {
    SCOPED_TRACE(pair.tag);
    auto w = StartOnSamplePair(pair.aircraft1, pair.aircraft2);
    ASSERT_TRUE(w->startup().FirstActivationDone());
    auto* tabs = w->findChild<QTabBar*>(ctl::SSTab);
    for (int tab = 0; tab < MainForm::kTabCount; ++tab) {
      if (!tabs->isTabVisible(tab)) continue;
      ShowTab(*w, tab);
      EXPECT_EQ(Status(*w), "") << tab;
    }
    EXPECT_EQ(General::vars().ErrorCount, 0);
    w->close();
  }
}

}  // namespace
