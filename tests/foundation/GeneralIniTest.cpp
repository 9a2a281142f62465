/*
 * Tests how General reads and writes the settings file. IniBool, IniStr and IniVal look up a
 * section and key in the file named by General::vars().IniFileName, and WriteINI creates, replaces
 * or appends a key there. Each test resets program state and points that name at a file in a fresh
 * temporary folder. It then writes the file text through Write and checks the returned values or
 * the exact bytes left in the file. The failure tests make the file read-only or name a missing
 * folder, then check the return value, ErrorCount and the ERROR.LOG line written in the current
 * directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/General.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/StateReset.h"
#include "support/FakeHooks.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadText;

class GeneralIni : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  ui::ScopedFakeHooks hooks;
  // dir must be declared above file, since members are built in declaration order and file is made
  // from dir.
  fs::path file = dir / "Tolvane.ini";

  // The reset comes first so that counters and remembered failures from an earlier test cannot
  // change this one; handling on means failures are reported and the caller goes on.
  void SetUp() override {
    vb::ResetProgramState();
    General::vars().ErrorHandlingOn = 1;
    General::vars().IniFileName = file.string();
  }
  void TearDown() override { vb::ResetProgramState(); }
  // Binary mode keeps the "\r\n" pairs of the readers test as written, and each call truncates the
  // file, so every case starts from only its own text.
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(GeneralIni, IniBoolFindsTrueAnywhereInTheValue) {
  struct Case {
    const char* value;
    bool defaultValue, expected;
  };
  // Only a value holding "true", in any case, reads true; "1", "Yes", "On" and "-1" read false,
  // and only an empty value gives the default.
  const Case cases[] = {
      {"", true, true},      {"", false, false},      {"0", true, false},
      {"No", true, false},   {"1", false, false},     {"Yes", false, false},
      {"On", false, false},  {"-1", false, false},    {"True", false, true},
      {"true", false, true}, {"untrue", false, true}, {"not true", false, true},
  };
  for (const Case& c : cases) {
    Write(std::string("[Settings]\nHandleErrors=") + c.value + "\n");
    EXPECT_EQ(General::IniBool("Settings", "HandleErrors", c.defaultValue), c.expected)
        << '"' << c.value << '"';
  }
  // A key absent from the section gives the default, as an absent file does after the remove
  // below.
  EXPECT_TRUE(General::IniBool("Settings", "Missing", true));
  fs::remove(file);
  EXPECT_TRUE(General::IniBool("Settings", "HandleErrors", true));
}

TEST_F(GeneralIni, ReadersFollowTheProfileRules) {
  // CRLF endings, blanks around the key and value, a quoted value, a ';' inside a value and a
  // value longer than the readers keep.
  Write(
      "; settings of the program\r\n"
      "[Settings]\r\n"
      "  FormColor =  \"Light Blue\"  \r\n"
      "Scale=12.5 in\r\n"
      "Name=abc\r\n"
      "Note=a;b\r\n"
      "[Print Locations]\r\n"
      "TopX1=&H10\r\n"
      "Long=" +
      std::string(300, 'x') + "\r\n");
  // Section and key match whatever their case, the blanks are trimmed and the surrounding quotes
  // are dropped.
  EXPECT_EQ(General::IniStr("settings", "formcolor"), "Light Blue");
  // A ';' inside a value is kept; only the line that starts with ';' is a comment.
  EXPECT_EQ(General::IniStr("Settings", "Note"), "a;b");
  // IniVal takes the leading number and ignores the text after it; "abc" and a missing key both
  // give 0.
  EXPECT_EQ(General::IniVal("Settings", "Scale"), 12.5);
  EXPECT_EQ(General::IniVal("Settings", "Name"), 0);
  EXPECT_EQ(General::IniVal("Settings", "Missing"), 0);
  // "&H10" is read as hexadecimal 10, that is 16.
  EXPECT_EQ(General::IniVal("Print Locations", "TopX1"), 16);
  // The 300-character value comes back cut to 254 characters.
  EXPECT_EQ(General::IniStr("Print Locations", "Long"), std::string(254, 'x'));
  EXPECT_EQ(General::IniStr("Nowhere", "Name"), "");
  General::vars().IniFileName = (dir / "none.ini").string();
  EXPECT_EQ(General::IniStr("Settings", "Name"), "");
  // hooks records every status text, so an empty list shows that nothing was reported.
  EXPECT_TRUE(hooks.statusTexts.empty());  // a missing file is no error
}

TEST_F(GeneralIni, IsTrueUpperCasesAndSearches) {
  // The text is upper-cased and then searched for TRUE, so any case and "untrue" match, while a
  // blank inside the word does not.
  EXPECT_TRUE(General::IsTrue("TrUe"));
  EXPECT_TRUE(General::IsTrue("untrue"));
  EXPECT_FALSE(General::IsTrue("T rue"));
  EXPECT_FALSE(General::IsTrue(""));
}

TEST_F(GeneralIni, WriteIniCreatesReplacesAndAppends) {
  // With no file yet, the section header and the key are written, each line ending in a bare "\n".
  General::WriteINI("Settings", "CategorySelected", "Jets");
  EXPECT_EQ(ReadText(file), "[Settings]\nCategorySelected=Jets\n");
  Write("[Settings]\n; last category\nCategorySelected=Jets\n\n[Database]\nDBName=ac.mdb\n");
  // A lower-case section name finds "[Settings]", and the header keeps its own case. The key is
  // replaced where it stands, after the comment line.
  General::WriteINI("settings", "CategorySelected", "Helicopters");
  // A new key goes to the end of its section, above the blank line that comes before the next
  // section.
  General::WriteINI("Settings", "Aircraft1", "[12]Corvane CX-9");
  // A new key in the last section goes at the end of the file.
  General::WriteINI("Database", "DXFFileDate", "3/15/2024 10:00:00 AM");
  EXPECT_EQ(
      ReadText(file),
      "[Settings]\n; last category\nCategorySelected=Helicopters\nAircraft1=[12]Corvane CX-9\n"
      "\n[Database]\nDBName=ac.mdb\nDXFFileDate=3/15/2024 10:00:00 AM\n");
  EXPECT_EQ(General::IniStr("Database", "DXFFileDate"), "3/15/2024 10:00:00 AM");
}

TEST_F(GeneralIni, WriteIniStoresValuesAsTheirText) {
  // Booleans are written as "True" and "False", and the double 0.25 as "0.25".
  General::WriteINI("Settings", "PlotPreview", true);
  General::WriteINI("Settings", "StartFresh", false);
  General::WriteINI("Settings", "Scale", 0.25);
  EXPECT_EQ(General::IniStr("Settings", "PlotPreview"), "True");
  EXPECT_EQ(General::IniStr("Settings", "StartFresh"), "False");
  EXPECT_EQ(General::IniStr("Settings", "Scale"), "0.25");
}

TEST_F(GeneralIni, LineBreaksInAValueBecomeBlanks) {
  // "\r\n", "\n" and "\r" each become one blank, so the value stays on a single line.
  General::WriteINI("Settings", "Aircraft2", "[7]Two\r\nLines\nand\rmore");
  EXPECT_EQ(General::IniStr("Settings", "Aircraft2"), "[7]Two Lines and more");
  EXPECT_EQ(ReadText(file), "[Settings]\nAircraft2=[7]Two Lines and more\n");
}

// A write that fails keeps the file as it was and is reported through the common handler,
// naming the file and the reason: once for a run of writes failing alike (a save writes
// several keys), again when another failure comes or after a write that worked.
TEST_F(GeneralIni, AFailedWriteKeepsTheFileAndIsReportedOncePerFailure) {
  // Moves into the test folder so that ERROR.LOG is written there; the destructor returns to the
  // saved directory when the test ends.
  struct LogHere {  // ERROR.LOG in the test's folder, for the length of the test
    fs::path saved = vb::CurDir();
    explicit LogHere(const fs::path& folder) { vb::ChDir(folder); }
    ~LogHere() { vb::ChDir(saved); }
  } logHere(dir.path());
  Write("[Settings]\nStartFresh=False\n");
  // The file is left read-only, so writing it fails while reading it still works.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_FALSE(General::WriteINI("Settings", "StartFresh", "True"));
  EXPECT_FALSE(General::WriteINI("Settings", "Aircraft1", "[7]Seven"));
  EXPECT_EQ(General::IniStr("Settings", "StartFresh"), "False");
  EXPECT_EQ(ReadText(file), "[Settings]\nStartFresh=False\n");
  // Two writes fail the same way, yet only one error is counted.
  EXPECT_EQ(General::vars().ErrorCount, 1);
  const std::string log = ReadText(dir / "ERROR.LOG");
  EXPECT_NE(log.find("[General:WriteINI]<Err:75>Cannot write the settings file " + file.string() +
                     " (Permission denied): settings are not saved"),
            std::string::npos)
      << log;
  const fs::path missing = dir / "missing" / "Tolvane.ini";
  General::vars().IniFileName = missing.string();
  // A folder that does not exist is a new failure, so it is counted once and the folder is not
  // created.
  EXPECT_FALSE(General::WriteINI("Settings", "StartFresh", "True"));
  EXPECT_FALSE(General::WriteINI("Settings", "StartFresh", "True"));
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_EQ(General::vars().ErrorCount, 2);
  EXPECT_NE(ReadText(dir / "ERROR.LOG").find(missing.string() + " (No such file or directory)"),
            std::string::npos);
  // A write that works clears the memory: the same failure later is reported again.
  General::vars().IniFileName = file.string();
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  // This write succeeds, which clears the remembered failure, so the repeat of the missing-folder
  // failure below raises the count to 3.
  EXPECT_TRUE(General::WriteINI("Settings", "StartFresh", "True"));
  General::vars().IniFileName = missing.string();
  EXPECT_FALSE(General::WriteINI("Settings", "StartFresh", "True"));
  EXPECT_EQ(General::vars().ErrorCount, 3);
  // Failures are reported in the log and the count only, never in a message box.
  EXPECT_TRUE(hooks.boxes.empty());
}

}  // namespace

// With error handling off ("HandleErrors=False"), a failed write is still reported, once, and
// the program goes on: nothing is thrown to the caller.
TEST_F(GeneralIni, AFailedWriteIsReportedAndGoesOnWithHandlingOff) {
  const fs::path saved = vb::CurDir();
  vb::ChDir(dir.path());
  // Handling off is the setting that would otherwise let an error leave the procedure; here
  // WriteINI must still return false without throwing.
  General::vars().ErrorHandlingOn = 0;
  Write("[Settings]\nStartFresh=False\n");
  fs::permissions(file, fs::perms::owner_read);
  bool stored = true;
  EXPECT_NO_THROW(stored = General::WriteINI("Database", "DXFFileDate", "2026-03-04 05:06:07"));
  EXPECT_FALSE(stored);
  // The second failing write, to another section and key, is not counted again, so ErrorCount
  // stays 1.
  EXPECT_NO_THROW(General::WriteINI("Settings", "Aircraft1", "[7]Seven"));
  EXPECT_EQ(ReadText(file), "[Settings]\nStartFresh=False\n");
  EXPECT_EQ(General::vars().ErrorCount, 1);
  EXPECT_NE(ReadText(dir / "ERROR.LOG")
                .find("[General:WriteINI]<Err:75>Cannot write the settings file " + file.string()),
            std::string::npos);
  EXPECT_TRUE(hooks.boxes.empty());
  vb::ChDir(saved);
}
