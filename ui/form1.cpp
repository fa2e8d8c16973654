#include "ui/form1.h"

#include "forms/dialogs.h"
#include "forms/events.h"
#include "resources/pictures.h"
#include "text/composition.h"
#include "ui/form2.h"

namespace ui {

lookup::TextFile fdicot1;
lookup::TextFile fdicot2;
lookup::TextFile fdicot3;
int taille = 0;
TForm1* Form1 = nullptr;

namespace {

// The texts the user sees.
constexpr const char* window_title = "Zorv";
const std::string instruction = "Recherche de mot dans l'officiel du Scrabble ( " +
                                std::to_string(lookup::longest_word) + " lettres maximum ) ";
constexpr const char* result_at_start = "Résultat de la recherche";
constexpr const char* searching = "RECHERCHE..........";
constexpr const char* read_error_text = "Erreur de lecture des dictionnaires ";
constexpr const char* entry_tip = "Taper sur entrée ou sur le bouton ? pour lancer la recherche";
constexpr const char* search_tip = "Lance la recherche";
constexpr const char* shrink_tip = "Diminuer la taille de Zorv";
constexpr const char* enlarge_tip = "Augmenter la taille de Zorv";

constexpr int large_font = 27;   // pixels: the entry, the result and "?"
constexpr int button_font = 37;  // pixels: "-" and "+"

// One size step.
constexpr int step_height = 20;
constexpr int step_width = 50;
constexpr int step_points = 5;
constexpr int step_button = 5;
constexpr int largest_step = 5;

constexpr forms::Anchors top_left{true, true, false, false};
constexpr forms::Anchors top_left_right{true, true, true, false};
constexpr forms::Anchors top_right{false, true, true, false};
constexpr forms::Anchors left_bottom{true, false, false, true};
constexpr forms::Anchors right_bottom{false, false, true, true};

}  // namespace

const Gdk::Color TForm1::found_colour("#008000");
const Gdk::Color TForm1::not_found_colour("#FF0000");

TForm1::TForm1(std::string dictionary_dir)
    : forms::Form({window_title, {499, 178}, /*resizable=*/true, /*main=*/true}),
      Button1("Quitter"), Button2("-"), Button3("+"), cherchebouton("?"), Label1(result_at_start),
      Label3(instruction), rchedit(lookup::longest_word),
      SpeedButton1(resources::load_picture("tiles-32")), dictionary_dir_(std::move(dictionary_dir))
{
  add_controls({
      // control, bounds, anchors, font (px), tooltip, tab order
      {rchedit, {16, 39, 376, 42}, top_left_right, large_font, entry_tip, 0},
      {cherchebouton, {410, 40, 49, 41}, top_right, large_font, search_tip, 1},
      {Label1, {56, 88, 295, 33}, left_bottom, large_font},
      {Button1, {410, 147, 75, 25}, right_bottom, {}, nullptr, 2},
      {Label3, {16, 5, 452, 18}, top_left},
      {Button2, {8, 139, 31, 33}, left_bottom, button_font, shrink_tip, 3},
      {Button3, {40, 139, 35, 33}, left_bottom, button_font, enlarge_tip, 4},
      {SpeedButton1, {224, 136, 40, 40}, left_bottom},
  });

  rchedit.signal_key_press().connect(sigc::mem_fun(*this, &TForm1::rcheditKeyPress));
  cherchebouton.signal_click().connect(sigc::mem_fun(*this, &TForm1::chercheboutonClick));
  Button1.signal_click().connect(sigc::mem_fun(*this, &TForm1::Button1Click));
  Button2.signal_click().connect(sigc::mem_fun(*this, &TForm1::Button2Click));
  Button3.signal_click().connect(sigc::mem_fun(*this, &TForm1::Button3Click));
  SpeedButton1.signal_click().connect(sigc::mem_fun(*this, &TForm1::SpeedButton1Click));
  OnClose = [this](forms::CloseAction& action) { FormClose(action); };
}

void TForm1::FormCreate()
{
  dictionary_.bind(dictionary_dir_);
  dictionary_.open();
  taille = 0;
}

void TForm1::FormClose(forms::CloseAction&) { dictionary_.close(); }

void TForm1::rcheditKeyPress(char32_t Key)
{
  if (Key == U'\r')
    cherche();
}

void TForm1::chercheboutonClick() { cherche(); }

void TForm1::Button1Click() { Close(); }

void TForm1::Button2Click() { step_size(-1); }

void TForm1::Button3Click() { step_size(+1); }

void TForm1::SpeedButton1Click()
{
  if (Form2)
    Form2->ShowModal(*this);
}

void TForm1::step_size(int direction)
{
  if ((direction > 0 && taille >= largest_step) || (direction < 0 && taille <= 0))
    return;
  // Each size is read as it is changed, so a size the user gave the window by
  // hand is kept, plus or minus the step.
  set_height(height() + direction * step_height);
  set_width(width() + direction * step_width);
  rchedit.set_font_points(rchedit.font_points() + direction * step_points);
  Label1.set_font_points(Label1.font_points() + direction * step_points);
  cherchebouton.set_height(cherchebouton.height() + direction * step_button);
  cherchebouton.set_width(cherchebouton.width() + direction * step_button);
  cherchebouton.set_font_points(cherchebouton.font_points() + direction * step_points);
  taille += direction;
}

void TForm1::cherche()
{
  // The pending events handled at the end of a search may hold the next Enter
  // or "?" click: they are dropped, not started inside this search, which
  // would nest without end while a key is held down.
  if (searching_)
    return;
  const std::string word = rchedit.text();
  if (word.empty())
    return;
  searching_ = true;
  struct Done {
    bool& searching;
    ~Done() { searching = false; }
  } done{searching_};
  Label1.set_background(std::nullopt);
  Label1.set_caption(searching);
  try {
    // A word typed in decomposed form (E and a combining accent) looks the same
    // as the composed one the list holds: it is looked up composed.
    const bool found = dictionary_.contains(text::composed(word));
    Label1.set_background(found ? found_colour : not_found_colour);
    Label1.set_caption(found ? lookup::found_text : lookup::not_found_text);
    forms::process_messages();
  } catch (...) {
    // Whatever went wrong, file error or other, the user gets the one message;
    // the label keeps its searching look.
    forms::information_box(read_error_text);
  }
  rchedit.select_all();
}

}  // namespace ui
