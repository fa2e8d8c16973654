#include "moves/word_graph.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <unordered_set>
#include <utility>

#include "lookup/list_folder.h"
#include "lookup/list_scan.h"
#include "lookup/rules.h"

namespace moves {

namespace {

bool is_playable(std::string_view word)
{
  return word.size() >= lookup::shortest_word &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Builds the minimal graph of sorted, distinct words in one pass (Daciuk, Mihov,
// Watson and Watson, "Incremental construction of minimal acyclic finite-state
// automata", 2000): the nodes of the previous word past its common prefix with
// the next can gain no more edges, so each is replaced then by an equal node
// already built, or kept as a new one. Only the nodes of one word are open at a
// time; the others are final and written once into the flat arrays.
class Builder {
public:
  Builder() : registered_(1024, Hash{this}, Equal{this}) { path_.emplace_back(); }

  void add(std::string_view word)
  {
    std::size_t common = 0;
    while (common < word.size() && common < previous_.size() && word[common] == previous_[common])
      ++common;
    close_down_to(common);
    for (std::size_t i = common; i < word.size(); ++i) {
      path_.back().open_letter = word[i];
      path_.emplace_back();
    }
    path_.back().is_word = true;
    previous_.assign(word);
  }

  std::vector<std::uint32_t> finish(std::vector<std::uint32_t>& edges, WordGraph::Node& root)
  {
    close_down_to(0);
    root = close(path_.front());
    edges = std::move(edges_);
    return std::move(nodes_);
  }

private:
  // A node of the word being added, whose last edge may still change.
  struct OpenNode {
    bool is_word = false;
    char open_letter = 0;  // of the edge to the next open node
    std::vector<std::pair<char, WordGraph::Node>> edges;
  };

  // Closes the open nodes past `depth` letters, deepest first.
  void close_down_to(std::size_t depth)
  {
    while (path_.size() > depth + 1) {
      const WordGraph::Node node = close(path_.back());
      path_.pop_back();
      path_.back().edges.emplace_back(path_.back().open_letter, node);
    }
  }

  // The final node equal to `open`, made if there is none yet.
  WordGraph::Node close(const OpenNode& open)
  {
    std::uint32_t head = open.is_word ? word_bit : 0;
    for (const auto& [letter, node] : open.edges)
      head |= 1u << (letter - 'A');
    const auto node = static_cast<WordGraph::Node>(nodes_.size() / 2);
    nodes_.push_back(head);
    nodes_.push_back(static_cast<std::uint32_t>(edges_.size()));
    for (const auto& edge : open.edges)
      edges_.push_back(edge.second);
    // Written first, so that the set can compare it as it compares the others.
    const auto [found, added] = registered_.insert(node);
    if (!added) {
      nodes_.resize(nodes_.size() - 2);
      edges_.resize(edges_.size() - open.edges.size());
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

  std::vector<std::uint32_t> nodes_;
  std::vector<std::uint32_t> edges_;
  std::unordered_set<WordGraph::Node, Hash, Equal> registered_;
  std::vector<OpenNode> path_;  // the root, then a node for each letter of previous_
  std::string previous_;
};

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

WordGraph WordGraph::from_words(std::vector<std::string> words)
{
  std::erase_if(words, [](const std::string& word) { return !is_playable(word); });
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  Builder builder;
  for (const std::string& word : words)
    builder.add(word);
  WordGraph graph;
  graph.nodes_ = builder.finish(graph.edges_, graph.root_);
  return graph;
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
  std::vector<std::string> words;
  lookup::scan_list(
      list, [](std::size_t) { return true; },
      [&](std::size_t, std::string_view line) {
        if (is_playable(line))
          words.emplace_back(line);
        return true;
      },
      [](std::size_t, const lookup::FileError& error) -> bool { throw error; });
  return WordGraph::from_words(std::move(words));
}

}  // namespace moves
