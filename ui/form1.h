#pragma once

#include <string>

#include "forms/buttons.h"
#include "forms/edit.h"
#include "forms/form.h"
#include "forms/label.h"
#include "lookup/dictionary.h"
#include "lookup/text_file.h"

namespace ui {

// The files of the word list, one per length class, and the number of "+" steps
// in force: one of each for the whole program, beside the main window.
extern lookup::TextFile fdicot1;
extern lookup::TextFile fdicot2;
extern lookup::TextFile fdicot3;
extern int taille;
// The configure refuses any other number of classes.
static_assert(lookup::length_classes.size() == 3, "one fdicot handle per length class");

// The main window: the word entry, the search button, the result label, the size
// buttons, the About button and "Quitter".
class TForm1 : public forms::Form {
public:
  // `dictionary_dir` holds the files of the word list.
  explicit TForm1(std::string dictionary_dir);

  forms::PushButton Button1;        // "Quitter"
  forms::PushButton Button2;        // "-"
  forms::PushButton Button3;        // "+"
  forms::PushButton cherchebouton;  // "?"
  forms::Label Label1;              // the result
  forms::Label Label3;              // the instruction line
  forms::Edit rchedit;              // the word
  forms::PictureButton SpeedButton1;

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void chercheboutonClick();
  void FormClose(forms::CloseAction& CloseAction);
  void FormCreate();
  void rcheditKeyPress(char32_t Key);
  void SpeedButton1Click();

  // Looks the entry's word up and shows the answer in Label1.
  void cherche();

  // The looks of the result label.
  static const Gdk::Color found_colour;
  static const Gdk::Color not_found_colour;

private:
  // One size step: +1 enlarges, -1 shrinks.
  void step_size(int direction);

  std::string dictionary_dir_;
  lookup::Dictionary dictionary_{{&fdicot1, &fdicot2, &fdicot3}};
  bool searching_ = false;  // a search is running
};

extern TForm1* Form1;

}  // namespace ui
