// The program the end-to-end tests drive: Zorv's own start-up on the fixture
// word list the tests write.
#include <clocale>

#include "app/application.h"

int main(int argc, char** argv)
{
  std::setlocale(LC_ALL, "");
  app::Application application(argc, argv);
  return application.run(E2E_DICTIONARY_DIR);
}
