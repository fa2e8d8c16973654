#pragma once

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace bench {

// The main of a benchmark that reads a word list: Google Benchmark's own
// options, and `--dir DIR` for the list to read instead of `list_dir`'s
// default (the list the build makes).
inline int run_list_benchmarks(int argc, char** argv, std::string& list_dir)
{
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--dir") == 0)
      list_dir = argv[i + 1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
