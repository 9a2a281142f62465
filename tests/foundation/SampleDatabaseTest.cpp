// The sample aircraft database the program ships and starts on: it holds every table and
// column the program reads, each aircraft opens a full joined record, and its numbers hang
// together the way real aircraft data does.
#include <gtest/gtest.h>

#include <set>

#include "foundation/DBase.h"
#include "foundation/General.h"
#include "foundation/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/StateReset.h"
#include "support/FakeHooks.h"
#include "support/Fixtures.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh copy of the sample database, built from the shipped SQL script into a
// temporary folder. The program folder, working folder and ini file also point into that folder,
// so nothing outside it is read or written.
class SampleDatabase : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  ui::ScopedFakeHooks hooks;

  void SetUp() override {
    std::string sql;
    // If the script cannot be read, SetUp stops here and the test body does not run.
    ASSERT_TRUE(vb::ReadWholeFile(TOLVANE_SAMPLE_AC_SQL, sql));
    testsupport::BuildDatabase(dir / "ac.mdb", sql);
    // The program state is reset before the settings below are made, so the reset cannot clear
    // them.
    vb::ResetProgramState();
    General::vars().ErrorHandlingOn = 1;
    vb::SetProgramFolder(dir.path());
    vb::ChDir(dir.path());
    General::vars().IniFileName = (dir / "Tolvane.ini").string();
  }
  void TearDown() override {
    // Closing here also covers a test that stopped early with an aircraft still open, as the
    // ASSERT inside the aircraft loop can.
    DBase::CloseDatabase();
    vb::ResetProgramState();
  }

  // Runs a query on the sample and returns its rows' values of `column`.
  std::vector<vb::Variant> Column(const std::string& sql, const std::string& column,
                                  const std::vector<vb::Variant>& params = {}) {
    // Column opens a connection of its own, separate from DBase, so it neither needs nor changes
    // the program's open database. Parameters bind to ?1, ?2 in order, and a query with no rows
    // gives an empty vector.
    adodb::Connection connection;
    connection.open(DBase::ConnectionString((dir / "ac.mdb").string()));
    adodb::Recordset rs;
    rs.open(sql, connection, params);
    std::vector<vb::Variant> values;
    for (; !rs.eof(); rs.moveNext()) values.push_back(rs.fields(column).value());
    return values;
  }
};

TEST_F(SampleDatabase, EveryAircraftIsListedAndOpensAFullRecord) {
  // InitDatabasePaths fills the global aircraft list. The list is 1-based, so the loop runs from 1
  // through AircraftCount.
  DBase::InitDatabasePaths();
  const auto& list = Globals::vars();
  ASSERT_GE(list.AircraftCount, 6);
  std::set<std::string> categories;
  for (int i = 1; i <= list.AircraftCount; ++i) {
    const Globals::AircraftListEntry& entry = list.AircraftList[i];
    categories.insert(entry.Category);
    EXPECT_FALSE(entry.AcName.empty()) << entry.AcNum;
    EXPECT_FALSE(entry.AcMfgName.empty()) << entry.AcNum;
    // Each aircraft opens its joined record into DBRecordset and is closed again before the next
    // one is opened.
    DBase::OpenDatabase(entry.AcNum);
    adodb::Recordset& rs = DBase::vars().DBRecordset;
    ASSERT_FALSE(rs.eof()) << entry.AcNum << " has no corporate record";
    for (const char* column : {"AcName", "AcMfgName", "EngMod", "EngMfgName", "WtMTOGW", "WtBow",
                               "WtUsableFuel", "PilotSeats", "PassSeats"}) {
      EXPECT_FALSE(rs.fields(column).value().isNull()) << entry.AcNum << " " << column;
    }
    EXPECT_LT(rs.fields("WtBow").value().toDouble(), rs.fields("WtMTOGW").value().toDouble())
        << entry.AcNum;
    DBase::CloseDatabase();
  }
  // Equality with this set means every one of the four categories occurs and no other category
  // does.
  EXPECT_EQ(categories, (std::set<std::string>{"Jets", "Pistons", "TurboProps", "Helicopters"}));
  // No open across the whole loop may add to the error count.
  EXPECT_EQ(General::vars().ErrorCount, 0);
}

TEST_F(SampleDatabase, PayloadRangeLinesRunOutwards) {
  // For every aircraft and every GroupID it has in ACDPPR, the points in displayOrder must run
  // outwards. For example, ranges 500 then 990 with payloads 10 then 9.55 pass; an equal range or
  // a rising payload fails.
  for (const vb::Variant& acNum : Column("SELECT DISTINCT AcNum FROM ACDPPR", "AcNum")) {
    std::vector<vb::Variant> groups =
        Column("SELECT DISTINCT GroupID FROM ACDPPR WHERE AcNum = ?1", "GroupID", {acNum});
    for (const vb::Variant& group : groups) {
      const std::string sql =
          "SELECT PRR, PRP FROM ACDPPR WHERE AcNum = ?1 AND GroupID = ?2 ORDER BY displayOrder";
      // The same query runs once per column, and the two result lists line up row by row because
      // both are ordered by displayOrder.
      std::vector<vb::Variant> ranges = Column(sql, "PRR", {acNum, group});
      std::vector<vb::Variant> payloads = Column(sql, "PRP", {acNum, group});
      ASSERT_GE(ranges.size(), 2u) << acNum.toString();
      for (size_t i = 1; i < ranges.size(); ++i) {
        EXPECT_GT(ranges[i].toDouble(), ranges[i - 1].toDouble()) << acNum.toString();
        EXPECT_LE(payloads[i].toDouble(), payloads[i - 1].toDouble()) << acNum.toString();
      }
    }
  }
}

}  // namespace
