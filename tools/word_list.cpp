#include "tools/word_list.h"

#include <cerrno>
#include <fcntl.h>
#include <glib.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "lookup/dictionary.h"

namespace tools {

namespace {

struct GFreeDeleter {
  void operator()(void* memory) const { g_free(memory); }
};
using GString = std::unique_ptr<char, GFreeDeleter>;

std::string_view trim(std::string_view line)
{
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const auto first = line.find_first_not_of(blanks);
  if (first == std::string_view::npos)
    return {};
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// The game spelling of upper-case NFC text: decomposed, marks dropped, the two
// ligatures spelt out. Empty when a character is not one of A to Z after that.
std::string plain_spelling(const char* upper)
{
  GString decomposed(g_utf8_normalize(upper, -1, G_NORMALIZE_NFD));
  std::string plain;
  for (const char* p = decomposed.get(); *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (g_unichar_ismark(c))
      continue;
    if (c == 0x152)  // Œ
      plain += "OE";
    else if (c == 0xC6)  // Æ
      plain += "AE";
    else if (c >= 'A' && c <= 'Z')
      plain += static_cast<char>(c);
    else
      return {};
  }
  return plain;
}

void throw_system_error(const std::string& what)
{
  throw std::system_error(errno, std::generic_category(), what);
}

// A temporary file beside its target, removed unless it was renamed over it.
class PendingFile {
public:
  explicit PendingFile(std::string target) : target_(std::move(target)), temporary_(target_)
  {
    const auto slash = temporary_.rfind('/');
    temporary_.insert(slash + 1, ".");
    temporary_ += ".XXXXXX";
    fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0)
      throw_system_error("cannot create a file in the folder of " + target_);
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile()
  {
    if (fd_ >= 0)
      ::close(fd_);
    if (!renamed_)
      ::unlink(temporary_.c_str());
  }

  void write_all(const std::vector<std::string>& words)
  {
    std::string text;
    for (const std::string& word : words) {
      text += word;
      text += '\n';
    }
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t count = ::write(fd_, text.data() + done, text.size() - done);
      if (count < 0 && errno == EINTR)
        continue;
      if (count < 0)
        throw_system_error("cannot write " + temporary_);
      done += static_cast<std::size_t>(count);
    }
    if (fchmod(fd_, 0644) != 0 || fsync(fd_) != 0)
      throw_system_error("cannot write " + temporary_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
      throw_system_error("cannot write " + temporary_);
  }

  void commit()
  {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
      throw_system_error("cannot replace " + target_);
    renamed_ = true;
  }

private:
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

const char* describe(Rejection rejection)
{
  switch (rejection) {
  case Rejection::invalid_utf8: return "not valid UTF-8";
  case Rejection::not_a_letter: return "holds a character that is not a letter A to Z";
  case Rejection::too_short: return "shorter than 2 letters";
  case Rejection::too_long: return "longer than 15 letters";
  }
  return "";
}

std::variant<Spellings, Rejection> clean_word(std::string_view line)
{
  const std::string_view word = trim(line);
  if (!g_utf8_validate(word.data(), static_cast<gssize>(word.size()), nullptr))
    return Rejection::invalid_utf8;
  GString composed(
      g_utf8_normalize(word.data(), static_cast<gssize>(word.size()), G_NORMALIZE_NFC));
  if (!composed)
    return Rejection::invalid_utf8;
  GString upper(g_utf8_strup(composed.get(), -1));
  Spellings spellings{plain_spelling(upper.get()), upper.get()};
  if (spellings.plain.empty() && !word.empty())
    return Rejection::not_a_letter;
  if (spellings.plain.size() < shortest_word)
    return Rejection::too_short;
  if (spellings.plain.size() > longest_word)
    return Rejection::too_long;
  if (spellings.accented == spellings.plain)
    spellings.accented.clear();
  return spellings;
}

ParsedList parse_word_list(std::string_view contents)
{
  ParsedList list;
  std::string_view rest = contents;
  for (std::size_t number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (trim(line).empty())
      continue;
    auto cleaned = clean_word(line);
    if (const auto* rejection = std::get_if<Rejection>(&cleaned))
      list.rejected.push_back({number, *rejection});
    else
      list.words.push_back(std::move(std::get<Spellings>(cleaned)));
  }
  return list;
}

void WordList::add(const Spellings& word)
{
  plain_.insert(word.plain);
  if (!word.accented.empty())
    accented_.insert(word.accented);
}

void WordList::replace_two_letter_words(const std::vector<Spellings>& words)
{
  std::erase_if(plain_, [](const std::string& word) { return word.size() == 2; });
  // An accented spelling of a two-letter word has two letters, whatever its bytes.
  std::erase_if(accented_, [](const std::string& word) {
    return g_utf8_strlen(word.c_str(), static_cast<gssize>(word.size())) == 2;
  });
  for (const Spellings& word : words)
    add(word);
}

std::array<std::vector<std::string>, 3> WordList::split() const
{
  std::set<std::string> all(plain_);
  all.insert(accented_.begin(), accented_.end());
  std::array<std::vector<std::string>, 3> files;
  for (const std::string& word : all)
    files[lookup::length_class(word.size())].push_back(word);
  return files;
}

void write_word_list(const std::string& folder,
                     const std::array<std::vector<std::string>, 3>& files)
{
  std::vector<std::unique_ptr<PendingFile>> pending;
  for (std::size_t i = 0; i < files.size(); ++i) {
    pending.push_back(
        std::make_unique<PendingFile>(folder + '/' + lookup::dictionary_file_names[i]));
    pending.back()->write_all(files[i]);
  }
  for (auto& file : pending)
    file->commit();
}

}  // namespace tools
