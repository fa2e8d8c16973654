// The word search against the cost of only reading the file it searches.
//   scan_bench [--dir DIR] [benchmark options]
#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/list_bench_main.h"
#include "lookup/dictionary.h"
#include "lookup/text_file.h"

namespace {

std::string list_dir = DEFAULT_LIST_DIR;

std::string largest_file() { return list_dir + "/dicot3.txt"; }

// Open, read to the end with the handle's read size, close: what any search that
// reads its file again at every search has to pay.
void ReadOnlyPass(benchmark::State& state)
{
  const std::string path = largest_file();
  auto buffer = std::make_unique<char[]>(lookup::TextFile::default_read_size);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      state.SkipWithError("cannot open the word list");
      return;
    }
    bytes = 0;
    for (ssize_t count; (count = read(fd, buffer.get(), lookup::TextFile::default_read_size)) > 0;)
      bytes += static_cast<std::size_t>(count);
    close(fd);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(ReadOnlyPass)->Unit(benchmark::kMicrosecond);

// A search for an absent word: the whole file is read.
void SearchAbsentWord(benchmark::State& state)
{
  lookup::TextFile file;
  file.bind(largest_file());
  bool found = false;
  for (auto _ : state) {
    file.open();
    found = file.find_line("ZZZZZZZZZZZZZ");
    benchmark::DoNotOptimize(found);
  }
  if (found)
    state.SkipWithError("the absent word was found");
}
BENCHMARK(SearchAbsentWord)->Unit(benchmark::kMicrosecond);

// The same with the plain line-by-line reading, for comparison.
void SearchAbsentWordLineByLine(benchmark::State& state)
{
  lookup::TextFile file;
  file.bind(largest_file());
  std::string line;
  for (auto _ : state) {
    file.open();
    bool found = false;
    while (!found && !file.eof()) {
      file.read_line(line);
      found = line == "ZZZZZZZZZZZZZ";
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(SearchAbsentWordLineByLine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::run_list_benchmarks(argc, argv, list_dir); }
