#pragma once

#include <string>
#include <vector>

namespace test {

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// In a child process: replaces it with `command` (an absolute path first), or
// ends it with status 127.
[[noreturn]] void exec_command(const std::vector<std::string>& command);

// Runs a program with arguments and `input` on its standard input, and waits.
RunResult run(const std::vector<std::string>& command, const std::string& input = {});

}  // namespace test
