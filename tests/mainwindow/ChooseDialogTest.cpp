/*
 * Drives the aircraft-choosing dialog on an offscreen Qt platform and checks its layout, tab
 * order, key handling and what it stores. Each test starts from reset program state, with six
 * aircraft in three categories in the global list and counting hooks that record the dialog's
 * toolbar and tab-drawing calls. A test either builds the dialog directly and works its children,
 * or calls ChooseAircraft, which runs it modally. In the second case the dialog is driven from a
 * zero-delay timer that fires once the modal loop is running, and a watchdog closes any dialog
 * such a timer leaves open. Children are found by object name, so renaming a control breaks these
 * tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "foundation/ChooseModel.h"
#include "foundation/General.h"
#include "foundation/Globals.h"
#include "foundation/Registry.h"
#include "mainwindow/ControlNames.h"
#include "mainwindow/frmChoose.h"
#include "platform/runtime/StateReset.h"
#include "support/FakeHooks.h"

namespace {

namespace ctl = MainForm::ctl;

// Creates the one QApplication that every test in the process shares. It is never deleted, and a
// second call returns at once.
void EnsureApp() {
  if (QApplication::instance()) return;
  // Chooses the offscreen platform only when none is set, so a run can still ask for a real
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // These are static because QApplication keeps references to argc and argv, so both must outlive
  // it.
  static int argc = 1;
  static char name[] = "test_foundation";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

// Closes a modal dialog left open by a failed step, so that a failure cannot hang the run.
class Watchdog {
 public:
  // The timer lives as long as the object, so a watchdog declared at the top of a test is stopped
  // when the test scope ends, and a clean run never trips it.
  Watchdog() {
    timer_.setSingleShot(true);
    // Runs on the event loop that the modal dialog spins. Closing the active modal widget ends
    // that loop, so the blocked call returns and the test fails instead of hanging.
    QObject::connect(&timer_, &QTimer::timeout, [] {
      ADD_FAILURE() << "the dialog was left open";
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    // Ten seconds, counted from construction.
    timer_.start(10000);
  }

 private:
  QTimer timer_;
};

// Replaces the dialog's outside effects with counters: ToolbarFormLoad counts into lowered,
// ToolbarFormUnload into raised, and SetTabDrawn into tabsCleared whatever its arguments.
class CountingHooks : public ChooseHooks {
 public:
  // Public so that a test can read the counters and reset raised between rounds.
  int lowered = 0, raised = 0, tabsCleared = 0;
  void ToolbarFormLoad() override { ++lowered; }
  void ToolbarFormUnload() override { ++raised; }
  void SetTabDrawn(int, bool) override { ++tabsCleared; }
};

class ChooseDialogTest : public ::testing::Test {
 protected:
  // The order matters. The application must exist before any widget, the state is reset before the
  // list is filled, and the hooks are installed before any dialog is built.
  void SetUp() override {
    EnsureApp();
    vb::ResetProgramState();
    InstallChooseHooks(&hooks);
    Globals::Vars& v = Globals::vars();
    // Each entry is category, code, model, maker and a trailing -1. Entry 16 has an empty maker,
    // so its line in List1 is the model alone ("Solo").
    const std::vector<Globals::AircraftListEntry> entries = {
        {"Jets", "12", "A-100", "Corvane", -1}, {"Jets", "16", "Solo", "", -1},
        {"Jets", "17", "Zed", "Belmar", -1},    {"Pistons", "21", "P1", "Dunmore", -1},
        {"Pistons", "22", "P2", "Dunmore", -1}, {"Helicopters", "41", "H1", "Falk", -1},
    };
    // Index 0 is left blank so that the six real entries sit at 1 to 6, with AircraftCount giving
    // the last index used.
    v.AircraftList.assign(1, {});
    v.AircraftList.insert(v.AircraftList.end(), entries.begin(), entries.end());
    // Six, so the dialog reads entries 1 to 6.
    v.AircraftCount = static_cast<int16_t>(entries.size());
  }
  // Resets again so that no global set by a test leaks into the next one.
  void TearDown() override { vb::ResetProgramState(); }

  // Looks up a child by object name. The check is non-fatal, so the caller may get null and must
  // assert before using it.
  template <class T>
  static T* Child(QWidget& dialog, const char* name) {
    T* w = dialog.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Returns the lines in display order. The tests compare against this, so the dialog's sorting is
  // part of what they check.
  static QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  // The user picks a category from the drop-down list.
  static void PickCategory(QComboBox* box, const QString& text) {
    // findText matches the exact text, so a category that is not offered fails here with its name.
    const int index = box->findText(text);
    // A failed ASSERT in this helper returns only from the helper; the calling test goes on, with
    // the failure recorded.
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user picks, so the
    // test emits it to reach the dialog's handler the way a click would.
    emit box->activated(index);
  }
  static void SelectLine(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    // Sets the current item, which in single selection mode also selects it, as a click would.
    list->setCurrentItem(found.first());
  }

  CountingHooks hooks;
  // Held as a member so the fake UI hooks stay installed for the fixture's lifetime.
  ui::ScopedFakeHooks uiHooks;
};

// Builds the dialog without running it, so its constructor's load can be checked with no modal
// loop.
TEST_F(ChooseDialogTest, ControlsCarryTheirNamesCaptionsAndPlaces) {
  frmChoose dialog;
  EXPECT_EQ(dialog.objectName(), "frmChoose");
  EXPECT_EQ(dialog.windowTitle(), "Choose Aircraft");
  EXPECT_EQ(dialog.size(), QSize(529, 285));  // 7935 x 4275 twips
  struct Control {
    const char* name;
    const char* caption;
    QRect place;
  };
  const Control buttons[] = {
      {"cmdAdd", "&Add ->", {231, 93, 67, 33}},
      {"cmdRemove", "<- &Remove", {231, 149, 67, 33}},
      {"cmdCancel", "&Cancel", {53, 228, 81, 33}},
      {"cmdOK", "&OK", {346, 227, 81, 33}},
  };
  // The geometry is checked in pixels relative to the dialog. Moving a control in the form breaks
  // this table.
  for (const Control& c : buttons) {
    QPushButton* b = Child<QPushButton>(dialog, c.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), c.caption) << c.name;
    EXPECT_EQ(b->geometry(), c.place) << c.name;
  }
  QComboBox* box = Child<QComboBox>(dialog, "cmbCategory");
  ASSERT_NE(box, nullptr);
  // The box is editable, which is why the tests below check that typed text is not treated as a
  // pick.
  EXPECT_TRUE(box->isEditable());
  EXPECT_EQ(box->geometry(), QRect(206, 34, 122, 21));
  QLabel* label = Child<QLabel>(dialog, "Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Category");
  EXPECT_EQ(label->geometry(), QRect(206, 10, 122, 21));
  QListWidget* list1 = Child<QListWidget>(dialog, "List1");
  QListWidget* list2 = Child<QListWidget>(dialog, "List2");
  ASSERT_TRUE(list1 && list2);
  EXPECT_EQ(list1->geometry(), QRect(18, 66, 207, 147));
  EXPECT_EQ(list2->geometry(), QRect(305, 66, 207, 147));
  // Single selection in both lists: the add and remove buttons act on one line at a time.
  EXPECT_EQ(list1->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list2->selectionMode(), QAbstractItemView::SingleSelection);

  // Loaded with nothing chosen and no category: all four offered, nothing listed.
  EXPECT_EQ(box->count(), 4);
  // With CategorySelected empty after the reset, no category is shown and List1 is empty.
  EXPECT_EQ(box->currentText(), "");
  EXPECT_EQ(list1->count(), 0);
  // Add is enabled with nothing chosen, while Remove is disabled because List2 is empty.
  EXPECT_TRUE(Child<QPushButton>(dialog, "cmdAdd")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(dialog, "cmdRemove")->isEnabled());
}

// Walks the focus chain from the box and records each expected control that takes Tab focus, in
// the order first met.
TEST_F(ChooseDialogTest, TabGoesThroughTheControlsInOrder) {
  frmChoose dialog;
  const QStringList expected = {"cmbCategory", "List1",     "List2", "cmdAdd",
                                "cmdRemove",   "cmdCancel", "cmdOK"};
  QStringList order;
  QWidget* w = Child<QWidget>(dialog, "cmbCategory");
  // Bounded to 100 steps because the chain is circular; the walk also stops once all seven are
  // found.
  for (int i = 0; i < 100 && w && order.size() < expected.size(); ++i) {
    // Labels and the list's inner widgets are on the chain too; the name and focus-policy checks
    // skip them.
    if (expected.contains(w->objectName()) && (w->focusPolicy() & Qt::TabFocus) &&
        !order.contains(w->objectName()))
      order << w->objectName();
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(order, expected);
  // The label takes no focus, so Tab never stops on it.
  EXPECT_EQ(Child<QLabel>(dialog, "Label1")->focusPolicy(), Qt::NoFocus);
}

// Runs the full modal flow: chooses two jets, removes one, adds a piston with a double click, and
// presses OK.
TEST_F(ChooseDialogTest, ChoosingTwoAircraftAndPressingOKStoresThem) {
  Watchdog watchdog;
  // A shown parent window, so that the dialog's placement relative to it can be measured.
  QWidget main;
  main.setGeometry(100, 80, 900, 700);
  main.show();
  bool driven = false;
  QPoint dialogCentre;
  // ChooseAircraft blocks in the modal loop, and this zero-delay timer fires inside that loop once
  // the dialog is up. An ASSERT here leaves only the lambda, and the watchdog then closes the
  // dialog.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->objectName(), "frmChoose");
    // Recorded while the dialog is open, because the dialog is gone once ChooseAircraft returns.
    dialogCentre = dialog->frameGeometry().center();
    // ToolbarFormLoad has run once by the time the dialog is showing.
    EXPECT_EQ(hooks.lowered, 1);
    auto* box = Child<QComboBox>(*dialog, ctl::cmbCategory);
    auto* list1 = Child<QListWidget>(*dialog, ctl::List1);
    auto* list2 = Child<QListWidget>(*dialog, ctl::List2);
    auto* add = Child<QPushButton>(*dialog, ctl::cmdAdd);
    auto* remove = Child<QPushButton>(*dialog, ctl::cmdRemove);
    auto* ok = Child<QPushButton>(*dialog, ctl::cmdOK);

    PickCategory(box, "Jets");
    // The lines read maker then model and are sorted by that text: entries 17, 12 and 16 appear in
    // that order.
    EXPECT_EQ(Items(list1), (QStringList{"Belmar Zed", "Corvane A-100", "Solo"}));
    SelectLine(list1, "Corvane A-100");
    add->click();
    EXPECT_EQ(Items(list2), QStringList{"Corvane A-100"});
    // Each List2 line carries the aircraft's code in UserRole, and that code is what OK stores.
    EXPECT_EQ(list2->item(0)->data(Qt::UserRole).toString(), "12");
    // Adding the first aircraft sets the class to that of its category. Jets give 1 here, and the
    // pistons share that class, since they stay offered.
    EXPECT_EQ(Globals::vars().AircraftClass, 1);
    EXPECT_EQ(box->count(), 3);  // the helicopters are no longer offered
    EXPECT_TRUE(remove->isEnabled());

    SelectLine(list1, "Solo");
    add->click();
    EXPECT_EQ(Items(list2), (QStringList{"Corvane A-100", "Solo"}));
    // With two aircraft in List2, Add is disabled: the pair is full.
    EXPECT_FALSE(add->isEnabled());
    // An aircraft added to List2 leaves List1, so only the unchosen jet is still listed.
    EXPECT_EQ(Items(list1), QStringList{"Belmar Zed"});

    SelectLine(list2, "Corvane A-100");
    remove->click();
    EXPECT_EQ(Items(list2), QStringList{"Solo"});
    EXPECT_TRUE(add->isEnabled());

    // After the removal List2 holds one aircraft, so Add is enabled again and a second category
    // can be picked.
    PickCategory(box, "Pistons");
    EXPECT_EQ(Items(list1), (QStringList{"Dunmore P1", "Dunmore P2"}));
    SelectLine(list1, "Dunmore P2");
    // Emits the double click signal directly. The handler adds the current line, as Add would.
    emit list1->itemDoubleClicked(list1->currentItem());
    EXPECT_EQ(Items(list2), (QStringList{"Solo", "Dunmore P2"}));
    // After the piston is added the box shows "Jets" again, though the last pick was "Pistons".
    EXPECT_EQ(box->currentText(), "Jets");
    EXPECT_EQ(Items(list1), QStringList{"Dunmore P1"});
    // Set before OK, because the click ends the modal loop. A failure above leaves driven false.
    driven = true;
    ok->click();
  });
  // True because the dialog was accepted with OK.
  EXPECT_TRUE(ChooseAircraft(&main));
  EXPECT_TRUE(driven);
  // The codes are stored in List2's order: "16" (Solo) first, then "22" (the second piston).
  EXPECT_EQ(Registry::RegSettings().Aircraft1, "16");
  EXPECT_EQ(Registry::RegSettings().Aircraft2, "22");
  EXPECT_EQ(Globals::vars().CategorySelected, "Pistons");
  EXPECT_EQ(Globals::vars().AircraftClass, 1);
  EXPECT_EQ(hooks.raised, 1);
  // Accepting made four SetTabDrawn calls. The cancel test expects none.
  EXPECT_EQ(hooks.tabsCleared, 4);
  // Centred on the main window.
  const QPoint mainCentre = main.frameGeometry().center();
  // A tolerance of 24 pixels measured by Manhattan length, allowing for frame decorations on the
  // offscreen platform.
  EXPECT_LE((dialogCentre - mainCentre).manhattanLength(), 24)
      << dialogCentre.x() << "," << dialogCentre.y();
}

// Each of the three ways out is run in a fresh modal session from the same starting pair and
// class.
TEST_F(ChooseDialogTest, EscCancelAndTheCloseBoxLeaveThePlanesAndRestoreTheClass) {
  enum class Way { Esc, CancelButton, CloseBox };
  for (Way way : {Way::Esc, Way::CancelButton, Way::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(way));
    Watchdog watchdog;
    // Starts with a helicopter (code 41) chosen in class 2, so that the changes made in the dialog
    // are visible against it.
    Registry::RegSettings().Aircraft1 = "41";
    Registry::RegSettings().Aircraft2 = "";
    Globals::vars().AircraftClass = 2;
    // Reset each round so that the check below counts this round's unload only.
    hooks.raised = 0;
    bool driven = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* list2 = Child<QListWidget>(*dialog, ctl::List2);
      EXPECT_EQ(Items(list2), QStringList{"Falk H1"});
      SelectLine(list2, "Falk H1");
      // Removing the last chosen aircraft clears the class, which is why List1 then offers the
      // jets.
      Child<QPushButton>(*dialog, ctl::cmdRemove)->click();
      auto* list1 = Child<QListWidget>(*dialog, ctl::List1);
      SelectLine(list1, "Solo");  // the jets are shown after the last one went
      Child<QPushButton>(*dialog, ctl::cmdAdd)->click();
      // The change of class is made at once; what cancelling must then undo is this in-memory
      // value.
      EXPECT_EQ(Globals::vars().AircraftClass, 1);
      driven = true;
      // Each branch ends the modal loop: Escape reaches the dialog through the focused list,
      // Cancel rejects, and close() acts as the close box.
      switch (way) {
        case Way::Esc: {
          QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(list1, &esc);
          break;
        }
        case Way::CancelButton:
          Child<QPushButton>(*dialog, ctl::cmdCancel)->click();
          break;
        case Way::CloseBox:
          dialog->close();
          break;
      }
    });
    // Every way out counts as not accepted, so ChooseAircraft returns false; null is passed as the
    // parent.
    EXPECT_FALSE(ChooseAircraft(nullptr));
    EXPECT_TRUE(driven);
    EXPECT_EQ(Registry::RegSettings().Aircraft1, "41");
    EXPECT_EQ(Registry::RegSettings().Aircraft2, "");
    // The class is back to 2, the value from before the dialog opened.
    EXPECT_EQ(Globals::vars().AircraftClass, 2);
    EXPECT_EQ(hooks.raised, 1);
  }
  // Counted over all three rounds: a cancelled dialog never calls SetTabDrawn.
  EXPECT_EQ(hooks.tabsCleared, 0);
}

// Typing into the editable box changes only the model's text: List1 keeps the category it was
// loaded with.
TEST_F(ChooseDialogTest, TypedTextDoesNotRefillTheList) {
  Globals::vars().CategorySelected = "Pistons";
  frmChoose dialog;
  auto* box = Child<QComboBox>(dialog, ctl::cmbCategory);
  auto* list1 = Child<QListWidget>(dialog, ctl::List1);
  EXPECT_EQ(box->currentText(), "Pistons");
  ASSERT_EQ(list1->count(), 2);
  // setText on the line edit is a typed change, not an activated pick.
  box->lineEdit()->setText("Helicopters");
  // The model mirrors the text of the line edit even when it names no pick.
  EXPECT_EQ(dialog.model().state().CategoryText, "Helicopters");
  EXPECT_EQ(list1->count(), 2);
  EXPECT_EQ(box->count(), 4);  // typed text never becomes an entry
  SelectLine(list1, "Dunmore P1");
  Child<QPushButton>(dialog, ctl::cmdAdd)->click();
  EXPECT_EQ(Globals::vars().AircraftClass, 1);  // the piston's class, not the typed text's
  // After the piston is added the box shows "Jets", and the list of categories drops to 3 as in
  // the modal test.
  EXPECT_EQ(box->currentText(), "Jets");
  EXPECT_EQ(box->count(), 3);
}

// The arrow keys in either list: with nothing selected the first arrow selects the first line
// (also in a list of one line); with a line selected they move the selection; an empty list
// stays empty. The list reached by Tab, as the user reaches it.
TEST_F(ChooseDialogTest, TheArrowKeysSelectInBothLists) {
  // One row per key press: the list, the state it is loaded with, the selection before the key,
  // and the expected selection after.
  struct Case {
    const char* list;
    const char* category;  // shown in List1
    const char* chosen1;   // the aircraft in List2
    const char* chosen2;
    int selected;  // the line selected before the key; -1 none
    Qt::Key key;
    int expected;  // the line selected after it; -1 none
  };
  const Case cases[] = {
      // Many lines, nothing selected: the first line, whichever arrow.
      {ctl::List1, "Jets", "", "", -1, Qt::Key_Down, 0},
      {ctl::List1, "Jets", "", "", -1, Qt::Key_Up, 0},
      {ctl::List2, "", "12", "16", -1, Qt::Key_Down, 0},
      {ctl::List2, "", "12", "16", -1, Qt::Key_Up, 0},
      // One line, nothing selected.
      {ctl::List1, "Helicopters", "", "", -1, Qt::Key_Down, 0},
      {ctl::List1, "Helicopters", "", "", -1, Qt::Key_Up, 0},
      {ctl::List2, "", "41", "", -1, Qt::Key_Down, 0},
      {ctl::List2, "", "41", "", -1, Qt::Key_Up, 0},
      // A line selected: the arrows move on from it and stop at the ends.
      {ctl::List1, "Jets", "", "", 0, Qt::Key_Down, 1},
      {ctl::List1, "Jets", "", "", 2, Qt::Key_Down, 2},
      {ctl::List1, "Jets", "", "", 1, Qt::Key_Up, 0},
      {ctl::List2, "", "12", "16", 0, Qt::Key_Down, 1},
      {ctl::List2, "", "12", "16", 1, Qt::Key_Up, 0},
      {ctl::List2, "", "41", "", 0, Qt::Key_Down, 0},
      // No lines.
      {ctl::List1, "", "", "", -1, Qt::Key_Down, -1},
      {ctl::List2, "", "", "", -1, Qt::Key_Down, -1},
  };
  // A fresh dialog per case, so the selection and the focus handling start clean each time.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.category + " [" + c.chosen1 + "," + c.chosen2 +
                 "] from " + std::to_string(c.selected) +
                 (c.key == Qt::Key_Down ? " Down" : " Up"));
    // An empty category leaves List1 empty, and empty codes leave List2 empty; the last two cases
    // rely on this.
    Globals::vars().CategorySelected = c.category;
    Registry::RegSettings().Aircraft1 = c.chosen1;
    Registry::RegSettings().Aircraft2 = c.chosen2;
    // Class 0 is set so that the chosen codes do not have to match a class.
    Globals::vars().AircraftClass = 0;
    // Built after the globals are set, because the dialog loads them in its constructor.
    frmChoose dialog;
    dialog.show();
    auto* list = Child<QListWidget>(dialog, c.list);
    ASSERT_NE(list, nullptr);
    // setCurrentRow selects the line in single selection mode, standing for a line picked earlier.
    if (c.selected >= 0) list->setCurrentRow(c.selected);
    list->setFocus(Qt::TabFocusReason);
    // The focus-in event is sent directly so that the list's handling of focus runs whether or not
    // the platform delivers one to an inactive offscreen window.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(list, &focusIn);
    QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(list, &key);
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // Checks the selected line, not the current one: a current item with no selection would read
    // as -1 here.
    EXPECT_EQ(selected.isEmpty() ? -1 : list->row(selected.first()), c.expected);
    const ChooseModel::State& s = dialog.model().state();
    // The model's index must agree with the view. Both are -1 when nothing is selected.
    EXPECT_EQ(c.list == std::string(ctl::List1) ? s.List1Index : s.List2Index, c.expected);
    dialog.close();
  }
}

// Typing an offered category into the box picks nothing, neither on Enter nor when the focus
// leaves the box: only a pick from the drop-down list refills List1 and changes the category
// remembered.
TEST_F(ChooseDialogTest, TypingACategoryPicksNothing) {
  // Three ways of ending a typed entry, each on a fresh dialog loaded with the pistons.
  enum class Then { Return, Enter, LeaveTheBox };
  for (Then then : {Then::Return, Then::Enter, Then::LeaveTheBox}) {
    SCOPED_TRACE(static_cast<int>(then));
    Globals::vars().CategorySelected = "Pistons";
    frmChoose dialog;
    dialog.show();
    auto* box = Child<QComboBox>(dialog, ctl::cmbCategory);
    auto* list1 = Child<QListWidget>(dialog, ctl::List1);
    ASSERT_EQ(Items(list1), (QStringList{"Dunmore P1", "Dunmore P2"}));
    // Cleared first so that the typed text replaces the shown category rather than being appended
    // to it.
    box->lineEdit()->clear();
    // One key press carrying the whole word as its text inserts all four letters into the line
    // edit.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier, "Jets");  // an offered one
    QApplication::sendEvent(box, &typed);
    ASSERT_EQ(box->currentText(), "Jets");
    // The focus-out event is sent directly rather than by moving the focus, so only the box's own
    // handling is exercised.
    if (then == Then::LeaveTheBox) {
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(box, &out);
    } else {
      // Both Return and the keypad Enter are tried. Neither may accept the dialog or count as a
      // pick.
      QKeyEvent enter(QEvent::KeyPress, then == Then::Return ? Qt::Key_Return : Qt::Key_Enter,
                      Qt::NoModifier);
      QApplication::sendEvent(box, &enter);
    }
    EXPECT_EQ(Items(list1), (QStringList{"Dunmore P1", "Dunmore P2"}));
    EXPECT_EQ(Globals::vars().CategorySelected, "Pistons");
    EXPECT_EQ(box->currentText(), "Jets");
    // Still visible: Enter in the box did not close the dialog.
    EXPECT_TRUE(dialog.isVisible());
    // A pick from the list still refills it.
    PickCategory(box, "Jets");
    EXPECT_EQ(Items(list1), (QStringList{"Belmar Zed", "Corvane A-100", "Solo"}));
    EXPECT_EQ(Globals::vars().CategorySelected, "Jets");
    dialog.close();
  }
}

// Loads one chosen jet, so that List2 has a line and the Enter checks below can count lines.
TEST_F(ChooseDialogTest, TheDialogPaintsAndItsCaptionsFit) {
  Registry::RegSettings().Aircraft1 = "12";
  Globals::vars().CategorySelected = "Jets";
  Globals::vars().AircraftClass = 1;
  frmChoose dialog;
  dialog.show();
  // grab paints the widget into a pixmap without a screen, so this works offscreen.
  const QImage shot = dialog.grab().toImage();
  // The image is in device pixels, so the logical size is scaled by the ratio before comparing.
  EXPECT_EQ(shot.size(), QSize(529, 285) * shot.devicePixelRatio());
  // When this environment variable names a file, the picture is saved there for a look by eye;
  // otherwise nothing is written.
  const QString out = qEnvironmentVariable("TOLVANE_CHOOSE_SHOT");
  if (!out.isEmpty()) {
    EXPECT_TRUE(shot.save(out));
  }
  // Every button shows its caption whole, inside its frame.
  for (const char* name : {ctl::cmdAdd, ctl::cmdRemove, ctl::cmdCancel, ctl::cmdOK}) {
    QPushButton* b = Child<QPushButton>(dialog, name);
    // The '&' marks the mnemonic and is not drawn, so it is removed before measuring. The 4 pixels
    // allow a margin inside the frame.
    const int textWidth = b->fontMetrics().horizontalAdvance(b->text().remove('&'));
    EXPECT_LE(textWidth + 4, b->width()) << name;
    // No button is the default, which is what keeps Enter in a list from pressing one.
    EXPECT_FALSE(b->isDefault()) << name;
  }
  // Enter in a list presses no button.
  auto* list1 = Child<QListWidget>(dialog, ctl::List1);
  // Focus and a current row in List1, so that a key handler would have a line to act on.
  list1->setFocus();
  list1->setCurrentRow(0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(list1, &enter);
  // Still one line in List2: Return in List1 added nothing.
  EXPECT_EQ(dialog.model().state().List2.size(), 1u);
  EXPECT_TRUE(dialog.isVisible());
  // Enter on a button presses it.
  auto* add = Child<QPushButton>(dialog, ctl::cmdAdd);
  // A focused push button is pressed by Return, whether or not it is the default.
  add->setFocus();
  QKeyEvent enterOnAdd(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(add, &enterOnAdd);
  // Two lines: the press added List1's current line.
  EXPECT_EQ(dialog.model().state().List2.size(), 2u);
  dialog.close();
}

}  // namespace
