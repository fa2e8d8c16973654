#include "moves/word_graph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <utility>

#include "lookup/list_folder.h"
#include "lookup/list_scan.h"
#include "lookup/rules.h"

namespace moves {

namespace {

// A word of 2 to 15 letters A to Z, NUL-padded to 16 bytes: words compare in
// byte order as two big-endian integers, and sort without a pointer to follow.
struct Key {
  std::array<char, lookup::longest_word + 1> letters{};

  std::string_view word() const { return {letters.data(), std::strlen(letters.data())}; }
  friend auto operator<=>(const Key&, const Key&) = default;
};

std::optional<Key> key_of(std::string_view word)
{
  if (word.size() < lookup::shortest_word || word.size() > lookup::longest_word ||
      !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return std::nullopt;
  Key key;
  std::copy(word.begin(), word.end(), key.letters.begin());
  return key;
}

// Words gathered in runs, a run for each file of a list: each run is sorted
// unless its file already was (as the lists are), then the runs are merged.
class SortedKeys {
public:
  void add(std::string_view word)
  {
    if (const std::optional<Key> key = key_of(word))
      keys_.push_back(*key);
  }
  void end_run()
  {
    const auto run = keys_.begin() + static_cast<std::ptrdiff_t>(run_start_);
    if (!std::is_sorted(run, keys_.end()))
      std::sort(run, keys_.end());
    std::inplace_merge(keys_.begin(), run, keys_.end());
    run_start_ = keys_.size();
  }
  const std::vector<Key>& sorted() const { return keys_; }

private:
  std::vector<Key> keys_;
  std::size_t run_start_ = 0;
};

// Builds the minimal graph of sorted words in one pass (Daciuk, Mihov, Watson
// and Watson, "Incremental construction of minimal acyclic finite-state
// automata", 2000): the nodes of the previous word past its common prefix with
// the next can gain no more edges, so each is replaced then by an equal node
// already built, or kept as a new one. Only the nodes of one word are open at a
// time; the others are final and written once into the flat arrays.
class Builder {
public:
  Builder() : registered_(1024, Hash{this}, Equal{this}) {}

  // Words in byte order; a repeated word changes nothing.
  void add(std::string_view word)
  {
    std::size_t common = 0;
    while (common < word.size() && common < depth_ && word[common] == previous_[common])
      ++common;
    close_down_to(common);
    for (std::size_t i = common; i < word.size(); ++i) {
      path_[i].open_letter = word[i];
      path_[i + 1] = OpenNode{};
      previous_[i] = word[i];
    }
    depth_ = word.size();
    path_[depth_].is_word = true;
  }

  WordGraph::Node finish()
  {
    close_down_to(0);
    return close(path_.front());
  }

  std::vector<std::uint32_t> nodes_;
  std::vector<std::uint32_t> edges_;

private:
  // A node of the word being added, whose last edge may still change.
  struct OpenNode {
    bool is_word = false;
    char open_letter = 0;  // of the edge to the next open node
    std::uint8_t edge_count = 0;
    std::array<WordGraph::Node, 26> targets;  // in the order of their letters
    std::uint32_t letters = 0;
  };

  // Closes the open nodes past `depth` letters, deepest first.
  void close_down_to(std::size_t depth)
  {
    for (; depth_ > depth; --depth_) {
      OpenNode& parent = path_[depth_ - 1];
      parent.targets[parent.edge_count++] = close(path_[depth_]);
      parent.letters |= 1u << (parent.open_letter - 'A');
    }
  }

  // The final node equal to `open`, made if there is none yet.
  WordGraph::Node close(const OpenNode& open)
  {
    const auto node = static_cast<WordGraph::Node>(nodes_.size() / 2);
    nodes_.push_back(open.letters | (open.is_word ? word_bit : 0));
    nodes_.push_back(static_cast<std::uint32_t>(edges_.size()));
    edges_.insert(edges_.end(), open.targets.begin(), open.targets.begin() + open.edge_count);
    // Written first, so that the set can compare it as it compares the others.
    const auto [found, added] = registered_.insert(node);
    if (!added) {
      nodes_.resize(nodes_.size() - 2);
      edges_.resize(edges_.size() - open.edge_count);
    }
    return *found;
  }

  struct Hash {
    const Builder* builder;
    std::size_t operator()(WordGraph::Node node) const
    {
      const auto& nodes = builder->nodes_;
      std::uint64_t hash = nodes[2 * std::size_t{node}] * 0x9E3779B97F4A7C15ull;
      const std::uint32_t* edge = builder->edges_.data() + nodes[2 * std::size_t{node} + 1];
      for (int n = std::popcount(nodes[2 * std::size_t{node}] & letter_bits); n > 0; --n)
        hash = (hash ^ *edge++) * 0xFF51AFD7ED558CCDull;
      return static_cast<std::size_t>(hash ^ (hash >> 32));
    }
  };
  struct Equal {
    const Builder* builder;
    bool operator()(WordGraph::Node a, WordGraph::Node b) const
    {
      const auto& nodes = builder->nodes_;
      if (nodes[2 * std::size_t{a}] != nodes[2 * std::size_t{b}])
        return false;
      const std::uint32_t* edges = builder->edges_.data();
      const std::uint32_t* first = edges + nodes[2 * std::size_t{a} + 1];
      return std::equal(first, first + std::popcount(nodes[2 * std::size_t{a}] & letter_bits),
                        edges + nodes[2 * std::size_t{b} + 1]);
    }
  };

  static constexpr std::uint32_t letter_bits = WordGraph::letter_bits;
  static constexpr std::uint32_t word_bit = WordGraph::word_bit;

  std::unordered_set<WordGraph::Node, Hash, Equal> registered_;
  // The root, then a node for each letter of the previous word.
  std::array<OpenNode, lookup::longest_word + 1> path_{};
  std::array<char, lookup::longest_word> previous_{};
  std::size_t depth_ = 0;  // letters of the previous word
};

// The graph of sorted words; the arrays pass the checks of any others.
WordGraph graph_of(const std::vector<Key>& keys)
{
  Builder builder;
  for (const Key& key : keys)
    builder.add(key.word());
  const WordGraph::Node root = builder.finish();
  return WordGraph::from_arrays(std::move(builder.nodes_), std::move(builder.edges_), root).value();
}

}  // namespace

WordGraph::Node WordGraph::child(Node node, char letter) const
{
  const unsigned index = static_cast<unsigned char>(letter) - 'A';
  if (index >= 26)
    return no_node;
  const std::uint32_t head = nodes_[2 * std::size_t{node}];
  if ((head >> index & 1) == 0)
    return no_node;
  const std::uint32_t below = head & ((1u << index) - 1);
  return edges_[nodes_[2 * std::size_t{node} + 1] + static_cast<std::size_t>(std::popcount(below))];
}

bool WordGraph::contains(std::string_view word) const
{
  Node node = root_;
  for (char letter : word) {
    node = child(node, letter);
    if (node == no_node)
      return false;
  }
  return !word.empty() && is_word(node);
}

WordGraph WordGraph::from_words(const std::vector<std::string>& words)
{
  SortedKeys keys;
  for (const std::string& word : words)
    keys.add(word);
  keys.end_run();
  return graph_of(keys.sorted());
}

std::optional<WordGraph> WordGraph::from_arrays(std::vector<std::uint32_t> nodes,
                                                std::vector<std::uint32_t> edges, Node root)
{
  const std::size_t count = nodes.size() / 2;
  if (nodes.size() % 2 != 0 || root >= count || count >= no_node || (nodes[2 * root] & word_bit))
    return std::nullopt;
  for (std::size_t node = 0; node < count; ++node) {
    const std::uint32_t head = nodes[2 * node];
    if ((head & ~(letter_bits | word_bit)) != 0)
      return std::nullopt;
    const std::size_t first = nodes[2 * node + 1];
    const auto letters = static_cast<std::size_t>(std::popcount(head & letter_bits));
    if (first > edges.size() || letters > edges.size() - first)
      return std::nullopt;
    // Children before parents: the graph can hold no cycle.
    if (std::any_of(edges.begin() + static_cast<std::ptrdiff_t>(first),
                    edges.begin() + static_cast<std::ptrdiff_t>(first + letters),
                    [&](std::uint32_t target) { return target >= node; }))
      return std::nullopt;
  }
  WordGraph graph;
  graph.nodes_ = std::move(nodes);
  graph.edges_ = std::move(edges);
  graph.root_ = root;
  return graph;
}

WordGraph build_word_graph(const std::string& folder)
{
  // Opened together, so that the words come from one list even while an import
  // switches it; a line longer than a word of the game is skipped.
  lookup::ListFolder list(folder, lookup::longest_word);
  SortedKeys keys;
  std::size_t run = 0;
  lookup::scan_list(
      list, [](std::size_t) { return true; },
      [&](std::size_t file, std::string_view line) {
        for (; run < file; ++run)
          keys.end_run();
        keys.add(line);
        return true;
      },
      [](std::size_t, const lookup::FileError& error) -> bool { throw error; });
  keys.end_run();
  return graph_of(keys.sorted());
}

}  // namespace moves
