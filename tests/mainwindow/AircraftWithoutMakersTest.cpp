// A database whose offered aircraft have no maker row, a valid database (such an aircraft is
// listed with an empty maker name): the program starts on it with its window, reports nothing,
// and the selection dialog lists every one of them. With an error per aircraft, 1,200 of them
// ended the program at its error limit before its window, at every start.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "WidgetsFixture.h"
#include "mainwindow/ControlNames.h"
#include "support/TestSupport.h"

namespace {

using namespace mwtest;
namespace ctl = MainForm::ctl;

class AircraftWithoutMakers : public Widgets {};

TEST_F(AircraftWithoutMakers, TwelveHundredOfferedAircraftStartWithTheWindowAndAreListed) {
  std::string sql;
  ASSERT_TRUE(vb::ReadWholeFile(TOLVANE_SAMPLE_AC_SQL, sql));
  sql +=
      "WITH RECURSIVE n(k) AS (SELECT 5000 UNION ALL SELECT k + 1 FROM n WHERE k < 6199) "
      "INSERT INTO Aircraft (AcNum, AcTypeName, AcName, AcMfgNum, QTZData) "
      "SELECT k, 'JETS', 'Orphan ' || k, 9999, -1 FROM n;";
  testsupport::BuildDatabase(dir / "ac.mdb", sql);
  std::filesystem::copy_file(TOLVANE_SAMPLE_DXF_DB, dir / "dxf.mdb");
  for (const char* handling : {"False", "True"}) {
    SCOPED_TRACE(std::string("HandleErrors=") + handling);
    vb::ResetProgramState();
    reg::SetStoreFile(dir / "registry.ini");
    vb::SetProgramFolder(dir.path());
    vb::ChDir(dir.path());
    WriteIni(std::string("[Settings]\nHandleErrors=") + handling +
             "\nCategorySelected=Jets\n[Database]\nDBName=ac.mdb\nDxfDBName=dxf.mdb\n");
    auto w = StartedWindow();
    ASSERT_TRUE(w->startup().FirstActivationDone());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(std::filesystem::exists(dir / "ERROR.LOG"))
        << testsupport::ReadText(dir / "ERROR.LOG");
    int offeredJets = 0;
    for (const Globals::AircraftListEntry& e : Globals::vars().AircraftList)
      offeredJets += e.Category == "Jets" && e.QTZData == -1;
    EXPECT_GE(offeredJets, 1200);
    EXPECT_EQ(Globals::AircraftFullName("5000"), "Orphan 5000");

    int listed = -1;
    QString first;
    WhenModal choose([&](QWidget* dialog) {
      auto* list1 = dialog->findChild<QListWidget*>(ctl::List1);
      if (list1) {
        listed = list1->count();
        first = list1->count() > 0 ? list1->item(0)->text() : QString();
      }
      if (auto* cancel = dialog->findChild<QPushButton*>(ctl::cmdCancel)) cancel->click();
    });
    w->findChild<QAction*>(ctl::mnuChoose)->trigger();
    EXPECT_TRUE(choose.seen());
    EXPECT_EQ(listed, offeredJets);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir / "ERROR.LOG"));
    w->close();
    w.reset();
  }
}

}  // namespace
