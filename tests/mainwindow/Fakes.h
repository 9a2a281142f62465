/*
 * Stands in for the main window, the aircraft database and the drawing controls, so start-up and
 * display-update code can run without widgets or files. FakeMainView appends a text line to calls
 * for most commands and keeps the last value each setter was given, so a test can check both the
 * order of calls and the final state. FakeAircraftData answers from test-filled maps. Its
 * DisplayValue reads whichever aircraft the last successful Open left in open, and Close clears
 * it, so values depend on the Open/Close order. RecordingViews logs redraws, clears and saves, and
 * keeps layer colours.
 */
#pragma once
// Fakes of the main window and of the aircraft data for the start-up and display-update tests:
// the window records every call in order and keeps the state a test asks about.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "drawings/DrawingViews.h"
#include "mainwindow/AircraftData.h"
#include "mainwindow/MainView.h"
#include "platform/runtime/Error.h"

namespace mwtest {

using LabelCatalogue::Arr;

class FakeMainView : public MainForm::MainView {
 public:
  // One entry per logged call, in call order. Some setters only store state and leave no entry,
  // for example SetMenuVisible, SetTabVisible, SetPanelVisible, SetOptionValue and
  // SetLabelCaption.
  std::vector<std::string> calls;
  std::map<std::string, bool> menuVisible, menuEnabled, menuChecked;
  std::map<int, bool> tabVisible;
  std::map<int, bool> panelVisible;
  std::map<int, std::string> frameCaption;
  std::map<std::pair<int, int>, std::string> captions;
  std::map<std::pair<int, int>, int32_t> backColor, foreColor;
  std::map<std::string, bool> optionValue, optionVisible;
  std::map<std::string, int> optionClicks;  // handler runs: only on a change of selection
  MainForm::WindowRect geometry{100, 200, 9000, 7000};
  MainForm::WindowRect screenArea{0, 0, 1920 * 15, 1080 * 15};
  MainForm::WindowSize leastSize{};
  bool maximized = false;
  bool visible = true;
  int selectedTab = 3;  // the design-time tab
  std::string caption, tag;
  bool timer = false;
  int doEvents = 0;
  std::function<void()> onDoEvents;

  // Seeds every catalogue label with its design-time caption, so LabelCaption returns that text
  // until a test or the code under test changes it.
  FakeMainView() {
    for (const auto& l : LabelCatalogue::Labels()) captions[{int(l.array), l.index}] = l.caption;
  }
  // Uses operator[], so asking for an (array, index) pair not in the catalogue inserts an empty
  // caption and returns a reference to it.
  std::string& Caption(Arr a, int i) { return captions[{int(a), i}]; }
  void log(std::string s) { calls.push_back(std::move(s)); }
  // Index of the first call that starts with `prefix`; -1 when none.
  int indexOf(const std::string& prefix) const {
    // rfind(prefix, 0) == 0 is a starts-with test, so "SelectTab" matches "SelectTab 2" and
    // "SelectTab 10" alike.
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].rfind(prefix, 0) == 0) return int(i);
    return -1;
  }
  // Counts every call with the prefix, using the same starts-with test as indexOf; for example,
  // count("Back ") gives the number of back-colour changes.
  int count(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  void SetMenuVisible(std::string_view item, bool v) noexcept override {
    menuVisible[std::string(item)] = v;
  }
  void SetMenuEnabled(std::string_view item, bool v) noexcept override {
    log("SetMenuEnabled " + std::string(item) + (v ? " 1" : " 0"));
    menuEnabled[std::string(item)] = v;
  }
  void SetMenuChecked(std::string_view item, bool v) noexcept override {
    log("SetMenuChecked " + std::string(item) + (v ? " 1" : " 0"));
    menuChecked[std::string(item)] = v;
  }
  int SelectedTab() noexcept override { return selectedTab; }
  void SelectTab(int tab) noexcept override {
    log("SelectTab " + std::to_string(tab));
    selectedTab = tab;
  }
  void SetTabVisible(int tab, bool v) override { tabVisible[tab] = v; }
  void PlaceFramesLike(int tab) noexcept override { log("PlaceFramesLike " + std::to_string(tab)); }
  void SetPanelVisible(int panel, bool v) noexcept override { panelVisible[panel] = v; }
  void SetAircraftFrameCaption(int plane, const std::string& c) noexcept override {
    frameCaption[plane] = c;
  }
  std::string LabelCaption(Arr a, int i) override { return Caption(a, i); }
  void SetLabelCaption(Arr a, int i, const std::string& text) override { Caption(a, i) = text; }
  void SetLabelBackColor(Arr a, int i, int32_t rgb) override {
    // Back-colour entries name the array and index, while fore-colour entries use the object name,
    // so tests must search each with its own prefix form.
    log("Back " + std::string(LabelCatalogue::ArrayName(a)) + " " + std::to_string(i));
    backColor[{int(a), i}] = rgb;
  }
  void SetLabelForeColor(Arr a, int i, int32_t rgb) override {
    log("Fore " + LabelCatalogue::ObjectName(a, i));
    foreColor[{int(a), i}] = rgb;
  }
  void SetOptionValue(std::string_view name, bool v) override {
    const std::string n(name);
    // Counts only a switch from off to on. A name seen for the first time reads as off, so the
    // first true counts. Setting false never counts. For example, true, true, false, true gives 2
    // clicks.
    if (v && !optionValue[n]) ++optionClicks[n];
    optionValue[n] = v;
  }
  void SetOptionVisible(std::string_view name, bool v) override {
    optionVisible[std::string(name)] = v;
  }
  MainForm::WindowRect Geometry() override { return geometry; }
  void SetGeometry(const MainForm::WindowRect& r) noexcept override {
    log("SetGeometry " + std::to_string(r.top) + "," + std::to_string(r.left) + "," +
        std::to_string(r.width) + "," + std::to_string(r.height));
    geometry = r;
  }
  MainForm::WindowRect ScreenArea(const MainForm::WindowRect&) override { return screenArea; }
  MainForm::WindowSize LeastSize() override { return leastSize; }
  bool IsMaximized() override { return maximized; }
  void SetVisible(bool v) override {
    log(std::string("SetVisible ") + (v ? "1" : "0"));
    visible = v;
  }
  void SetCaption(const std::string& c) noexcept override {
    log("SetCaption");
    caption = c;
  }
  void SetTag(const std::string& t) noexcept override {
    log("SetTag " + t);
    tag = t;
  }
  std::string Tag() override { return tag; }
  void SetTimerEnabled(bool e) noexcept override {
    log(std::string("SetTimerEnabled ") + (e ? "1" : "0"));
    timer = e;
  }
  // The counter and log entry come before the hook, so a test's onDoEvents can see this DoEvents
  // already recorded and change state mid-sequence.
  void DoEvents() override {
    log("DoEvents");
    ++doEvents;
    if (onDoEvents) onDoEvents();
  }
  void Delay(float) override { log("Delay"); }
  void CreateSplash() override { log("CreateSplash"); }
  void ShowSplash() override { log("ShowSplash"); }
  void AllowSplashClose() override { log("AllowSplashClose"); }
  void ShowTabNo() override { log("ShowTabNo"); }
  void ShowToolbar(bool v) override { log(std::string("ShowToolbar ") + (v ? "1" : "0")); }
  void HookWindow() override { log("HookWindow"); }
  void UnHookWindow() override { log("UnHookWindow"); }
  void ApplyColorScheme() override { log("ApplyColorScheme"); }
  void RestoreMenuColor() override { log("RestoreMenuColor"); }
  void SetUpScrollBar() noexcept override { log("SetUpScrollBar"); }
  void UnloadAllForms() override { log("UnloadAllForms"); }
};

class FakeAircraftData : public MainForm::AircraftData {
 public:
  // Per aircraft: spec -> value; a spec not listed gives "v:<acNum>:<spec>".
  std::map<std::string, std::map<std::string, std::string>> values;
  std::map<std::string, Interiors> interiors;
  std::map<std::string, std::vector<std::string>> wat;
  std::set<std::string> failOpen;
  std::vector<std::string> queries;  // "open 7", "dxf 7", "wat 7", "close"
  std::string open;

  std::function<void(const std::string&)> onOpen;

  // The query is recorded and onOpen runs before the failure check, so a failing Open still shows
  // as "open N" in queries. When it throws, open keeps the previous aircraft.
  bool Open(const std::string& acNum) override {
    queries.push_back("open " + acNum);
    if (onOpen) onOpen(acNum);
    if (failOpen.count(acNum)) throw vb::Error{3021, "No current record"};
    open = acNum;
    return true;
  }
  // Lookup is by the currently open aircraft. With "7" open and no entry for spec "Span", the
  // result is "v:7:Span". After Close, open is empty, so the result is "v::Span".
  std::string DisplayValue(const std::string& spec) override {
    auto a = values.find(open);
    if (a != values.end()) {
      auto v = a->second.find(spec);
      if (v != a->second.end()) return v->second;
    }
    return "v:" + open + ":" + spec;
  }
  void Close() override {
    queries.push_back("close");
    open.clear();
  }
  // An aircraft with no entry gets a default Interiors, which is also inserted into the map.
  Interiors InteriorVariants(const std::string& acNum) override {
    queries.push_back("dxf " + acNum);
    return interiors[acNum];
  }
  std::vector<std::string> WatCategories(const std::string& acNum) override {
    queries.push_back("wat " + acNum);
    return wat[acNum];
  }
};

// The drawing-control members the window's commands call, recorded; layer colours kept.
class RecordingViews : public MainForm::DrawingViews {
 public:
  std::vector<std::string> calls;
  std::map<std::pair<int, int>, int> layerColour;  // (view, position) -> colour index
  std::set<std::pair<int, int>> failing;           // layers that raise an error

  // Same starts-with count as FakeMainView::count. For example, "SaveDxf" counts saves of every
  // view.
  int count(const std::string& op) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(op, 0) == 0;
    return n;
  }
  // Throws vb::Error 9 for a (view, position) pair listed in failing and leaves its stored colour
  // unchanged. Colour changes never go into calls.
  void SetLayerColor(int view, int position, int index) override {
    if (failing.count({view, position})) throw vb::Error{9, "Subscript out of range"};
    layerColour[{view, position}] = index;
  }
  void Redraw(int view) override { calls.push_back("Redraw " + std::to_string(view)); }
  void ClearDrawing(int view) override { calls.push_back("ClearDrawing " + std::to_string(view)); }
  void SaveDxf(int view, const std::string& f) override {
    calls.push_back("SaveDxf " + std::to_string(view) + " " + f);
  }
  void SaveMetafile(int view, const std::string& f) override {
    calls.push_back("SaveMetafile " + std::to_string(view) + " " + f);
  }
  void SaveBitmap(int view, const std::string& f) override {
    calls.push_back("SaveBitmap " + std::to_string(view) + " " + f);
  }
};

}  // namespace mwtest
