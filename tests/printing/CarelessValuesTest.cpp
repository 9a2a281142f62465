// Names and values of a careless aircraft database on the printed pages: a name of 10,000
// characters (the schema says 50; Access and SQLite files hold more), one without a blank in it,
// notes as long and a long text in the last row of the general data. Printed through the page
// pipeline, each shows at most a sane length, cut with an ellipsis, in a few lines that keep
// within the sheet and clear of the page's footer.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "PagePrintingFixture.h"
#include "foundation/General.h"
#include "support/Pdf.h"

namespace {

class CarelessValues : public printingtest::PagePrinting {
 protected:
  void SetUp() override {
    PagePrinting::SetUp();
    if (!testsupport::HavePopplerTools()) GTEST_SKIP() << "poppler-utils not installed";
    std::string words;
    for (int i = 0; words.size() < 10000; ++i) words += "Careless" + std::to_string(i) + " ";
    words.resize(10000);
    const std::string solid(10000, 'W');
    std::string sql;
    ASSERT_TRUE(vb::ReadWholeFile(TOLVANE_SAMPLE_AC_SQL, sql));
    sql += "UPDATE Aircraft SET AcName = '" + words + "', Remarks = '" + words +
           "' WHERE AcNum = 101;"
           "UPDATE Aircraft SET AcName = '" +
           solid + "', EqpExtLavServ = '" + words + "' WHERE AcNum = 102;";
    testsupport::BuildDatabase(dir / "careless.mdb", sql);
    DBase::vars().DBPath = (dir / "careless.mdb").string();
  }
};

TEST_F(CarelessValues, LongNamesAndValuesKeepWithinTheSheetAndClearOfTheFooter) {
  struct Case {
    const char* page;
    void (*print)();
  };
  const Case cases[] = {{"Aircraft", &CadFunctions::PrintAircraft},
                        {"General", &CadFunctions::PrintGeneral}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const QString file = OpenPdfJob(std::string(c.page) + ".pdf");
    c.print();
    Printing::Printer().endDoc();
    printingtest::SavePageForLooking(file, 1, 100, QString("careless_%1.png").arg(c.page));
    const std::vector<testsupport::PdfWord> words = testsupport::PdfPageWords(file, 1);
    // The footer: "Page 1 of 1" at the foot of the sheet.
    double footer = 792;
    for (const testsupport::PdfWord& w : words)
      if (w.text == "Page" && w.yMin > 700) footer = w.yMin;
    ASSERT_LT(footer, 792);
    int careless = 0, solid = 0;
    for (const testsupport::PdfWord& w : words) {
      const std::string where = w.text.left(20).toStdString() + " at (" + std::to_string(w.xMin) +
                                ", " + std::to_string(w.yMin) + ")";
      EXPECT_GE(w.xMin, 0) << where;
      EXPECT_LE(w.xMax, 612) << where;
      EXPECT_GE(w.yMin, 0) << where;
      if (w.yMin < footer - 1) {
        EXPECT_LT(w.yMax, footer) << where;
      }
      careless += w.text.startsWith("Careless");
      solid += w.text.startsWith("WWW");
    }
    // Each value keeps to its cell: no word is written over another (a name over the other
    // plane's column or over the rows below it). pdftotext's boxes run from the font's ascent to
    // its descent, so two lines 1.5 heights apart meet by a little: a word meets another when
    // their boxes overlap by more than a third of the lower one's height.
    for (size_t i = 0; i < words.size(); ++i)
      for (size_t j = i + 1; j < words.size(); ++j) {
        const testsupport::PdfWord &a = words[i], &b = words[j];
        const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
        const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
        const double least = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
        EXPECT_FALSE(across > 0.5 && down > least / 3)
            << a.text.left(20).toStdString() << " at (" << a.xMin << ", " << a.yMin << ") meets "
            << b.text.left(20).toStdString() << " at (" << b.xMin << ", " << b.yMin << ")";
      }
    // Each name in a few lines beside the other's (and the notes, the last row, as few), cut
    // with an ellipsis: kValueChars characters at most, where the whole name had a thousand
    // words.
    EXPECT_GT(careless, 10);
    EXPECT_LT(careless, 3 * static_cast<int>(General::kValueChars) / 10);
    EXPECT_GE(solid, 1);
    EXPECT_LE(solid, 12);
    EXPECT_TRUE(testsupport::PdfPageText(file, 1).contains(QString::fromUtf8("\u2026")));
  }
}

}  // namespace
