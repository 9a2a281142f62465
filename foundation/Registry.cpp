// Module Registry: reading, correcting and writing the settings record, and the "Metric" value.
#include "foundation/Registry.h"

#include <map>
#include <utility>

#include "foundation/cEasyReg.h"
#include "platform/registry/WinReg.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/StateReset.h"
#include "platform/runtime/Trap.h"
#include "platform/ui/Hooks.h"

namespace Registry {

namespace {

constexpr std::string_view kModule = "Registry";
constexpr std::string_view kParentDir = "Software";
constexpr std::string_view kCorpDir = "Velmora";
constexpr std::string_view kProductDir = "Tolvane";

struct Vars {
  Settings RegSettings;
  double ScreenWidth = 1920 * 15;
  double ScreenHeight = 1080 * 15;
  // The last failure of the store file told: the same failure is not told again until the store
  // has been read or written without one, so that one store that cannot be written is told
  // once, not at every save, every key it cannot make and every value it cannot take.
  std::string LastStoreFailure;
  // The unusable values told at the last read of the record, and of each single value read as a
  // setting, by reader: the same values are not told again by the next read (start-up reads the
  // record twice) until a read has found none.
  std::map<std::string, std::string, std::less<>> LastUnusableValues;
};

using State = vb::ModuleState<Vars, vb::ResetOrder::Foundation>;

Vars& vars() { return State::Get(); }

// The steps of one procedure, remembering the last error they met (number and description),
// so that the box at the end of a whole read or write can show it.
class Steps {
 public:
  explicit Steps(vb::Proc& guard) : guard_(guard) {}

  template <class F>
  bool step(F&& statement) {
    vb::Error met;
    const bool ran = guard_.step([&] {
      try {
        std::forward<F>(statement)();
      } catch (const vb::Error& e) {
        met = e;
        throw;
      }
    });
    if (!ran) {
      pending_ = met.number != 0 ? met : vb::Error{guard_.err(), vb::ErrorText(guard_.err())};
    }
    return ran;
  }

  // A failure that never ends the program (Proc::report), pending like any other.
  void report(vb::Error error) {
    guard_.report(error);
    pending_ = std::move(error);
  }

  void clearErr() {
    guard_.clearErr();
    pending_ = {};
  }
  bool pending() const { return pending_.number != 0; }
  const vb::Error& error() const { return pending_; }

  // The box of an error still pending at the end of a whole read or write.
  void reportPending(std::string_view title) {
    if (!pending()) return;
    const std::string prompt =
        "Error " + pending_.description + " (" + std::to_string(pending_.number) + ")";
    step([&] {
      ui::Current().MessageBox(prompt, std::string(title), ui::Buttons::OK, ui::Icon::None);
    });
  }

 private:
  vb::Proc& guard_;
  vb::Error pending_;
};

void Message(Steps& steps, std::string_view prompt) {
  steps.step([&] {
    ui::Current().MessageBox(std::string(prompt), std::string(ui::ProgramTitle), ui::Buttons::OK,
                             ui::Icon::None);
  });
}

// Whether a failure of the store is to be told: it is not the one told last. It is noted as told.
bool FirstTelling(const std::string& problem) {
  std::string& last = vars().LastStoreFailure;
  if (problem == last) return false;
  last = problem;
  return true;
}

// A failure of the store file (damaged, unreadable, not writable, no file) is reported whether
// or not error handling is on, and the program goes on: the settings live on in memory. The
// same failure again is passed over until the store works again. True when it was told now.
bool StoreFailure(Steps& steps, std::string problem) {
  if (!FirstTelling(problem)) return false;
  steps.report({vb::err::PathFileAccess, std::move(problem)});
  return true;
}

// The store was read or written: when it reports no failure, a failure coming back is told
// again. (A store whose path names no file keeps its settings in memory and works, but its
// failure stands.)
void StoreWorked() {
  if (reg::StoreProblem().empty()) vars().LastStoreFailure.clear();
}

// A step of making the key failed: its message, with why when the store knows it. A store that
// cannot be written is told once, here or at a write, until it works again.
void CouldntOpen(Steps& steps, std::string_view which) {
  const std::string prompt = "Couldn't Open Registry (" + std::string(which) + ")";
  std::string problem;
  steps.step([&] { problem = reg::StoreProblem(); });
  if (problem.empty()) {
    Message(steps, prompt);
    return;
  }
  // The key is made in the store file: the same failure is met by the next key or value.
  if (!FirstTelling(problem)) return;
  steps.report({vb::err::PathFileAccess, prompt + ": " + problem});
  Message(steps, prompt + "\n\n" + problem);
}

// Opens the settings key, creating it step by step when it is missing. A step that fails shows
// its message and leaves the key not open.
bool OpenOrCreateKey(cEasyReg& easyReg, Steps& steps) {
  bool open = false;
  steps.step([&] { open = easyReg.OpenRegistry(reg::HKEY_CURRENT_USER, kKeyPath); });
  if (open) return true;
  bool ok = false;
  steps.step([&] { ok = easyReg.OpenRegistry(reg::HKEY_CURRENT_USER, kParentDir); });
  if (!ok) {
    CouldntOpen(steps, "PARENTDIR");
    return false;
  }
  ok = false;
  steps.step([&] { ok = easyReg.CreateDirectory(kCorpDir); });
  if (!ok) {
    CouldntOpen(steps, "CORPDIR");
    return false;
  }
  ok = false;
  steps.step([&] {
    ok = easyReg.CreateDirectory(std::string(kCorpDir) + "\\" + std::string(kProductDir));
  });
  if (!ok) {
    CouldntOpen(steps, "CORPDIR\\PRODUCTDIR");
    return false;
  }
  steps.step([&] {
    easyReg.CloseRegistry();
    open = easyReg.OpenRegistry(reg::HKEY_CURRENT_USER, kKeyPath);
  });
  if (!open) CouldntOpen(steps, "PARENTDIR\\CORPDIR\\PRODUCTDIR");
  return open;
}

// Why a value could not be written: what the store says about its file, or the value's name.
std::string WriteFailure(std::string_view name) {
  std::string problem = reg::StoreProblem();
  if (problem.empty()) problem = "Cannot write the registry value " + std::string(name);
  return problem;
}

// A stored value as the report of an unusable one shows it: its text in quotes, cut short when
// it is long.
std::string ShownValue(const vb::Variant& value) {
  constexpr size_t kShown = 60;
  std::string text;
  try {
    text = value.toString();
  } catch (const vb::Error&) {
    return "a value that is no text";
  }
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return "\"" + text + "\"";
}

// The stored values that could not be converted to their fields at one read, each of which
// took its default.
class Unusable {
 public:
  // `reader`: what reads them (the record, or one value), for telling the same values once.
  explicit Unusable(std::string reader) : reader_(std::move(reader)) {}
  void add(std::string_view name, const vb::Variant& value, const vb::Error& why) {
    if (number_ == 0) number_ = why.number;
    list_ += (list_.empty() ? "" : ", ") + std::string(name) + " = " + ShownValue(value) + " (" +
             why.description + ")";
  }
  // Reports them once, naming the store: the same values are not told again by the next read.
  void report(Steps& steps) const {
    std::string& last = vars().LastUnusableValues[reader_];
    if (list_.empty()) {
      last.clear();
      return;
    }
    const std::string text =
        "The registry store " + reg::StoreFile().string() +
        " holds settings that cannot be used; each takes its default: " + list_;
    if (text == last) return;
    last = text;
    steps.report({number_, text});
  }

 private:
  std::string reader_;
  std::string list_;
  long number_ = 0;
};

// Every field with its default.
Settings DefaultSettings() {
  vb::Proc g(kModule, "LoadDefaults");
  const Vars& v = vars();
  Settings s;
  g.step([&] { s.Top = vb::CLng(v.ScreenHeight * 0.05); });
  g.step([&] { s.Left = vb::CLng(v.ScreenWidth * 0.05); });
  g.step([&] { s.Width = vb::CLng(v.ScreenWidth * 0.9); });
  g.step([&] { s.Height = vb::CLng(v.ScreenHeight * 0.9); });
  s.DatabaseVersion = "Database Version Error";
  s.PanWithMouse = 1;
  s.ZoomWithMouse = 1;
  s.ToolbarVisible = true;
  s.ToolbarDocked = true;
  s.ToolbarX = 1000;
  s.ToolbarY = 500;
  s.PlaneColor1 = 255;       // red
  s.PlaneColor2 = 0xFF0000;  // blue
  s.DimColor = -1;           // each plane's own colour
  return s;
}

}  // namespace

Settings& RegSettings() { return vars().RegSettings; }

void SetScreenSize(double widthTwips, double heightTwips) {
  vars().ScreenWidth = widthTwips;
  vars().ScreenHeight = heightTwips;
}

void resetForTest() { State::Reset(); }

void LoadDefaults() { vars().RegSettings = DefaultSettings(); }

void GetRegData() {
  vb::Proc g(kModule, "GetRegData");
  Steps steps(g);
  Vars& v = vars();
  Settings& s = v.RegSettings;
  const double screenWidth = v.ScreenWidth;
  const double screenHeight = v.ScreenHeight;
  steps.clearErr();

  cEasyReg easyReg;
  bool open = false;
  steps.step([&] { open = easyReg.OpenRegistry(reg::HKEY_CURRENT_USER, kKeyPath); });
  // A store file that is damaged or cannot be read is reported (the store has kept it aside,
  // so the next start is clean), and so is a path that names no file; the settings then start
  // from their defaults. A failed write is told by the write that met it.
  std::string problem;
  bool onWrite = false;
  steps.step([&] {
    problem = reg::StoreProblem();
    onWrite = reg::StoreProblemIsWrite();
  });
  if (problem.empty())
    StoreWorked();
  else if (!onWrite)
    StoreFailure(steps, std::move(problem));
  if (!open) {
    steps.reportPending("Error Reading From Registry...");
    LoadDefaults();
    SaveRegData();
    return;
  }

  // Each field: the stored text converted to the field's type. A text that does not convert
  // (a careless edit: "Top"="abc") gives the field its default, and is reported once.
  const Settings defaults = DefaultSettings();
  Unusable unusable("record");
  auto field = [&](std::string_view name, auto& target, auto fallback, auto convert) {
    vb::Variant value;
    if (!steps.step([&] { value = easyReg.GetValue(name, false); })) return;
    try {
      target = convert(value);
    } catch (const vb::Error& e) {
      target = fallback;
      unusable.add(name, value, e);
    }
  };
  auto toLong = [](const vb::Variant& x) { return x.toLong(); };
  auto toByte = [](const vb::Variant& x) { return x.toByte(); };
  auto toBool = [](const vb::Variant& x) { return x.toBool(); };
  auto toText = [](const vb::Variant& x) { return x.toString(); };
  field("Top", s.Top, defaults.Top, toLong);
  steps.step([&] {
    if (s.Top > screenHeight || s.Top < 0) s.Top = vb::CLng(screenHeight / 8);
  });
  field("Left", s.Left, defaults.Left, toLong);
  steps.step([&] {
    if (s.Left > screenWidth || s.Left < 0) s.Left = vb::CLng(screenWidth / 8);
  });
  field("Width", s.Width, defaults.Width, toLong);
  steps.step([&] {
    if (s.Width < 2500) s.Width = vb::CLng(screenWidth * 0.75);
  });
  field("Height", s.Height, defaults.Height, toLong);
  steps.step([&] {
    if (s.Height < 1000) s.Height = vb::CLng(screenHeight * 0.75);
  });
  field("Aircraft1", s.Aircraft1, defaults.Aircraft1, toText);
  field("Aircraft2", s.Aircraft2, defaults.Aircraft2, toText);
  field("PanWithMouse", s.PanWithMouse, defaults.PanWithMouse, toByte);
  field("ZoomWithMouse", s.ZoomWithMouse, defaults.ZoomWithMouse, toByte);
  field("ToolbarVisible", s.ToolbarVisible, defaults.ToolbarVisible, toBool);
  field("ToolbarDocked", s.ToolbarDocked, defaults.ToolbarDocked, toBool);
  field("ToolbarX", s.ToolbarX, defaults.ToolbarX, toLong);
  field("ToolbarY", s.ToolbarY, defaults.ToolbarY, toLong);
  field("DatabaseVersion", s.DatabaseVersion, defaults.DatabaseVersion, toText);
  field("PlaneColor1", s.PlaneColor1, defaults.PlaneColor1, toLong);
  field("PlaneColor2", s.PlaneColor2, defaults.PlaneColor2, toLong);
  field("DimColor", s.DimColor, defaults.DimColor, toLong);
  field("ProgramVersion", s.ProgramVersion, defaults.ProgramVersion, toText);
  steps.step([&] { easyReg.CloseRegistry(); });
  unusable.report(steps);

  steps.reportPending("Error Reading From Registry...");
}

int32_t SaveRegData() {
  vb::Proc g(kModule, "SaveRegData");
  Steps steps(g);
  const Settings& s = vars().RegSettings;
  steps.clearErr();

  cEasyReg easyReg;
  if (!OpenOrCreateKey(easyReg, steps)) return -1;

  std::string failed;  // the first value that could not be written
  auto write = [&](std::string_view name, const vb::Variant& value) {
    steps.step([&] {
      if (!easyReg.CreateValue(name, value, reg::REG_SZ) && failed.empty()) failed = name;
    });
  };
  write("Top", s.Top);
  write("Left", s.Left);
  write("Width", s.Width);
  write("Height", s.Height);
  write("Aircraft1", s.Aircraft1);
  write("Aircraft2", s.Aircraft2);
  write("PanWithMouse", s.PanWithMouse);
  write("ZoomWithMouse", s.ZoomWithMouse);
  write("ToolbarVisible", s.ToolbarVisible);
  write("ToolbarDocked", s.ToolbarDocked);
  write("ToolbarX", s.ToolbarX);
  write("ToolbarY", s.ToolbarY);
  write("DatabaseVersion", s.DatabaseVersion);
  write("PlaneColor1", s.PlaneColor1);
  write("PlaneColor2", s.PlaneColor2);
  write("DimColor", s.DimColor);
  write("ProgramVersion", s.ProgramVersion);
  // A record that did not reach the store is a failure of the write, not a silent success.
  if (failed.empty())
    StoreWorked();
  else
    StoreFailure(steps, WriteFailure(failed));
  steps.step([&] { easyReg.CloseRegistry(); });

  steps.reportPending("Error Writing To Registry...");
  if (steps.pending()) return static_cast<int32_t>(steps.error().number);
  return failed.empty() ? 0 : static_cast<int32_t>(vb::err::PathFileAccess);
}

vb::Variant RegistryValue(std::string_view name) {
  vb::Proc g(kModule, "RegistryValue");
  g.clearErr();
  vb::Variant result = std::string();
  cEasyReg easyReg;
  bool open = false;
  g.step([&] { open = easyReg.OpenRegistry(reg::HKEY_CURRENT_USER, kKeyPath); });
  if (open) {
    g.step([&] { result = easyReg.GetValue(name, false); });
    g.step([&] { easyReg.CloseRegistry(); });
  }
  return result;
}

bool RegistryBoolean(std::string_view name) {
  vb::Proc g(kModule, "RegistryBoolean");
  Steps steps(g);
  const vb::Variant value = RegistryValue(name);
  Unusable unusable{std::string(name)};
  bool result = false;
  try {
    // No key (the empty text) reads as no value.
    result = !(value.type() == vb::VarType::String && value.toString().empty()) && value.toBool();
  } catch (const vb::Error& e) {
    unusable.add(name, value, e);
  }
  unusable.report(steps);
  steps.reportPending("Error Reading From Registry...");
  return result;
}

int32_t WriteRegistryValue(std::string_view name, const vb::Variant& value) {
  vb::Proc g(kModule, "WriteRegistryValue");
  Steps steps(g);
  steps.clearErr();
  cEasyReg easyReg;
  if (!OpenOrCreateKey(easyReg, steps)) return -1;
  bool written = false;
  bool told = false;
  // A value without a text (Null) is an error of its own, not a failed write.
  if (steps.step([&] { written = easyReg.CreateValue(name, value.toString(), reg::REG_SZ); })) {
    if (written)
      StoreWorked();
    else
      told = StoreFailure(steps, WriteFailure(name));
  }
  steps.step([&] { easyReg.CloseRegistry(); });
  // A store that cannot be written is shown as the settings' write shows it; told here, the
  // same failure of the shut-down's write is not shown again.
  if (told) steps.reportPending("Error Writing To Registry...");
  if (steps.pending()) return static_cast<int32_t>(steps.error().number);
  return written ? 0 : static_cast<int32_t>(vb::err::PathFileAccess);
}

}  // namespace Registry
