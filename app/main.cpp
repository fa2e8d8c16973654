// Zorv: tells whether a word is in the French Scrabble word list.
#include <clocale>

#include "app/application.h"
#include "config.h"

int main(int argc, char** argv)
{
  // The entry upper-cases with towupper() under the user's locale.
  std::setlocale(LC_ALL, "");
  app::Application application(argc, argv);
  return application.run(config::dictionary_dir);
}
