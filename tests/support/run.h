#pragma once

#include <string>
#include <vector>

namespace test {

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs a program with arguments and `input` on its standard input, and waits.
RunResult run(const std::vector<std::string>& command, const std::string& input = {});

}  // namespace test
