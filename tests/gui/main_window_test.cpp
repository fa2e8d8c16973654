// The main window in-process on a fixture word list: its layout, the entry's
// upper-casing and limits, the search and its three looks, the anchors when the
// window is resized, and the "-" and "+" size steps. Needs an X display with a
// window manager (test.sh gives Xvfb at 96 dpi with openbox).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <gdkmm/display.h>
#include <gtkmm/clipboard.h>
#include <gtkmm/label.h>
#include <gtkmm/messagedialog.h>

#include "forms/control.h"
#include "lookup/file_error.h"
#include "tests/gui/gui_support.h"
#include "tests/support/forms_printers.h"
#include "tests/support/gui_wait.h"
#include "tests/support/temp_dir.h"
#include "tests/support/word_list_fixture.h"
#include "ui/form1.h"
#include "ui/form2.h"

namespace {

using ui::TForm1;

using lookup::found_text;
using lookup::not_found_text;

class MainWindow : public ::testing::Test {
protected:
  void SetUp() override
  {
    if (forms::dpi() != 96)
      GTEST_SKIP() << "the designed sizes hold at 96 dpi; this screen has " << forms::dpi();
    test::write_word_list_fixture(dir.path());
  }

  void open_window() { test::open_main_window(dir.path(), form); }

  void TearDown() override { test::close_main_window(form); }

  // The window maximised as from its title bar, the window manager's word for it
  // handled (not only the size it gave), and laid out.
  void maximise()
  {
    form->maximize();
    ASSERT_TRUE(test::pump_until([&] {
      return maximised() && test::screen_bounds(*form).width > 1000;
    })) << "the window manager did not maximise the window: "
        << window_seen();
    ASSERT_TRUE(test::wait_for_layout(*form)) << window_seen();
  }

  // The window given a size of the user's own, as a drag of its border does,
  // and laid out at it.
  void resize_by_hand(int width, int height)
  {
    form->resize(width, height);
    ASSERT_TRUE(test::pump_until([&] { return test::screen_bounds(*form).width == width; }));
    ASSERT_TRUE(test::wait_for_layout(*form)) << window_seen();
  }

  // As GDK last heard it from the window manager; the window-state event that
  // tells the form is then queued, and handled by the next wait.
  bool maximised() const
  {
    return (form->get_window()->get_state() & Gdk::WINDOW_STATE_MAXIMIZED) != 0;
  }

  // What a wait that failed saw of the window.
  std::string window_seen() const
  {
    const test::ScreenBounds screen = test::screen_bounds(*form);
    const Gtk::Allocation contents = form->get_child()->get_allocation();
    return std::string(maximised() ? "maximised" : "not maximised") + ", " +
           std::to_string(screen.width) + " x " + std::to_string(screen.height) +
           " on the screen, laid out at " + std::to_string(contents.get_width()) + " x " +
           std::to_string(contents.get_height());
  }

  // The bounds the widget really has on the window's layout.
  static forms::Bounds allocated(forms::Control& control)
  {
    const Gtk::Allocation a = control.outer().get_allocation();
    return {a.get_x(), a.get_y(), a.get_width(), a.get_height()};
  }

  void search(const std::string& typed)
  {
    form->rchedit.set_text(typed);
    form->cherche();
  }

  test::TempDir dir;
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindow, OpensCentredWithItsLayoutAndTheFocusInTheEmptyEntry)
{
  open_window();
  const test::ScreenBounds screen = test::screen_bounds(*form);
  EXPECT_EQ(screen.width, 499);
  EXPECT_EQ(screen.height, 178);
  // Centred on 1280 x 1024 by its frame's corner: the client area is inside the
  // frame, a border and a title bar further.
  EXPECT_NEAR(screen.x, 390, 10);
  EXPECT_NEAR(screen.y, 423, 30);

  const auto entry = allocated(form->rchedit);
  EXPECT_EQ(entry.left, 16);
  EXPECT_EQ(entry.top, 39);
  EXPECT_EQ(entry.width, 376);
  EXPECT_EQ(allocated(form->cherchebouton), (forms::Bounds{410, 40, 49, 41}));
  EXPECT_EQ(allocated(form->Button1), (forms::Bounds{410, 147, 75, 25}));
  EXPECT_EQ(allocated(form->Button2), (forms::Bounds{8, 139, 31, 33}));
  EXPECT_EQ(allocated(form->Button3), (forms::Bounds{40, 139, 35, 33}));
  EXPECT_EQ(allocated(form->SpeedButton1), (forms::Bounds{224, 136, 40, 40}));
  const auto result = allocated(form->Label1);
  EXPECT_EQ(result.left, 56);
  EXPECT_EQ(result.bottom(), 178 - 57) << "the result label keeps its bottom edge";
  EXPECT_EQ(allocated(form->Label3).left, 16);
  EXPECT_EQ(allocated(form->Label3).top, 5);

  EXPECT_TRUE(form->rchedit.entry().has_focus());
  EXPECT_EQ(form->rchedit.text(), "");
  EXPECT_EQ(form->Label1.caption(), "Résultat de la recherche");
  EXPECT_FALSE(form->Label1.background());
  EXPECT_EQ(form->get_title(), "Zorv");

  EXPECT_EQ(form->rchedit.font_pixels(), 27);
  EXPECT_EQ(form->rchedit.font_points(), 20);
}

TEST_F(MainWindow, TooltipsOnlyOnTheEntryTheSearchButtonAndTheSizeButtons)
{
  open_window();
  const std::pair<forms::Control*, bool> cases[] = {
      {&form->rchedit, true}, {&form->cherchebouton, true}, {&form->Button2, true},
      {&form->Button3, true}, {&form->Button1, false},      {&form->Label1, false},
      {&form->Label3, false}, {&form->SpeedButton1, false},
  };
  for (const auto& [control, has_tooltip] : cases)
    EXPECT_EQ(control->outer().get_has_tooltip(), has_tooltip);
}

// The tooltip of "?" comes up once the pointer has rested on the button for
// half a second, and goes away 2500 ms + 200 ms per byte of its text after it
// came up, not after the pointer arrived: the window's rules, written here as
// they are given. The pointer moves as a user's does: X reports the warp as
// motion. What is measured is when the tooltip hides relative to when it
// showed; the bounds allow for a slow machine. (The end-to-end tests time the
// real program's tooltip on the X server, its show delay included.)
TEST_F(MainWindow, ATooltipStaysUpForItsTimeCountedFromWhenItCameUp)
{
  open_window();
  Gtk::Widget& button = form->cherchebouton.outer();
  Gtk::Window* const tip = button.get_tooltip_window();
  ASSERT_NE(tip, nullptr);
  int left = 0, top = 0;
  form->get_window()->get_origin(left, top);
  const Gtk::Allocation place = button.get_allocation();
  const auto display = Gdk::Display::get_default();
  // From the window's background, where no tooltip shows, onto the button.
  display->warp_pointer(form->get_screen(), left + 300, top + 160);
  ASSERT_TRUE(test::wait_for_idle()) << "the pointer's motion was not handled";
  using clock = std::chrono::steady_clock;
  const auto arrived = clock::now();
  display->warp_pointer(form->get_screen(), left + place.get_x() + place.get_width() / 2,
                        top + place.get_y() + place.get_height() / 2);
  ASSERT_TRUE(test::pump_until([&] { return tip->get_mapped(); })) << "the tooltip did not come up";
  const auto shown = clock::now();
  const std::string text = "Lance la recherche";
  const int shown_for = 2500 + 200 * static_cast<int>(text.size());
  ASSERT_TRUE(test::pump_until([&] { return !tip->get_mapped(); }, shown_for + 5000))
      << "the tooltip did not go away";
  const auto hidden = clock::now();
  display->warp_pointer(form->get_screen(), 0, 0);

  const auto ms = [](clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  };
  EXPECT_GE(ms(shown - arrived), 500 - 50);
  EXPECT_GE(ms(hidden - shown), shown_for - 50) << "counted from the pointer's arrival";
  EXPECT_LE(ms(hidden - shown), shown_for + 1500);
}

TEST_F(MainWindow, TabGoesThroughEntrySearchQuitMinusPlus)
{
  open_window();
  Gtk::Widget* const order[] = {&form->cherchebouton.button(), &form->Button1.button(),
                                &form->Button2.button(), &form->Button3.button(),
                                &form->rchedit.entry()};
  for (Gtk::Widget* next : order) {
    form->child_focus(Gtk::DIR_TAB_FORWARD);
    EXPECT_TRUE(next->has_focus());
  }
  EXPECT_FALSE(form->SpeedButton1.button().get_can_focus());
}

TEST_F(MainWindow, TheEntryShowsCapitalsAndHoldsFifteenCharacters)
{
  open_window();
  Gtk::Entry& entry = form->rchedit.entry();
  const struct {
    const char* inserted;
    const char* shown;
    int caret;
  } cases[] = {
      {"maison", "MAISON", 6},
      {"été", "ÉTÉ", 3},
      {"pomme de terre", "POMME DE TERRE", 14},
      {"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNO", 15},  // a paste of 20 keeps 15
      {"éééééééééé"
       "ééééé",
       "ÉÉÉÉÉÉÉÉÉÉ"
       "ÉÉÉÉÉ",
       15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inserted);
    entry.set_text("");
    int position = 0;
    entry.insert_text(c.inserted, -1, position);
    EXPECT_EQ(form->rchedit.text(), c.shown);
    EXPECT_EQ(position, c.caret) << "the caret stays after the inserted text";
  }
  // A 16th character is refused.
  entry.set_text("abcdefghijklmno");
  int position = 15;
  entry.insert_text("p", 1, position);
  EXPECT_EQ(form->rchedit.text(), "ABCDEFGHIJKLMNO");
  // Insertion inside the text keeps the caret where it was put.
  entry.set_text("MSON");
  position = 1;
  entry.insert_text("ai", 2, position);
  EXPECT_EQ(form->rchedit.text(), "MAISON");
  EXPECT_EQ(position, 3);
}

TEST_F(MainWindow, TheSearchShowsFoundOrNotFoundAndSelectsTheWord)
{
  open_window();
  const struct {
    const char* typed;
    const char* caption;
    Gdk::Color colour;
  } cases[] = {
      {"maison", found_text, TForm1::found_colour},
      {"été", found_text, TForm1::found_colour},
      {"ete", found_text, TForm1::found_colour},
      {"antiquaire", found_text, TForm1::found_colour},
      {"bouquinistes", found_text, TForm1::found_colour},
      {"zzzzz", not_found_text, TForm1::not_found_colour},
      {"éte", not_found_text, TForm1::not_found_colour},
      {"abris", not_found_text, TForm1::not_found_colour},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    search(c.typed);
    EXPECT_EQ(form->Label1.caption(), c.caption);
    ASSERT_TRUE(form->Label1.background());
    EXPECT_EQ(form->Label1.background()->to_string(), c.colour.to_string());
    int start = -1, end = -1;
    ASSERT_TRUE(form->rchedit.entry().get_selection_bounds(start, end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, form->rchedit.entry().get_text_length());
  }
}

// A word copied with its line end (from a terminal, a list, a spreadsheet
// cell) is pasted without it, and found.
TEST_F(MainWindow, APasteKeepsTheTextBeforeTheFirstLineEnd)
{
  open_window();
  for (const char* copied : {"maison\n", "maison\r\nabri\r\n", "maison\nabri"}) {
    SCOPED_TRACE(copied);
    form->rchedit.set_text("");
    Gtk::Clipboard::get()->set_text(copied);
    form->rchedit.entry().paste_clipboard();
    ASSERT_TRUE(test::pump_until([&] { return !form->rchedit.text().empty(); }));
    EXPECT_EQ(form->rchedit.text(), "MAISON");
    form->cherche();
    EXPECT_EQ(form->Label1.caption(), found_text);
  }
}

// A word typed in decomposed form (E and a combining accent) looks like the
// composed word the list holds, and is found; the entry keeps what was typed.
TEST_F(MainWindow, ADecomposedWordIsFound)
{
  open_window();
  search("été");
  EXPECT_EQ(form->Label1.caption(), found_text);
  EXPECT_EQ(form->rchedit.text(), "ÉTÉ");
}

TEST_F(MainWindow, AnEmptyEntryChangesNothing)
{
  open_window();
  search("maison");
  form->rchedit.set_text("");
  form->cherche();
  EXPECT_EQ(form->Label1.caption(), found_text);
}

TEST_F(MainWindow, AReadErrorShowsTheInformationBoxAndKeepsTheSearchingLook)
{
  std::remove(dir.file("dicot2.txt").c_str());
  form = std::make_unique<TForm1>(dir.path());
  EXPECT_THROW(form->FormCreate(), lookup::FileError);
  form->show_centred_on_desktop();
  ASSERT_TRUE(test::pump_until([&] { return form->property_is_active().get_value(); }))
      << "the window was not mapped and activated";

  test::DialogSeen seen;
  test::answer_next_dialog(Gtk::RESPONSE_OK, seen);
  search("antiquaire");
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, "Erreur de lecture des dictionnaires ");
  EXPECT_EQ(seen.title, "");
  EXPECT_EQ(form->Label1.caption(), "RECHERCHE..........");
  EXPECT_FALSE(form->Label1.background());
  int start = -1, end = -1;
  EXPECT_TRUE(form->rchedit.entry().get_selection_bounds(start, end));

  // The other classes work, dicot3.txt too although it was never opened.
  search("bouquinistes");
  EXPECT_EQ(form->Label1.caption(), found_text);
  // Once the file is in place, its class works.
  dir.write("dicot2.txt", "ANTIQUAIRE\n");
  search("antiquaire");
  EXPECT_EQ(form->Label1.caption(), found_text);
}

TEST_F(MainWindow, ResizingByHandMovesAndStretchesTheControlsByTheirAnchors)
{
  open_window();
  form->resize(699, 278);
  ASSERT_TRUE(test::pump_until([&] { return test::screen_bounds(*form).width == 699; }));
  ASSERT_TRUE(test::wait_for_layout(*form)) << window_seen();
  EXPECT_EQ(form->width(), 699);
  EXPECT_EQ(form->height(), 278);
  const auto entry = allocated(form->rchedit);
  EXPECT_EQ(entry.left, 16);
  EXPECT_EQ(entry.width, 576) << "the right edge stays 107 from the window's";
  EXPECT_EQ(allocated(form->cherchebouton), (forms::Bounds{610, 40, 49, 41}));
  EXPECT_EQ(allocated(form->Button1), (forms::Bounds{610, 247, 75, 25}));
  EXPECT_EQ(allocated(form->Button2), (forms::Bounds{8, 239, 31, 33}));
  EXPECT_EQ(allocated(form->SpeedButton1), (forms::Bounds{224, 236, 40, 40}));
  EXPECT_EQ(allocated(form->Label1).bottom(), 278 - 57);
  EXPECT_EQ(allocated(form->Label3).top, 5);
}

// Maximise and restore, as from the title bar, after the user gave the window
// a size of their own: it comes back at that size, with the controls placed for
// it; several times in a row.
TEST_F(MainWindow, ASizeGivenByHandSurvivesMaximiseAndRestore)
{
  open_window();
  ASSERT_NO_FATAL_FAILURE(resize_by_hand(600, 250));
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(maximise());
    form->unmaximize();
    ASSERT_TRUE(test::pump_until([&] {
      return !maximised() && test::screen_bounds(*form).width < 1000;
    })) << "the window manager did not restore the window: "
        << window_seen();
    ASSERT_TRUE(test::wait_for_layout(*form)) << window_seen();
    const auto screen = test::screen_bounds(*form);
    EXPECT_EQ(screen.width, 600);
    EXPECT_EQ(screen.height, 250);
    EXPECT_EQ(form->width(), 600);
    EXPECT_EQ(form->height(), 250);
    EXPECT_EQ(allocated(form->Button1), (forms::Bounds{600 - 89, 250 - 31, 75, 25}));
    EXPECT_EQ(allocated(form->rchedit).width, 600 - 16 - 107);
  }
}

struct StepRow {
  int width, height, entry_width, button_left, button_width, button_height, points, pixels;
};

// What a user sees at 96 dpi at each value of taille, the window never resized by
// hand.
const StepRow step_rows[] = {
    {499, 178, 376, 410, 49, 41, 20, 27}, {549, 198, 426, 460, 54, 46, 25, 33},
    {599, 218, 476, 510, 59, 51, 30, 40}, {649, 238, 526, 560, 64, 56, 35, 47},
    {699, 258, 576, 610, 69, 61, 40, 53}, {749, 278, 626, 660, 74, 66, 45, 60},
};

class SizeSteps : public MainWindow {
protected:
  void expect_step(const StepRow& row)
  {
    ASSERT_TRUE(test::pump_until([&] {
      const auto screen = test::screen_bounds(*form);
      return screen.width == row.width && screen.height == row.height;
    })) << "the window did not take "
        << row.width << " x " << row.height;
    ASSERT_TRUE(test::wait_for_layout(*form)) << window_seen();
    EXPECT_EQ(form->width(), row.width);
    EXPECT_EQ(form->height(), row.height);
    EXPECT_EQ(allocated(form->rchedit).width, row.entry_width);
    EXPECT_EQ(allocated(form->cherchebouton),
              (forms::Bounds{row.button_left, 40, row.button_width, row.button_height}));
    for (forms::Control* stepped : std::initializer_list<forms::Control*>{
             &form->rchedit, &form->Label1, &form->cherchebouton}) {
      EXPECT_EQ(stepped->font_points(), row.points);
      EXPECT_EQ(stepped->font_pixels(), row.pixels);
    }
    EXPECT_EQ(form->Button2.font_pixels(), 37) << "the size buttons keep their font";
    EXPECT_EQ(allocated(form->Button1), (forms::Bounds{row.width - 89, row.height - 31, 75, 25}));
    EXPECT_EQ(allocated(form->Label1).bottom(), row.height - 57);
  }
};

TEST_F(SizeSteps, FivePlusStepsThenFiveMinusStepsFollowTheTable)
{
  open_window();
  expect_step(step_rows[0]);
  for (int step = 1; step <= 5; ++step) {
    SCOPED_TRACE("+ to " + std::to_string(step));
    form->Button3Click();
    EXPECT_EQ(ui::taille, step);
    expect_step(step_rows[step]);
  }
  for (int step = 4; step >= 0; --step) {
    SCOPED_TRACE("- to " + std::to_string(step));
    form->Button2Click();
    EXPECT_EQ(ui::taille, step);
    expect_step(step_rows[step]);
  }
}

TEST_F(SizeSteps, AClickAtALimitChangesNothing)
{
  open_window();
  form->Button2Click();
  EXPECT_EQ(ui::taille, 0);
  expect_step(step_rows[0]);
  for (int click = 0; click < 6; ++click)
    form->Button3Click();
  EXPECT_EQ(ui::taille, 5);
  expect_step(step_rows[5]);
}

TEST_F(SizeSteps, AfterAResizeByHandTheStepsAddToTheWindowsOwnSize)
{
  open_window();
  ASSERT_NO_FATAL_FAILURE(resize_by_hand(600, 250));
  for (int step = 1; step <= 2; ++step) {
    form->Button3Click();
    const int width = 600 + 50 * step, height = 250 + 20 * step;
    ASSERT_TRUE(test::pump_until([&] { return test::screen_bounds(*form).width == width; }));
    ASSERT_TRUE(test::wait_for_layout(*form)) << window_seen();
    EXPECT_EQ(form->height(), height);
    const auto button = allocated(form->cherchebouton);
    EXPECT_EQ(button.width, 49 + 5 * step);
    EXPECT_EQ(width - button.right(), 40 - 5 * step) << "the right margin of \"?\"";
  }
}

// "+" while the window is maximised: the controls stay placed for the size the
// window really has, and once restored the window has the size of step 1.
TEST_F(SizeSteps, PlusWhileMaximisedKeepsTheControlsInTheWindow)
{
  open_window();
  // The step must find the window maximised.
  ASSERT_NO_FATAL_FAILURE(maximise());
  form->Button3Click();
  ASSERT_TRUE(test::wait_for_layout(*form)) << window_seen();
  const auto real = test::screen_bounds(*form);
  EXPECT_EQ(allocated(form->Button1), (forms::Bounds{real.width - 89, real.height - 31, 75, 25}));
  EXPECT_LE(allocated(form->cherchebouton).right(), real.width);
  EXPECT_EQ(real.width - allocated(form->cherchebouton).right(), 40 - 5);
  form->unmaximize();
  expect_step(step_rows[1]);
}

TEST_F(SizeSteps, TheResultKeepsItsTextAndColour)
{
  open_window();
  search("maison");
  form->Button3Click();
  ASSERT_TRUE(
      test::pump_until([&] { return test::screen_bounds(*form).height == step_rows[1].height; }));
  ASSERT_TRUE(test::wait_for_layout(*form)) << window_seen();
  EXPECT_EQ(form->Label1.caption(), found_text);
  ASSERT_TRUE(form->Label1.background());
  EXPECT_EQ(form->Label1.background()->to_string(), TForm1::found_colour.to_string());
  EXPECT_GT(allocated(form->Label1).height, 33) << "the label grows with its font";
}

}  // namespace

namespace {

// The About window's text names the list installed, not the official one, in
// four lines that the label, sized to its text, shows whole inside the
// window's fixed client area of 329 x 214 from its place at (56, 104).
TEST(AboutWindow, NamesTheInstalledListWithinTheLabelsSize)
{
  if (forms::dpi() != 96)
    GTEST_SKIP() << "the designed sizes hold at 96 dpi; this screen has " << forms::dpi();
  ui::TForm2 about;
  const std::string text = about.Label2.caption();
  EXPECT_EQ(text, "Vérifie qu'un mot figure dans la liste\n"
                  "installée (zorv-wordlist --status)\n"
                  "----------------------------------------\n"
                  "Licence GPL version 2 ou ultérieure");
  const Gtk::Requisition size = about.Label2.outer().size_request();
  EXPECT_LE(56 + size.width, 329);
  EXPECT_LE(104 + size.height, 214);
}

}  // namespace
