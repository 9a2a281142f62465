// A chart picture on a screen of device pixel ratio 2 (this program sets QT_SCALE_FACTOR=2 before
// its Qt application starts):
// the chart is drawn with two image pixels to each screen pixel, as sharp as the drawing tabs,
// and the hover still finds the point under the mouse in screen pixels. A drawing view exported
// as a bitmap has the view's device pixels, as the screen shows it. The notes of every chart
// stand at their points, or beside them, and the WAT qualifiers are no smaller than the tick
// labels, at every size the window gives its chart pictures.
#include <QImage>
#include <QMouseEvent>
#include <QTabBar>

#include "NotesAtEveryWindowSize.h"
#include "WidgetSupport.h"
#include "WidgetsFixture.h"
#include "charts/ChartHover.h"
#include "charts/ChartTestSupport.h"
#include "mainwindow/ChartPicture.h"
#include "mainwindow/ControlNames.h"
#include "mainwindow/MenuCommands.h"
#include "mainwindow/frmMain.h"

namespace {

namespace ctl = MainForm::ctl;

// Before main(), and so before the Qt application: every screen of this program has twice as
// many device pixels as screen pixels, on a screen of 3840 x 2160 device pixels (1920 x 1080
// screen pixels), where the window stands at the size the store gives it.
const bool kScaledScreen = qputenv("QT_SCALE_FACTOR", "2");
const bool kHiDpiScreen =
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TOLVANE_HIDPI_SCREEN);

class HiDpiChartPicture : public charttest::SampleDatabaseFixture {
 protected:
  void SetUp() override {
    mwtest::QtApp();
    SampleDatabaseFixture::SetUp();
    Choose("101", "102", 1);
  }
};

TEST_F(HiDpiChartPicture, TheChartIsDrawnAtTheScreensDevicePixelRatio) {
  MainForm::ChartPicture picture(ctl::chrtPayload);
  picture.resize(400, 300);
  picture.show();
  ASSERT_EQ(picture.devicePixelRatioF(), 2) << "run with QT_SCALE_FACTOR=2";
  ASSERT_TRUE(mwtest::Await([&] { return !picture.ChartImage().isNull(); }));
  const QImage chart = picture.ChartImage();
  EXPECT_EQ(chart.devicePixelRatio(), 2);
  EXPECT_EQ(chart.size(), QSize(800, 600));
  EXPECT_EQ(chart.deviceIndependentSize(), QSizeF(400, 300));
  // The chart's lines are drawn in image pixels: a plane's red reaches image pixels that a
  // picture of 400 x 300 scaled up twice would not hold on their own (odd columns beside even).
  int red = 0;
  for (int y = 0; y < chart.height(); ++y)
    for (int x = 0; x < chart.width(); ++x) red += chart.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_GT(red, 4 * 40);

  // A point of plane 1's curve, in screen pixels: moving there shows its pop-up.
  const ChartHover::Position at = ChartHover::PopupPosition(13, 1, 2);
  const QPointF pixel(at.x * 400 / 100.0, at.y * 400 / 100.0);
  QMouseEvent move(QEvent::MouseMove, pixel, picture.mapToGlobal(pixel), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&picture, &move);
  EXPECT_EQ(ChartHover::vars().PopupPoint[13], 2);
  EXPECT_EQ(ChartHover::vars().PopupSeries[13], 1);
  EXPECT_NE(picture.ShownImage(), chart);
  EXPECT_EQ(picture.ShownImage().devicePixelRatio(), 2);
  EXPECT_EQ(errors(), 0);
}

// File > Export as BMP of the Top tab of 101/102 on that screen: the bitmap holds the view's
// device pixels, twice its width and height, as the screen shows it.
class HiDpiExport : public mwtest::SamplePairRun {};

struct AnswerOnce final : MainForm::SaveDialog {
  std::string file;
  std::string GetSaveFileName(const MainForm::SaveRequest&) override { return file; }
};

TEST_F(HiDpiExport, TheBitmapHasTheViewsDevicePixels) {
  Start("101", "102");
  w->findChild<QTabBar*>(ctl::SSTab)->setCurrentIndex(2);
  ASSERT_TRUE(mwtest::Await([&] { return MainForm::vars().TabDrawn[2]; }));
  dxf::DrawingWidget* view = w->CAD(2);
  ASSERT_EQ(view->devicePixelRatioF(), 2) << "run with QT_SCALE_FACTOR=2";
  AnswerOnce save;
  save.file = (dir / "top.bmp").string();
  w->SetSaveDialog(&save);
  w->mnuFileExport_Click();
  w->SetSaveDialog(nullptr);
  QImage bitmap(QString::fromStdString(save.file));
  ASSERT_FALSE(bitmap.isNull());
  EXPECT_EQ(bitmap.size(), QSize(view->width() * 2, view->height() * 2));
  // Plane 1's red and Plane 2's blue are there.
  long red = 0, blue = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    for (int x = 0; x < bitmap.width(); ++x) {
      red += bitmap.pixel(x, y) == qRgb(255, 0, 0);
      blue += bitmap.pixel(x, y) == qRgb(0, 0, 255);
    }
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);
  EXPECT_EQ(General::vars().ErrorCount, 0);
}

// The WAT page's qualifiers at every window size: no smaller than the charts' tick labels, their
// lines within their labels, cut with an ellipsis where the label holds too few.
class HiDpiQualifiers : public mwtest::SamplePairRun {};

TEST_F(HiDpiQualifiers, TheWatQualifiersAreNoSmallerThanTheTickLabels) {
  Start("201", "202");
  ASSERT_EQ(w->devicePixelRatioF(), 2) << "run with QT_SCALE_FACTOR=2";
  w->findChild<QTabBar*>(ctl::SSTab)->setCurrentIndex(MainForm::Tab::WAT);
  ASSERT_TRUE(mwtest::Await([&] { return MainForm::vars().CurrentTab == MainForm::Tab::WAT; }));
  for (QSize size : mwtest::WindowSizesToTry(w->minimumSize())) {
    w->resize(size);
    ASSERT_TRUE(mwtest::Await([&] { return w->size() == size; }));
    for (const char* name : {ctl::lblWATCorp, ctl::lblWATUtil})
      for (const std::string& fault :
           mwtest::QualifierFaults(*w->findChild<MainForm::QualifierLabel*>(name)))
        ADD_FAILURE() << size.width() << " x " << size.height() << ": " << fault;
  }
  EXPECT_EQ(General::vars().ErrorCount, 0);
}

// The notes of every chart of the sample pairs (and of jet 101 alone) at every size the window
// gives its chart pictures, drawn at the screen's two device pixels to each screen pixel.
class HiDpiNotes : public mwtest::SamplePairRun,
                   public ::testing::WithParamInterface<mwtest::NotesPair> {};

TEST_P(HiDpiNotes, EachNoteStandsAtItsPointOrBesideItAtEveryWindowSize) {
  Start(GetParam().aircraft1, GetParam().aircraft2);
  ASSERT_EQ(w->devicePixelRatioF(), 2) << "run with QT_SCALE_FACTOR=2";
  mwtest::ExpectEveryNoteAtEveryWindowSize(
      *w, std::string(GetParam().aircraft1) + "-" + GetParam().aircraft2 + "-hidpi");
}

INSTANTIATE_TEST_SUITE_P(SamplePairs, HiDpiNotes, ::testing::ValuesIn(mwtest::kNotesPairs),
                         mwtest::NotesPairName);

}  // namespace
