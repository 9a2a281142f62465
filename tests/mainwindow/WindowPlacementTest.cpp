// The window placed as the settings store says, on screens of several sizes at scale factors 1
// and 2: a stored window larger than the screen's available area, or partly off it, comes back
// fitted to the area (keeping its place where it fits), and the store afterwards holds the
// window as it stands. Each test needs a screen of its own: it sets the offscreen platform's
// screen (and the scale factor) before its Qt application starts, so it runs in a process of
// its own, as CTest runs every test.
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "WidgetsFixture.h"
#include "mainwindow/ControlNames.h"
#include "support/TestSupport.h"

namespace {

using namespace mwtest;
using MainForm::frmMain;

struct Screen {
  int width, height;  // device pixels
  int scale;          // QT_SCALE_FACTOR
};

std::string Name(const Screen& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + "_scale" +
         std::to_string(s.scale);
}

// A stored window, in the screen's (logical) pixels, by the fraction of the available area it
// takes and where it stands.
struct Saved {
  const char* what;
  double left, top;  // fractions of the area's width and height
  double width, height;
};
constexpr Saved kSaved[] = {
    {"fits", 0.05, 0.05, 0.6, 0.6},
    {"wider", 0.05, 0.05, 1.3, 0.6},
    {"higher", 0.05, 0.05, 0.6, 1.4},
    {"wider and higher", 0.05, 0.05, 1.5, 1.5},
    {"partly off to the right and below", 0.7, 0.6, 0.6, 0.6},
    {"the whole area from its corner", 0.0, 0.0, 1.0, 1.0},
    {"larger, placed at the far corner", 0.9, 0.9, 2.0, 2.0},
};

class WindowPlacement : public MainWindowTest, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    const Screen s = GetParam();
    if (!qApp) {
      const std::string config = (dir / "screens.json").string();
      ASSERT_TRUE(vb::WriteFileAtomic(
          config, "{\"screens\":[{\"name\":\"S\",\"x\":0,\"y\":0,\"width\":" +
                      std::to_string(s.width) + ",\"height\":" + std::to_string(s.height) +
                      ",\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}"));
      qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
      qputenv("QT_SCALE_FACTOR", QByteArray::number(s.scale));
    }
    QtApp();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    if (screen->geometry().size() * s.scale != QSize(s.width, s.height) ||
        screen->devicePixelRatio() != s.scale)
      GTEST_SKIP() << "needs a process of its own for its screen (CTest gives it one)";
    MainWindowTest::SetUp();
    WriteIni("[Settings]\nHandleErrors=True\n[Database]\nDBName=ac.mdb\nDxfDBName=dxf.mdb\n");
    std::string sql;
    ASSERT_TRUE(vb::ReadWholeFile(TOLVANE_SAMPLE_AC_SQL, sql));
    testsupport::BuildDatabase(dir / "ac.mdb", sql);
    std::filesystem::copy_file(TOLVANE_SAMPLE_DXF_DB, dir / "dxf.mdb");
  }

  // The window's outer frame as the settings store file holds it, in pixels (15 twips each); a
  // value that is missing or not a whole pixel reads as -1.
  QRect StoredRect() {
    const std::string text = testsupport::ReadText(dir / "registry.ini");
    auto px = [&](const std::string& name) {
      std::smatch m;
      if (!std::regex_search(text, m, std::regex("\"" + name + "\"=\"(-?[0-9]+)\""))) return -1;
      const int twips = std::stoi(m[1]);
      return twips % 15 == 0 ? twips / 15 : -1;
    };
    return QRect(px("Left"), px("Top"), px("Width"), px("Height"));
  }
};

TEST_P(WindowPlacement, AStoredWindowComesBackFittedToTheScreenAndIsStoredAsItStands) {
  const Screen s = GetParam();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Saved& saved : kSaved) {
    SCOPED_TRACE(saved.what);
    const QRect stored(area.left() + int(saved.left * area.width()),
                       area.top() + int(saved.top * area.height()),
                       int(saved.width * area.width()), int(saved.height * area.height()));
    Registry::LoadDefaults();
    Registry::Settings& reg = Registry::RegSettings();
    reg.Aircraft1 = "101";
    reg.Aircraft2 = "102";
    reg.ProgramVersion = MainForm::VersionText();
    reg.Left = frmMain::Twips(stored.left());
    reg.Top = frmMain::Twips(stored.top());
    reg.Width = frmMain::Twips(stored.width());
    reg.Height = frmMain::Twips(stored.height());
    ASSERT_EQ(Registry::SaveRegData(), 0);

    auto w = StartedWindow();
    ASSERT_TRUE(AwaitExposed(w.get()));
    // The frame is known once the window is shown; the place is asked for again then.
    testsupport::Pump(250);
    const QRect frame = w->frameGeometry();
    const QSize least = w->minimumSize() + (frame.size() - w->geometry().size());
    // Each axis: the window's span, the stored one, the area's, the least length, the screen's
    // device pixels.
    struct Axis {
      const char* name;
      int start, length, storedStart, storedLength, areaStart, areaLength, least, device;
    };
    const Axis axes[] = {
        {"across", frame.left(), frame.width(), stored.left(), stored.width(), area.left(),
         area.width(), least.width(), s.width},
        {"down", frame.top(), frame.height(), stored.top(), stored.height(), area.top(),
         area.height(), least.height(), s.height},
    };
    for (const Axis& a : axes) {
      SCOPED_TRACE(a.name);
      // No longer than the area, unless the window cannot be that small; never below its least
      // length.
      EXPECT_EQ(a.length, std::clamp(a.storedLength, a.least, std::max(a.least, a.areaLength)));
      // Within the area where it fits; from the area's edge where it cannot.
      if (a.least <= a.areaLength) {
        EXPECT_GE(a.start, a.areaStart);
        EXPECT_LE(a.start + a.length, a.areaStart + a.areaLength);
        EXPECT_LE(a.length * s.scale, a.device) << "device pixels";
      } else {
        EXPECT_EQ(a.start, a.areaStart);
      }
      // Where it fitted as stored, it keeps its place.
      if (a.storedStart + a.storedLength <= a.areaStart + a.areaLength &&
          a.storedLength >= a.least) {
        EXPECT_EQ(a.start, a.storedStart);
      }
    }
    if (area.contains(stored) && stored.width() >= least.width() &&
        stored.height() >= least.height()) {
      EXPECT_EQ(frame, stored);
    }

    // The settings take the window as it stands: what File > New saves now, and shut-down.
    w->findChild<QAction*>(MainForm::ctl::mnuFileNew)->trigger();
    EXPECT_EQ(StoredRect(), frame);
    const QRect atClose = w->frameGeometry();
    w->close();
    w.reset();
    EXPECT_EQ(StoredRect(), atClose);
    EXPECT_EQ(General::vars().ErrorCount, 0);
  }
}

// A laptop's 1366 x 768, a 1400 x 1000 screen, a small 1024 x 600 one and one smaller than the
// window's least size, each at scale factors 1 and 2.
INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement,
                         ::testing::Values(Screen{1366, 768, 1}, Screen{1366, 768, 2},
                                           Screen{1400, 1000, 1}, Screen{1400, 1000, 2},
                                           Screen{1024, 600, 1}, Screen{1024, 600, 2},
                                           Screen{600, 400, 1}, Screen{600, 400, 2}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return Name(info.param);
                         });

}  // namespace
