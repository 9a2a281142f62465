/*
 * Checks the scale text helpers and the two scale dialogs: frmScale, which has one box, and
 * frmScale2, which has an interior box and a cabin box. The tests find the widgets by object name
 * and read results from Printing::vars(). That is the shared state the dialogs read PrintScaleKind
 * from and write PrintScale and CabinPrintScale into. PrintScaleKind must be set before a frmScale
 * is constructed, because its list and default are filled while it loads. Each dialog's lifetime
 * also shows up in the fixture's toolbar hook log as a load and an unload. ShowScaleDialog runs
 * the dialogs modally, so a test queues its answer on a zero-delay timer before making the call.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <memory>

#include "PrintingTestSupport.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Trap.h"
#include "printing/ScaleDialogs.h"

namespace {

using Printing::ScaleDialogKind;
using printingtest::PrintingTest;

// Pairs an input text with the value ParseScale must return. Here 0 stands for any text that
// cannot be read.
struct ParseCase {
  const char* text;
  float value;
};

TEST(ScaleText, ParseTakesTheNumberAfterTheFirstColon) {
  // Only the text after the first colon is read, and reading stops at the first character that is
  // not part of a number. So "2:50:7" gives 50 and "1:12abc" gives 12. Text without a colon ("75")
  // gives 0, and so does a value outside float range ("1:1e39"). Negative values are kept, and a
  // leading space is accepted.
  const ParseCase cases[] = {
      {"1:75", 75},  {"1:62.5", 62.5f}, {"1:100", 100}, {"1:62.3", 62.3f},
      {"75", 0},     {"1:", 0},         {"1:abc", 0},   {"1:0", 0},
      {"1:-5", -5},  {"", 0},           {"1: 90", 90},  {"2:50:7", 50},
      {"1:1e39", 0}, {"1:-1e39", 0},    {"1:1e308", 0}, {"1:12abc", 12},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(Printing::ParseScale(c.text), c.value) << c.text;
    // No input may yield infinity or NaN, so an overflow comes back as 0 rather than inf.
    EXPECT_TRUE(std::isfinite(Printing::ParseScale(c.text))) << c.text;
  }
}

TEST(ScaleText, PrintsTheShortestForm) {
  // The prefix is always "Scale = 1:" and there are no trailing zeros or exponent: 80 prints as
  // "1:80" and 1000000 prints with all of its digits.
  const std::pair<float, const char*> cases[] = {
      {62.3f, "Scale = 1:62.3"}, {80, "Scale = 1:80"},           {62.5f, "Scale = 1:62.5"},
      {0.1f, "Scale = 1:0.1"},   {1000000, "Scale = 1:1000000"}, {150, "Scale = 1:150"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(Printing::ScaleText(n), text) << n;
  // A round trip must print 62.3 again, not the longer digits of the float nearest to 62.3.
  EXPECT_EQ(Printing::ScaleText(Printing::ParseScale("1:62.3")), "Scale = 1:62.3");
}

// Lookups go by object name, so renaming a widget in a dialog breaks these helpers.
QComboBox* Box(QWidget& dialog, const char* name) {
  auto* box = dialog.findChild<QComboBox*>(name);
  EXPECT_NE(box, nullptr) << name;
  return box;
}
QPushButton* Button(QWidget& dialog, const char* name) {
  auto* b = dialog.findChild<QPushButton*>(name);
  EXPECT_NE(b, nullptr) << name;
  return b;
}
// Returns the item texts in list order, so comparing results checks both content and order.
QStringList Entries(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

class ScaleDialogTest : public PrintingTest {};

TEST_F(ScaleDialogTest, SingleBoxOffersTheListOfItsKind) {
  struct Case {
    int32_t kind;
    QStringList entries;
    QString text;
    float okValue;
  };
  // Kinds 2 and 1 each have their own list and default. Kind 0, like any other kind such as 7,
  // gets an empty list with "1:180" in the edit field, and OK still parses that text to 180.
  const Case cases[] = {
      {2, {"1:80", "1:100", "1:120", "1:180", "1:200", "1:300"}, "1:100", 100},
      {1, {"1:20", "1:30", "1:60", "1:90", "1:100"}, "1:30", 30},
      {0, {}, "1:180", 180},
      {7, {}, "1:180", 180},
  };
  for (const Case& c : cases) {
    Printing::vars().PrintScaleKind = c.kind;
    // PrintScale is cleared first, so the value checked after OK can only come from the dialog.
    Printing::vars().PrintScale = 0;
    Printing::frmScale dialog;
    dialog.show();
    QComboBox* box = Box(dialog, "cmbScale");
    EXPECT_TRUE(box->isEditable());
    // With NoInsert, typed text never joins the list.
    EXPECT_EQ(box->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(Entries(box), c.entries) << c.kind;
    EXPECT_EQ(box->currentText(), c.text) << c.kind;
    EXPECT_EQ(dialog.windowTitle(), "Choose Scale");
    // OK accepts and hides the dialog and stores ParseScale of the box's current text.
    QTest::mouseClick(Button(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Printing::vars().PrintScale, c.okValue) << c.kind;
  }
}

// Each box's list stands on its default: the down arrow goes on to the entry after the default
// and the drop-down opens on the default, not on the list's first entry.
TEST_F(ScaleDialogTest, TheListStandsOnTheDefault) {
  struct Case {
    int32_t kind;  // frmScale's list; 0 for frmScale2
    const char* box;
    const char* shown;
    const char* afterDown;
  };
  const Case cases[] = {
      {2, "cmbScale", "1:100", "1:120"},
      {1, "cmbScale", "1:30", "1:60"},
      {0, "cmbScale1", "1:150", "1:200"},
      {0, "cmbScale2", "1:30", "1:60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box + std::string(" ") + std::to_string(c.kind));
    Printing::vars().PrintScaleKind = c.kind;
    // A base pointer holds either dialog. frmScale2 ignores PrintScaleKind.
    std::unique_ptr<QDialog> dialog;
    if (c.kind != 0)
      dialog = std::make_unique<Printing::frmScale>();
    else
      dialog = std::make_unique<Printing::frmScale2>();
    dialog->show();
    QComboBox* box = Box(*dialog, c.box);
    EXPECT_EQ(box->currentText(), c.shown);
    EXPECT_EQ(box->currentIndex(), box->findText(c.shown));
    // This proves the current index sits on the default, not just its text. For kind 2, "1:100" is
    // index 1, Down moves to "1:120" at index 2, and Up comes back.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), c.afterDown);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), c.shown);
  }
}

TEST_F(ScaleDialogTest, TypedTextIsReadAsItStands) {
  const ParseCase cases[] = {{"1:75", 75}, {"1:62.5", 62.5f}, {"75", 0},   {"1:", 0},
                             {"1:abc", 0}, {"1:0", 0},        {"1:-5", -5}};
  Printing::vars().PrintScaleKind = 2;
  for (const ParseCase& c : cases) {
    // The sentinel 99 shows that the unreadable "75" really stores 0 rather than leaving the old
    // value.
    Printing::vars().PrintScale = 99;
    Printing::frmScale dialog;
    dialog.show();
    QComboBox* box = Box(dialog, "cmbScale");
    // Selecting everything first makes the typed text replace the default instead of adding to it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), c.text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);  // Enter does not close the dialog
    EXPECT_TRUE(dialog.isVisible()) << c.text;
    // The list keeps the six entries of kind 2.
    EXPECT_EQ(box->count(), 6) << "typed text joined the list: " << c.text;
    QTest::mouseClick(Button(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(Printing::vars().PrintScale, c.value) << c.text;
  }
}

TEST_F(ScaleDialogTest, TwoBoxesAreReadIndependently) {
  Printing::vars().PrintScaleKind = 2;  // not read by this dialog
  {
    Printing::frmScale2 dialog;
    dialog.show();
    // Both boxes share one eight-entry list but have different defaults: interior 1:150, cabin
    // 1:30.
    const QStringList all{"1:20", "1:30", "1:60", "1:90", "1:100", "1:150", "1:200", "1:300"};
    EXPECT_EQ(Entries(Box(dialog, "cmbScale1")), all);
    EXPECT_EQ(Entries(Box(dialog, "cmbScale2")), all);
    EXPECT_EQ(Box(dialog, "cmbScale1")->currentText(), "1:150");
    EXPECT_EQ(Box(dialog, "cmbScale2")->currentText(), "1:30");
    QTest::mouseClick(Button(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(Printing::vars().PrintScale, 150);
    EXPECT_EQ(Printing::vars().CabinPrintScale, 30);
  }
  {
    // A usable interior text with an unusable cabin text.
    Printing::frmScale2 dialog;
    dialog.show();
    // Index 3 is "1:90". The cabin text "30" has no colon, so it parses to 0 while the interior
    // still stores 90: each box is parsed on its own.
    Box(dialog, "cmbScale1")->setCurrentIndex(3);
    Box(dialog, "cmbScale2")->setEditText("30");
    QTest::mouseClick(Button(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(Printing::vars().PrintScale, 90);
    EXPECT_EQ(Printing::vars().CabinPrintScale, 0);
  }
}

TEST_F(ScaleDialogTest, CancelEscAndCloseChangeNothing) {
  const auto cancel = [](QDialog& d) { QTest::mouseClick(Button(d, "cmdCancel"), Qt::LeftButton); };
  const auto esc = [](QDialog& d) {
    // Escape goes to the focused widget, normally the combo box's line edit, so it travels the way
    // a real key press would. The dialog is the fallback.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
  };
  const auto close = [](QDialog& d) { d.close(); };
  // The std::function array lets three lambdas of different types share one loop.
  const std::function<void(QDialog&)> ways[] = {cancel, esc, close};
  Printing::vars().PrintScaleKind = 2;
  for (const auto& way : ways) {
    Printing::vars().PrintScale = 0;
    // 45 is a sentinel for the cabin scale, so any write to it would show.
    Printing::vars().CabinPrintScale = 45;
    {
      Printing::frmScale dialog;
      dialog.show();
      // Activating the window gives the box keyboard focus, which the Escape path needs.
      QApplication::setActiveWindow(&dialog);
      Box(dialog, "cmbScale")->setEditText("1:75");
      way(dialog);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    {
      Printing::frmScale2 dialog;
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      Box(dialog, "cmbScale1")->setEditText("1:75");
      Box(dialog, "cmbScale2")->setEditText("1:75");
      way(dialog);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Printing::vars().PrintScale, 0);
    EXPECT_EQ(Printing::vars().CabinPrintScale, 45);
  }
}

TEST_F(ScaleDialogTest, NoDefaultButtonAndFocusStartsInTheFirstBox) {
  Printing::frmScale single;
  Printing::frmScale2 both;
  for (QDialog* d : {static_cast<QDialog*>(&single), static_cast<QDialog*>(&both)}) {
    for (const char* name : {"cmdOK", "cmdCancel"}) {
      // Neither button is a default or auto-default button, which is why Return in the box leaves
      // the dialog open.
      EXPECT_FALSE(Button(*d, name)->isDefault()) << name;
      EXPECT_FALSE(Button(*d, name)->autoDefault()) << name;
    }
    EXPECT_EQ(Button(*d, "cmdOK")->text(), "&OK");
    EXPECT_EQ(Button(*d, "cmdCancel")->text(), "&Cancel");
  }
  single.show();
  QApplication::setActiveWindow(&single);
  QComboBox* box = Box(single, "cmbScale");
  // Focus may sit on the combo box itself or on its embedded line edit.
  EXPECT_TRUE(box->hasFocus() || box->lineEdit()->hasFocus());
  // Tab order: the box, Cancel, OK.
  QWidget* w = box;
  QStringList order;
  for (int i = 0; i < 3; ++i) {
    // This walks the focus chain, skipping widgets that take no Tab focus and the combo box's own
    // children such as its line edit. The third stop returning to cmbScale shows Tab cycles
    // through the three controls.
    w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || w->parentWidget() == box)
      w = w->nextInFocusChain();
    order << w->objectName();
  }
  EXPECT_EQ(order, (QStringList{"cmdCancel", "cmdOK", "cmbScale"}));
}

TEST_F(ScaleDialogTest, ToolbarLoweredWhileOpenAndCentredOnTheMainWindow) {
  QWidget main;
  main.setGeometry(100, 80, 800, 600);
  {
    // Construction alone, before any show, runs the toolbar load hook and centres the dialog on
    // the widget passed in. The dialog still gets no parent.
    Printing::frmScale dialog(&main);
    EXPECT_EQ(hooks.toolbar, (std::vector<std::string>{"load"}));
    EXPECT_EQ(dialog.parentWidget(), nullptr);  // shown without an owner
    const QPoint centre = dialog.geometry().center();
    EXPECT_NEAR(centre.x(), main.frameGeometry().center().x(), 2);
    EXPECT_NEAR(centre.y(), main.frameGeometry().center().y(), 2);
  }
  // Destroying the dialog at the end of the block runs the unload hook.
  EXPECT_EQ(hooks.toolbar, (std::vector<std::string>{"load", "unload"}));
  { Printing::frmScale2 dialog; }
  EXPECT_EQ(hooks.toolbar, (std::vector<std::string>{"load", "unload", "load", "unload"}));
}

// Each dialog's Form_Load is traced under the form's name, and a failing step of it is reported
// there while the others still run: the toolbar failing leaves the dialog centred and filled.
TEST_F(ScaleDialogTest, FormLoadIsTracedUnderTheFormsNameAndGoesOnAfterAFailure) {
  // Records traced entries and handled errors as "module:procedure". With HandlingOn returning
  // true, the toolbar's thrown error reaches HandleError and both constructors return normally.
  struct Traps final : vb::TrapHandler {
    std::vector<std::string> entries, errors;
    bool HandlingOn() override { return true; }
    void TraceEntry(std::string_view m, std::string_view p) override {
      entries.push_back(std::string(m) + ":" + std::string(p));
    }
    void HandleError(std::string_view m, std::string_view p, const vb::Error&) override {
      errors.push_back(std::string(m) + ":" + std::string(p));
    }
  } traps;
  QWidget main;
  main.setGeometry(100, 80, 800, 600);
  struct FailingToolbar final : Printing::Hooks {
    // Makes the toolbar step of each Form_Load fail with error 91.
    void ToolbarFormLoad() override { throw vb::Error{91, "Object variable not set"}; }
  } failing;
  Printing::InstallHooks(&failing);
  vb::SetTrapHandler(&traps);
  Printing::vars().PrintScaleKind = 2;
  Printing::frmScale single(&main);
  Printing::frmScale2 both(&main);
  EXPECT_EQ(traps.entries, (std::vector<std::string>{"frmScale:Form_Load", "frmScale2:Form_Load"}));
  EXPECT_EQ(traps.errors, (std::vector<std::string>{"frmScale:Form_Load", "frmScale2:Form_Load"}));
  // Filled boxes and centred positions after the failure show that the remaining Form_Load steps
  // still ran.
  EXPECT_EQ(Box(single, "cmbScale")->currentText(), "1:100");
  EXPECT_EQ(Box(both, "cmbScale2")->currentText(), "1:30");
  for (QDialog* d : {static_cast<QDialog*>(&single), static_cast<QDialog*>(&both)})
    EXPECT_NEAR(d->geometry().center().x(), main.frameGeometry().center().x(), 2);
}

// Both dialogs keep their size and offer a close button alone: no minimise or maximise box, no
// help button.
TEST_F(ScaleDialogTest, TheFixedDialogsHaveACloseButtonAlone) {
  Printing::frmScale single;
  Printing::frmScale2 both;
  for (QDialog* d : {static_cast<QDialog*>(&single), static_cast<QDialog*>(&both)}) {
    SCOPED_TRACE(d->objectName().toStdString());
    const Qt::WindowFlags f = d->windowFlags();
    EXPECT_EQ(d->windowType(), Qt::Dialog);
    // With CustomizeWindowHint set, only the hints listed here decide the title bar's buttons.
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));  // the hints below are the whole title bar
    EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint |
                      Qt::WindowFullscreenButtonHint));
    // Equal minimum and maximum sizes make the dialog non-resizable.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
  }
}

TEST_F(ScaleDialogTest, EveryShowingStartsFromTheDefaults) {
  Printing::vars().PrintScaleKind = 2;
  // The dialog shown modally as the print commands show it; a timer answers it.
  const auto answer = [](const char* box, const char* text, const char* button) {
    // The zero-delay timer fires inside the modal loop that ShowScaleDialog starts, so the answer
    // must be queued before that call.
    QTimer::singleShot(0, [=] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      EXPECT_TRUE(d->isModal());
      QComboBox* b = Box(*d, box);
      // Each showing opens on its default even after an earlier OK stored 62.3. For kind 2 that is
      // "1:100"; cmbScale1 opens on "1:150".
      EXPECT_EQ(b->currentText(), QString(box) == "cmbScale" ? "1:100" : "1:150");
      b->setEditText(text);
      QTest::mouseClick(Button(*d, button), Qt::LeftButton);
    });
  };
  answer("cmbScale", "1:62.3", "cmdOK");
  Printing::ShowScaleDialog(ScaleDialogKind::Single);
  EXPECT_EQ(Printing::ScaleText(Printing::vars().PrintScale), "Scale = 1:62.3");
  answer("cmbScale", "1:300", "cmdCancel");
  // Cancel leaves the 62.3 stored by the previous showing.
  Printing::ShowScaleDialog(ScaleDialogKind::Single);
  EXPECT_EQ(Printing::vars().PrintScale, 62.3f);
  answer("cmbScale1", "1:20", "cmdOK");
  Printing::ShowScaleDialog(ScaleDialogKind::InteriorAndCabin);
  EXPECT_EQ(Printing::vars().PrintScale, 20);
  // Only the interior box was edited, so the cabin takes its default of 30.
  EXPECT_EQ(Printing::vars().CabinPrintScale, 30);
  // Three showings, each adding a load and an unload, make six entries.
  EXPECT_EQ(hooks.toolbar.size(), 6u);
}

// The print commands show the devices' dialog: centred on the devices' main window, without an
// owner.
TEST_F(ScaleDialogTest, TheDevicesShowTheirDialogCentredOnTheMainWindow) {
  QWidget main;
  main.setGeometry(100, 80, 800, 600);
  // ShowScaleDialog centres on the main window registered here.
  qt.SetMainWindow(&main);
  QPoint centre;
  // owner starts non-null, so a null result proves the timer ran and read the dialog's parent.
  QWidget* owner = &main;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    centre = d->frameGeometry().center();
    owner = d->parentWidget();
    QTest::mouseClick(Button(*d, "cmdCancel"), Qt::LeftButton);
  });
  Printing::ShowScaleDialog(ScaleDialogKind::InteriorAndCabin);
  EXPECT_EQ(owner, nullptr);
  // Shown, the dialog may move by its frame.
  EXPECT_NEAR(centre.x(), main.frameGeometry().center().x(), 4);
  EXPECT_NEAR(centre.y(), main.frameGeometry().center().y(), 4);
}

TEST_F(ScaleDialogTest, InstalledRunnerReplacesTheDialogs) {
  std::vector<ScaleDialogKind> shown;
  // With a runner installed, each ShowScaleDialog call only passes its kind to the runner, in call
  // order. No dialog is built, so no toolbar hook fires.
  Printing::InstallScaleDialogRunner([&](ScaleDialogKind k) { shown.push_back(k); });
  Printing::ShowScaleDialog(ScaleDialogKind::InteriorAndCabin);
  Printing::ShowScaleDialog(ScaleDialogKind::Single);
  EXPECT_EQ(shown, (std::vector<ScaleDialogKind>{ScaleDialogKind::InteriorAndCabin,
                                                 ScaleDialogKind::Single}));
  EXPECT_TRUE(hooks.toolbar.empty());
}

TEST_F(ScaleDialogTest, PicturesForLooking) {
  Printing::vars().PrintScaleKind = 2;
  Printing::frmScale single;
  single.show();
  printingtest::SaveForLooking(single.grab().toImage(), "frmScale.png");
  Printing::frmScale2 both;
  both.show();
  printingtest::SaveForLooking(both.grab().toImage(), "frmScale2.png");
  // Every direct child must lie inside the dialog's rectangle, so no control is clipped.
  for (QWidget* d : {static_cast<QWidget*>(&single), static_cast<QWidget*>(&both)})
    for (QWidget* child : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(d->rect().contains(child->geometry())) << child->objectName().toStdString();
}

}  // namespace
