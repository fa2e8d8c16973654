// Zorv: tells whether a word is in the French Scrabble word list.
#include <clocale>

#include "app/application.h"
#include "config.h"

int main(int argc, char** argv)
{
  // The entry upper-cases with towupper() under the user's locale.
  std::setlocale(LC_ALL, "");
  app::Application application(argc, argv);
#ifdef ZORV_TEST_DICTIONARY_DIR
  // The copy the end-to-end tests drive reads a fixture word list.
  return application.run(ZORV_TEST_DICTIONARY_DIR);
#else
  return application.run(config::dictionary_dir);
#endif
}
