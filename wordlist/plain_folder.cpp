#include "wordlist/plain_folder.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <system_error>
#include <unistd.h>

#include "lookup/dictionary.h"
#include "lookup/links.h"
#include "text/messages.h"

namespace wordlist {

namespace {

using lookup::folder_of;

constexpr std::string_view journal_name = ".zorv-wordlist.switch";
constexpr std::string_view forward = "forward";
constexpr std::string_view back = "back";

std::string hidden_beside(const std::string& path, std::string_view tag)
{
  const auto slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(0, start) + "." + path.substr(start) + std::string(tag);
}

}  // namespace

PlainFolder::PlainFolder(std::string folder, FileSystem& files, std::vector<std::string>* warnings)
    : folder_(std::move(folder)), files_(files), warnings_(warnings)
{
}

PlainFolder::Found PlainFolder::find(const std::string& path, bool warn_if_not_ours)
{
  struct stat status {};
  if (files_.lstat(path, &status) != 0) {
    if (errno == ENOENT)
      return Found::nothing;
    throw_system_error(text::format(_("cannot read %s"), {path}));
  }
  if (S_ISREG(status.st_mode) && status.st_uid == files_.user())
    return Found::ours;
  if (warn_if_not_ours)
    warn(path);
  return Found::not_ours;
}

void PlainFolder::warn(const std::string& path)
{
  const std::string warning = text::format(
      _("%s is left alone: not a regular file of the user running zorv-wordlist"), {path});
  if (warnings_ && std::find(warnings_->begin(), warnings_->end(), warning) == warnings_->end())
    warnings_->push_back(warning);
}

void PlainFolder::remove_if_ours(const std::string& path)
{
  if (find(path) == Found::ours && files_.unlink(path) != 0 && errno != ENOENT)
    throw_system_error(text::format(_("cannot remove %s"), {path}));
}

bool PlainFolder::safe_folder(const std::string& folder)
{
  struct stat status {};
  if (files_.stat(folder, &status) != 0 || !S_ISDIR(status.st_mode))
    return false;
  return (status.st_uid == geteuid() || status.st_uid == 0) && (status.st_mode & 022) == 0;
}

std::string PlainFolder::resolve(const std::string& path)
{
  const auto target = lookup::follow_links(
      path,
      [this](const std::string& link, std::string& target) {
        return files_.read_link(link, target);
      },
      [this](const std::string& link, const std::string& next) {
        return safe_folder(folder_of(link)) && safe_folder(folder_of(next));
      });
  return target.value_or(path);
}

void PlainFolder::check_path()
{
  struct stat status {};
  if (files_.lstat(folder_, &status) != 0)
    throw_system_error(text::format(_("cannot read the folder %s"), {folder_}));
  if (S_ISLNK(status.st_mode) && !safe_folder(folder_of(folder_)))
    throw std::system_error(ListError::planted_link, text::format(_("cannot use %s"), {folder_}));
}

std::vector<PlainFolder::Target> PlainFolder::targets(bool replacing)
{
  std::vector<Target> result;
  for (const lookup::LengthClass& file : lookup::length_classes) {
    Target target;
    target.path = resolve(folder_ + '/' + file.file_name);
    target.fresh = hidden_beside(target.path, ".new");
    target.backup = hidden_beside(target.path, ".old");
    struct stat status {};
    if (files_.lstat(target.path, &status) == 0) {
      target.existed = true;
      // What cannot be renamed over, or would be a link written through.
      if (replacing && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        throw std::system_error(ListError::not_regular_file,
                                text::format(_("cannot replace %s"), {target.path}));
    } else if (replacing && errno != ENOENT) {
      throw_system_error(text::format(_("cannot replace %s"), {target.path}));
    }
    result.push_back(std::move(target));
  }
  return result;
}

void PlainFolder::write_fresh(const Target& target, const std::vector<std::string_view>& words)
{
  if (files_.unlink(target.fresh) != 0 && errno != ENOENT)
    throw_system_error(text::format(_("cannot create %s"), {target.fresh}));
  OpenFile file(files_, files_.open(target.fresh, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
  if (file.get() < 0)
    throw_system_error(text::format(_("cannot create %s"), {target.fresh}));
  write_words(files_, file.get(), words, target.fresh);
  // The new file takes the owner and mode of the file it replaces (not of
  // what a link that is replaced led to).
  struct stat old {};
  mode_t mode = 0644;
  if (files_.lstat(target.path, &old) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 07777;
    if (geteuid() == 0 && files_.fchown(file.get(), old.st_uid, old.st_gid) != 0)
      throw_system_error(
          text::format(_("cannot give %s the owner of %s"), {target.fresh, target.path}));
  }
  if (files_.fchmod(file.get(), mode) != 0 || files_.fsync(file.get()) != 0 || !file.close())
    throw_system_error(text::format(_("cannot write %s"), {target.fresh}));
}

void PlainFolder::write_journal(const std::string& direction, const std::vector<Target>& targets)
{
  const std::string journal = folder_ + '/' + std::string(journal_name);
  const std::string fresh = journal + ".new";
  std::string text = direction + '\n';
  for (const Target& target : targets)
    text += target.existed ? "1\n" : "0\n";
  if (files_.unlink(fresh) != 0 && errno != ENOENT)
    throw_system_error(text::format(_("cannot create %s"), {fresh}));
  OpenFile file(files_, files_.open(fresh, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
  if (file.get() < 0)
    throw_system_error(text::format(_("cannot create %s"), {fresh}));
  if (files_.write(file.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      files_.fsync(file.get()) != 0 || !file.close())
    throw_system_error(text::format(_("cannot write %s"), {fresh}));
  if (files_.rename(fresh, journal) != 0) {
    const int error = errno;
    files_.unlink(fresh);
    errno = error;
    throw_system_error(text::format(_("cannot create %s"), {journal}));
  }
  sync_folder(files_, folder_);
}

bool PlainFolder::read_journal(std::string& direction, std::vector<Target>& targets)
{
  // A journal that someone else put there is not obeyed.
  const std::string journal = folder_ + '/' + std::string(journal_name);
  if (find(journal) != Found::ours)
    return false;
  const std::string text = read_list_file(journal, files_, true);
  std::string expected_tail;
  for (Target& target : targets) {
    (void)target;
    expected_tail += "?\n";
  }
  const auto end = text.find('\n');
  direction = text.substr(0, end);
  const std::string rest = end == std::string::npos ? "" : text.substr(end + 1);
  bool whole = (direction == forward || direction == back) && rest.size() == expected_tail.size();
  for (std::size_t i = 0; whole && i < targets.size(); ++i) {
    whole = (rest[2 * i] == '0' || rest[2 * i] == '1') && rest[2 * i + 1] == '\n';
    if (whole)
      targets[i].existed = rest[2 * i] == '1';
  }
  if (!whole)
    throw std::system_error(ListError::not_a_journal, text::format(_("cannot read %s"), {journal}));
  return true;
}

std::vector<std::string> PlainFolder::our_names(const std::vector<Target>& targets) const
{
  std::vector<std::string> names;
  for (const Target& target : targets) {
    names.push_back(target.fresh);
    names.push_back(target.backup);
  }
  names.push_back(folder_ + '/' + std::string(journal_name) + ".new");
  return names;
}

std::size_t PlainFolder::leftovers()
{
  const std::vector<Target> list = targets(false);
  std::size_t count = 0;
  std::vector<std::string> names = our_names(list);
  names.push_back(folder_ + '/' + std::string(journal_name));
  for (const std::string& path : names) {
    struct stat status {};
    count += files_.lstat(path, &status) == 0 && S_ISREG(status.st_mode) &&
             status.st_uid == files_.user();
  }
  return count;
}

// Removes what a run leaves beside the list once its journal is dealt with:
// the exact names a run makes, and only files of ours.
void PlainFolder::remove_leftovers(const std::vector<Target>& targets, bool made_by_this_run)
{
  std::vector<std::string> names = our_names(targets);
  names.push_back(folder_ + '/' + std::string(journal_name));
  for (const std::string& path : names) {
    // Files this run made may have been given the owner of the files they
    // replace; the names are ours either way.
    if (made_by_this_run) {
      if (files_.unlink(path) != 0 && errno != ENOENT)
        throw_system_error(text::format(_("cannot remove %s"), {path}));
    } else {
      remove_if_ours(path);
    }
  }
}

void PlainFolder::note_strangers()
{
  std::vector<std::string> names = our_names(targets(false));
  names.push_back(folder_ + '/' + std::string(journal_name));
  for (const std::string& path : names)
    find(path);
}

bool PlainFolder::interrupted()
{
  struct stat status {};
  return files_.lstat(folder_ + '/' + std::string(journal_name), &status) == 0 &&
         S_ISREG(status.st_mode) && status.st_uid == files_.user();
}

void PlainFolder::recover()
{
  std::vector<Target> list = targets(false);
  std::string direction;
  if (read_journal(direction, list)) {
    for (Target& target : list) {
      if (direction == forward) {
        if (find(target.fresh) == Found::ours && files_.rename(target.fresh, target.path) != 0)
          throw_system_error(
              text::format(_("cannot finish the interrupted import into %s"), {folder_}));
      } else if (const Found backup = find(target.backup); backup != Found::nothing) {
        if (backup == Found::ours && files_.rename(target.backup, target.path) != 0)
          throw_system_error(
              text::format(_("cannot undo the interrupted import into %s"), {folder_}));
      } else if (!target.existed && find(target.fresh) == Found::nothing &&
                 find(target.path) == Found::ours && files_.unlink(target.path) != 0 &&
                 errno != ENOENT) {
        // No old file, and the new one was renamed into place: ours to remove.
        throw_system_error(
            text::format(_("cannot undo the interrupted import into %s"), {folder_}));
      }
    }
    for (const Target& target : list)
      sync_folder(files_, folder_of(target.path));
  }
  remove_leftovers(list, false);
  sync_folder(files_, folder_);
}

bool PlainFolder::roll_back(std::vector<Target>& list, std::size_t renamed)
{
  try {
    write_journal(std::string(back), list);
    for (std::size_t i = 0; i < renamed; ++i) {
      if (list[i].existed ? files_.rename(list[i].backup, list[i].path) != 0
                          : files_.unlink(list[i].path) != 0)
        return false;
    }
    for (const Target& target : list)
      sync_folder(files_, folder_of(target.path));
    remove_leftovers(list, true);
    sync_folder(files_, folder_);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

std::string PlainFolder::replace(const ListFiles& words)
{
  std::vector<Target> list = targets(true);
  // Where a name of ours holds someone else's file, it stays, and so does the
  // old list.
  std::vector<std::string> names = our_names(list);
  names.push_back(folder_ + '/' + std::string(journal_name));
  for (const std::string& path : names)
    if (find(path, false) == Found::not_ours)
      throw std::system_error(ListError::not_ours, text::format(_("cannot create %s"), {path}));
  try {
    for (std::size_t i = 0; i < list.size(); ++i)
      write_fresh(list[i], words[i]);
    for (const Target& target : list) {
      if (!target.existed)
        continue;
      if (files_.unlink(target.backup) != 0 && errno != ENOENT)
        throw_system_error(text::format(_("cannot replace %s"), {target.path}));
      if (files_.link(target.path, target.backup) != 0)
        throw_system_error(text::format(_("cannot replace %s"), {target.path}));
    }
    std::set<std::string> folders;
    for (const Target& target : list)
      folders.insert(folder_of(target.path));
    for (const std::string& folder : folders)
      sync_folder(files_, folder);
    write_journal(std::string(forward), list);
  } catch (const std::system_error&) {
    // Nothing is replaced yet: only what this run made goes.
    for (const Target& target : list) {
      files_.unlink(target.fresh);
      if (target.existed)
        files_.unlink(target.backup);
    }
    throw;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (files_.rename(list[i].fresh, list[i].path) == 0)
      continue;
    const std::system_error failure(errno, std::generic_category(),
                                    text::format(_("cannot replace %s"), {list[i].path}));
    if (roll_back(list, i))
      throw failure;
    throw UnsettledList(
        failure.code(),
        text::format(_("%s, nor put the old files back; the next run of zorv-wordlist "
                       "(an import or --status) makes the folder hold one list whole"),
                     {text::format(_("cannot replace %s"), {list[i].path})}));
  }
  // The new list is in force; what follows only tidies up.
  try {
    for (const Target& target : list)
      sync_folder(files_, folder_of(target.path));
    remove_leftovers(list, true);
    sync_folder(files_, folder_);
  } catch (const std::system_error& error) {
    return error.what();
  }
  return {};
}

std::string write_word_list(const std::string& folder, const ListFiles& list, FileSystem& files)
{
  PlainFolder plain(folder, files);
  plain.recover();
  return plain.replace(list);
}

}  // namespace wordlist
