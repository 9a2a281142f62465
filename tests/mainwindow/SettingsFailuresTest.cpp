// The program meets settings it cannot read or write: a damaged settings store, a read-only
// Tolvane.ini, a settings store that cannot be written, a stored value that is no number, a
// store path that names no file, a store folder that cannot be written. Each run goes through
// the main window's own start-up and shut-down on the sample databases, as the program runs,
// with error handling off ("HandleErrors=False") and, where the failure shows a box, on: the
// failure is told once, and the program shows its window, closes normally and writes what it
// can.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "mainwindow/ControlNames.h"
#include "platform/runtime/Trap.h"
#include "support/TestSupport.h"

namespace {

using namespace mwtest;
namespace fs = std::filesystem;
namespace ctl = MainForm::ctl;

constexpr const char* kIni =
    "[Settings]\nHandleErrors=False\n[Database]\nDBName=ac.mdb\nDxfDBName=dxf.mdb\n";
constexpr const char* kIniHandling =
    "[Settings]\nHandleErrors=True\n[Database]\nDBName=ac.mdb\nDxfDBName=dxf.mdb\n";

void ReadOnly(const fs::path& file) {
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

// Answers every message box the program shows with OK, as the user would, noting its title and
// text. `beforeAnswer` runs first, while the box is up (what the window manager does then).
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::function<void()> beforeAnswer = {})
      : beforeAnswer_(std::move(beforeAnswer)) {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box == answering_) return;
      answering_ = box;
      boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
      if (beforeAnswer_) beforeAnswer_();
      box->button(QMessageBox::Ok)->click();
    });
    timer_.start();
  }
  std::vector<std::string> boxes;

 private:
  std::function<void()> beforeAnswer_;
  QPointer<QMessageBox> answering_;
  QTimer timer_;
};

// Counts the trace entries of the procedures that run (module:procedure), passing everything on
// to the common handler.
class TraceCounter final : public vb::TrapHandler {
 public:
  TraceCounter() : inner_(vb::CurrentTrapHandler()) { vb::SetTrapHandler(this); }
  ~TraceCounter() override { vb::SetTrapHandler(inner_); }
  TraceCounter(const TraceCounter&) = delete;
  TraceCounter& operator=(const TraceCounter&) = delete;
  bool HandlingOn() override { return inner_ && inner_->HandlingOn(); }
  void TraceEntry(std::string_view module, std::string_view procedure) override {
    ++entries[std::string(module) + ":" + std::string(procedure)];
    if (inner_) inner_->TraceEntry(module, procedure);
  }
  void HandleError(std::string_view module, std::string_view procedure,
                   const vb::Error& error) override {
    if (inner_) inner_->HandleError(module, procedure, error);
  }
  std::map<std::string, int> entries;

 private:
  vb::TrapHandler* inner_;
};

class SettingsFailures : public Widgets {
 protected:
  fs::path store = dir / "registry.ini";
  bool handling = false;

  void SetUp() override {
    Widgets::SetUp();
    SampleJetsProgramFolder(dir.path(), true);
    WriteIni(kIni);
    NewRun();
  }
  // The program started afresh: every module as a new process has it, error handling not yet
  // on (start-up reads "HandleErrors" itself).
  void NewRun() {
    vb::ResetProgramState();
    reg::SetStoreFile(store);
    vb::SetProgramFolder(dir.path());
    vb::ChDir(dir.path());
  }
  // A fresh program folder and run with error handling on or off, the store as SetUp made it.
  void NewRunHandling(bool on) {
    handling = on;
    fs::remove(dir / "Tolvane.ini");
    fs::remove(dir / "ERROR.LOG");
    WriteIni(on ? kIniHandling : kIni);
    NewRun();
  }
  // Starts the program; it must show its window and finish its first activation.
  std::unique_ptr<MainForm::frmMain> Start() {
    std::unique_ptr<MainForm::frmMain> w;
    EXPECT_NO_THROW(w = StartedWindow());
    if (!w) return w;
    EXPECT_EQ(General::vars().ErrorHandlingOn, handling ? 1 : 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->startup().FirstActivationDone());
    return w;
  }
  // Closes the window as the user does; shut-down must run to its last step.
  void Close(std::unique_ptr<MainForm::frmMain>& w) {
    General::vars().TraceEnabled = true;
    General::vars().TraceMode = 1;  // to CODE.LOG only
    EXPECT_NO_THROW(w->close());
    EXPECT_TRUE(w->startup().Unloaded());
    EXPECT_FALSE(w->isVisible());
    const std::string trace = testsupport::ReadText(dir / "CODE.LOG");
    EXPECT_NE(trace.find("[MainForm:UnHookWindow]"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Program End"), std::string::npos) << trace;
    General::vars().TraceEnabled = false;
    w.reset();
  }
  std::string ErrorLog() { return testsupport::ReadText(dir / "ERROR.LOG"); }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

// A damaged store is told at start, kept aside, and the settings start from their defaults; the
// window closes normally and stores its settings afresh, so the next start is clean.
TEST_F(SettingsFailures, ADamagedStoreIsReportedKeptAsideAndTheNextStartIsClean) {
  const std::string damaged =
      "[HKEY_CURRENT_USER\\Software\\Velmora\\Tolvane]\n\"Top\"=\"810\"\n"
      "garbage\n";
  ASSERT_TRUE(vb::WriteFileAtomic(store, damaged));
  {
    BoxAnswerer answer;
    auto w = Start();
    ASSERT_TRUE(w);
    ASSERT_EQ(answer.boxes.size(), 1u);
    EXPECT_EQ(answer.boxes[0].rfind("Error Reading From Registry...: Error The registry store " +
                                        store.string() + " is damaged at line 3; it is kept as ",
                                    0),
              0u)
        << answer.boxes[0];
    EXPECT_EQ(Registry::RegSettings().Aircraft1, "");  // the defaults: no aircraft
    Close(w);
    EXPECT_EQ(answer.boxes.size(), 1u);
  }
  const std::vector<fs::path> aside = testsupport::AsideStores(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testsupport::ReadText(aside[0]), damaged);
  EXPECT_EQ(Count(ErrorLog(), "<Err:75>"), 1u) << ErrorLog();

  // The next start: no report, the settings the last run stored.
  const std::string log = ErrorLog();
  NewRun();
  BoxAnswerer answer;
  auto w = Start();
  ASSERT_TRUE(w);
  EXPECT_TRUE(answer.boxes.empty());
  EXPECT_EQ(reg::StoreProblem(), "");
  EXPECT_EQ(Registry::RegSettings().PlaneColor1, 255);
  Close(w);
  EXPECT_TRUE(answer.boxes.empty());
  EXPECT_EQ(ErrorLog(), log);
  EXPECT_EQ(testsupport::AsideStores(dir.path()), aside);
}

// A read-only Tolvane.ini: the drawing-cache date cannot be noted at start, nor the aircraft at
// shut-down. Told once; the window shows, and shut-down saves the settings store and runs on.
TEST_F(SettingsFailures, AReadOnlyIniIsReportedOnceAndShutDownRunsOn) {
  ReadOnly(dir / "Tolvane.ini");
  BoxAnswerer answer;
  auto w = Start();
  ASSERT_TRUE(w);
  EXPECT_EQ(Registry::RegSettings().Aircraft1, "101");
  EXPECT_EQ(Count(ErrorLog(), "[General:WriteINI]<Err:75>Cannot write the settings file " +
                                  (dir / "Tolvane.ini").string()),
            1u)
      << ErrorLog();
  // A size of its own, which shut-down stores.
  w->SetGeometry({1500, 3000, 18000, 12000});
  const int width = w->Geometry().width;
  EXPECT_NE(width, Registry::RegSettings().Width);
  Close(w);
  EXPECT_TRUE(answer.boxes.empty());
  EXPECT_EQ(Ini(), kIni);
  EXPECT_EQ(Count(ErrorLog(), "<Err:75>"), 1u) << ErrorLog();
  // The settings store was written before the INI keys were tried.
  NewRun();
  Registry::GetRegData();
  EXPECT_EQ(Registry::RegSettings().Width, width);
  EXPECT_EQ(Registry::RegSettings().Aircraft2, "102");
}

// A settings store that cannot be written: View > Metric switches and redisplays, shut-down
// writes the INI keys after the failed save; the failure is told once.
TEST_F(SettingsFailures, AStoreThatCannotBeWrittenIsReportedAndTheProgramGoesOn) {
  ReadOnly(store);
  const std::string before = testsupport::ReadText(store);
  BoxAnswerer answer;
  auto w = Start();
  ASSERT_TRUE(w);
  EXPECT_TRUE(answer.boxes.empty());
  QAction* metric = w->findChild<QAction*>(ctl::mnuViewMetric);
  ASSERT_NE(metric, nullptr);
  EXPECT_NO_THROW(metric->trigger());
  EXPECT_TRUE(DBase::vars().MetricUnits);
  EXPECT_TRUE(metric->isChecked());
  const std::string why =
      "Cannot write the registry store " + store.string() + ": Permission denied";
  EXPECT_EQ(Count(ErrorLog(), "[Registry:WriteRegistryValue]<Err:75>" + why), 1u) << ErrorLog();
  // Shown, not left to the log; the shut-down's save that fails alike is not shown again.
  EXPECT_EQ(answer.boxes,
            std::vector<std::string>{"Error Writing To Registry...: Error " + why + " (75)"});
  Close(w);
  EXPECT_EQ(General::IniStr("Settings", "Aircraft1"), "[101]Aldercrest Aviation Swiftline 6");
  EXPECT_EQ(General::IniStr("Settings", "Aircraft2"), "[102]Vantreux Aerospace Sarrance 8");
  EXPECT_EQ(testsupport::ReadText(store), before);
  EXPECT_EQ(Count(ErrorLog(), "<Err:75>"), 1u) << ErrorLog();
  EXPECT_EQ(answer.boxes.size(), 1u);
  answer.boxes.clear();

  // Closed without Metric first, the failed save at shut-down shows its box, and the INI keys
  // are still written.
  fs::remove(dir / "Tolvane.ini");
  WriteIni(kIni);
  NewRun();
  w = Start();
  ASSERT_TRUE(w);
  Close(w);
  ASSERT_EQ(answer.boxes.size(), 1u);
  EXPECT_EQ(answer.boxes[0], "Error Writing To Registry...: Error " + why + " (75)");
  EXPECT_EQ(General::IniStr("Settings", "Aircraft1"), "[101]Aldercrest Aviation Swiftline 6");
  EXPECT_EQ(testsupport::ReadText(store), before);
}

// A stored value that is no number, as a careless edit leaves it ("Top"="abc"): the program
// starts, tells the value once (start-up reads the record twice), naming the store and the
// value, and takes its default; shut-down writes the record whole, so the next start is clean.
TEST_F(SettingsFailures, AnUnusableStoredValueIsToldOnceAndTheStoreIsWrittenWhole) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "HandleErrors=True" : "HandleErrors=False");
    NewRunHandling(on);
    ASSERT_EQ(Registry::WriteRegistryValue("Top", "abc"), 0);
    ASSERT_EQ(Registry::WriteRegistryValue("ToolbarVisible", "sure"), 0);
    NewRun();
    BoxAnswerer answer;
    auto w = Start();
    ASSERT_TRUE(w);
    const std::string told = "The registry store " + store.string() +
                             " holds settings that cannot be used; each takes its default: Top = "
                             "\"abc\" (Type mismatch), ToolbarVisible = \"sure\" (Type mismatch)";
    EXPECT_EQ(answer.boxes,
              std::vector<std::string>{"Error Reading From Registry...: Error " + told + " (13)"});
    EXPECT_TRUE(Registry::RegSettings().ToolbarVisible);  // its default
    EXPECT_EQ(Registry::RegSettings().Aircraft1, "101");  // the rest is read
    Close(w);
    EXPECT_EQ(answer.boxes.size(), 1u);
    EXPECT_EQ(Count(ErrorLog(), "<Err:"), 1u) << ErrorLog();
    EXPECT_EQ(Count(ErrorLog(), "[Registry:GetRegData]<Err:13>" + told), 1u) << ErrorLog();
    const std::string stored = testsupport::ReadText(store);
    EXPECT_EQ(stored.find("abc"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"ToolbarVisible\"=\"True\""), std::string::npos) << stored;

    NewRun();
    const std::string log = ErrorLog();
    auto again = Start();
    ASSERT_TRUE(again);
    Close(again);
    EXPECT_EQ(answer.boxes.size(), 1u);
    EXPECT_EQ(ErrorLog(), log);
  }
}

// A "Metric" switch that is no boolean: read at the first activation as False, told once.
TEST_F(SettingsFailures, AnUnusableMetricSwitchReadsAsMetricOff) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "HandleErrors=True" : "HandleErrors=False");
    NewRunHandling(on);
    ASSERT_EQ(Registry::WriteRegistryValue("Metric", "yes please"), 0);
    NewRun();
    BoxAnswerer answer;
    auto w = Start();
    ASSERT_TRUE(w);
    EXPECT_FALSE(DBase::vars().MetricUnits);
    EXPECT_FALSE(w->findChild<QAction*>(ctl::mnuViewMetric)->isChecked());
    ASSERT_EQ(answer.boxes.size(), 1u);
    EXPECT_NE(answer.boxes[0].find("Metric = \"yes please\""), std::string::npos)
        << answer.boxes[0];
    Close(w);
    EXPECT_EQ(answer.boxes.size(), 1u);
  }
}

// A store path that names no file: a FIFO, a folder, a device (as TOLVANE_REGISTRY=/dev/null
// does, to keep no settings). Told once; the path is left as it is (nothing renamed aside,
// nothing written over it), and the settings live in memory for the run.
TEST_F(SettingsFailures, AStorePathThatNamesNoFileIsLeftAloneAndTheSettingsLiveForTheRun) {
  struct Kind {
    const char* name;
    const char* what;
    std::function<bool(const fs::path&)> make;
  };
  const Kind kinds[] = {
      {"fifo", "a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"folder", "a folder", [](const fs::path& p) { return fs::create_directory(p); }},
      // A node like /dev/null, made where it harms nothing (only root makes one).
      {"null", "a character device",
       [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
  };
  for (const Kind& kind : kinds) {
    for (bool on : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (on ? " HandleErrors=True" : " HandleErrors=False"));
      store = dir / kind.name;
      if (!fs::exists(fs::symlink_status(store)) && !kind.make(store)) {
        if (std::string_view(kind.name) != "null") ADD_FAILURE() << "cannot make " << kind.what;
        break;
      }
      const fs::file_type type = fs::symlink_status(store).type();
      NewRunHandling(on);
      BoxAnswerer answer;
      auto w = Start();
      ASSERT_TRUE(w);
      EXPECT_EQ(answer.boxes, std::vector<std::string>{
                                  "Error Reading From Registry...: Error The registry store " +
                                  store.string() + " is " + kind.what +
                                  ", not a file: the settings are kept for this run only (75)"});
      EXPECT_EQ(Registry::RegSettings().PlaneColor1, 255);  // the defaults
      // The settings work for the run.
      QAction* metric = w->findChild<QAction*>(ctl::mnuViewMetric);
      EXPECT_NO_THROW(metric->trigger());
      EXPECT_TRUE(DBase::vars().MetricUnits);
      EXPECT_TRUE(Registry::RegistryBoolean("Metric"));
      Close(w);
      EXPECT_EQ(answer.boxes.size(), 1u);
      EXPECT_EQ(Count(ErrorLog(), "<Err:"), 1u) << ErrorLog();
      EXPECT_EQ(fs::symlink_status(store).type(), type);
      EXPECT_TRUE(testsupport::AsideStores(dir.path()).empty());
      for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path() == store) continue;
        EXPECT_EQ(entry.path().filename().string().find(kind.name), std::string::npos)
            << entry.path() << " beside the store";
      }
      EXPECT_EQ(General::IniStr("Settings", "Aircraft1"), "[]");
    }
  }
}

// The store's folder cannot be written and there is no store yet: the key cannot be made.
// Start-up (which reads the record twice and saves it), View > Metric and shut-down each meet
// the failure; it is told once, with the system's reason, and the INI file is still written.
TEST_F(SettingsFailures, AStoreFolderThatCannotBeWrittenIsToldOnce) {
  std::vector<std::pair<fs::path, std::string>> folders;
  ASSERT_TRUE(vb::WriteFileAtomic(dir / "blocker", "a file where the folder should be"));
  folders.push_back({dir / "blocker", "Not a directory"});
  // A folder without write permission stops every user but root.
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (::access((dir / "locked").c_str(), W_OK) != 0)
    folders.push_back({dir / "locked", "Permission denied"});
  for (const auto& [folder, reason] : folders) {
    for (bool on : {false, true}) {
      SCOPED_TRACE(folder.string() + (on ? " HandleErrors=True" : " HandleErrors=False"));
      store = folder / "registry.ini";
      NewRunHandling(on);
      BoxAnswerer answer;
      auto w = Start();
      ASSERT_TRUE(w);
      const std::string why = "Cannot write the registry store " + store.string() + ": " + reason;
      EXPECT_EQ(answer.boxes,
                std::vector<std::string>{"Tolvane: Couldn't Open Registry (CORPDIR)\n\n" + why});
      EXPECT_NO_THROW(w->findChild<QAction*>(ctl::mnuViewMetric)->trigger());
      EXPECT_TRUE(DBase::vars().MetricUnits);
      Close(w);
      EXPECT_EQ(answer.boxes.size(), 1u);
      EXPECT_EQ(Count(ErrorLog(), "<Err:"), 1u) << ErrorLog();
      EXPECT_EQ(Count(ErrorLog(), "<Err:75>Couldn't Open Registry (CORPDIR): " + why), 1u)
          << ErrorLog();
      EXPECT_EQ(General::IniStr("Settings", "Aircraft1"), "[]");
      EXPECT_FALSE(fs::exists(store));
    }
  }
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

// A box shown during the first activation (here: a store that cannot be written, met when a new
// version of the program notes itself) takes the focus; the window manager activates the
// window again under it. The first activation runs once: the record is read at start-up and at
// the first activation, not again.
TEST_F(SettingsFailures, TheFirstActivationRunsOnceUnderABox) {
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "HandleErrors=True" : "HandleErrors=False");
    NewRunHandling(on);
    fs::permissions(store, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(Registry::WriteRegistryValue("ProgramVersion", "0.0.1"), 0);
    ReadOnly(store);
    NewRun();
    TraceCounter trace;
    MainForm::frmMain* window = nullptr;
    BoxAnswerer answer([&] {
      if (!window) return;
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(window, &activate);
    });
    auto w = std::make_unique<MainForm::frmMain>();
    window = w.get();
    EXPECT_NO_THROW(w->Start());
    w->show();
    ASSERT_TRUE(Await([&] { return w->startup().FirstActivationDone(); }));
    EXPECT_TRUE(w->isVisible());
    const std::string why =
        "Cannot write the registry store " + store.string() + ": Permission denied";
    EXPECT_EQ(answer.boxes,
              std::vector<std::string>{"Error Writing To Registry...: Error " + why + " (75)"});
    EXPECT_EQ(trace.entries["Registry:GetRegData"], 2);
    EXPECT_EQ(trace.entries["MainForm:ShowPlanesAndDims"], 1);
    EXPECT_EQ(trace.entries["MainForm:StartTimer"], 1);
    Close(w);
    EXPECT_EQ(answer.boxes.size(), 1u);
  }
}

}  // namespace
