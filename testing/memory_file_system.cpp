/*
 * Keeps each file as a string in an ordered map keyed by path, and each made folder as a name in a
 * separate set. A new file is a MemoryNewFile holding a reference into that map under a fresh
 * ".part" name, so its writes land in the map at once; rename then moves the contents to their
 * final path. Missing paths raise FileError with the reasons a disk would give.
 */
#include "testing/memory_file_system.h"

namespace lorvenna {
namespace {

class MemoryNewFile : public NewFile {
 public:
  MemoryNewFile(std::string& contents, std::string path)
      : contents_(contents), path_(std::move(path)) {}
  const std::string& path() const override { return path_; }
  using NewFile::write;
  void write(std::string_view bytes) override { contents_.append(bytes); }
  // Writing past the end pads with zero bytes: "xy" at offset 5 into "abc" gives "abc\0\0xy".
  void write_at(uint64_t offset, std::string_view bytes) override {
    const auto fine = static_cast<size_t>(offset) + bytes.size();
    if (contents_.size() < fine) contents_.resize(fine, '\0');
    contents_.replace(static_cast<size_t>(offset), bytes.size(), bytes);
  }
  void sync() override {}

 private:
  std::string& contents_;
  std::string path_;
};

}  // namespace

std::string MemoryFileSystem::read(const std::string& path, const ReadLimit& limit) {
  auto it = files_.find(path);
  if (it == files_.end()) throw FileError("open", path, "No such file or directory");
  if (it->second.size() > limit.max_bytes) throw too_large(path, it->second.size(), limit);
  return it->second;
}

std::unique_ptr<NewFile> MemoryFileSystem::create_new(const std::string& beside) {
  std::string name;
  do {
    // The counter keeps rising across calls, and the loop skips a name already taken, for example
    // by write: beside "a.txt" gives "a.txt.0.part", then "a.txt.1.part".
    name = beside + "." + std::to_string(next_temporary_++) + ".part";
  } while (files_.count(name) > 0);
  // std::map never moves its elements, so the reference stays good until the
  // file is renamed or removed.
  return std::make_unique<MemoryNewFile>(files_[name], name);
}

// The original stays in place; the caller gets the name of a new ".part" copy of it.
std::string MemoryFileSystem::keep_earlier(const std::string& path) {
  auto it = files_.find(path);
  if (it == files_.end()) throw FileError("keep", path, "No such file or directory");
  const std::string contents = it->second;
  auto file = create_new(path);
  file->write(contents);
  return file->path();
}

void MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  auto it = files_.find(from);
  if (it == files_.end()) throw FileError("rename", to, "No such file or directory");
  // Moving the contents out before the erase lets the assignment replace any file already at `to`.
  std::string contents = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(contents);
}

void MemoryFileSystem::remove(const std::string& path) {
  if (files_.erase(path) == 0) throw FileError("delete", path, "No such file or directory");
}

void MemoryFileSystem::create_folder(const std::string& path) {
  // A path that holds a file cannot become a folder, while making an existing folder again is
  // allowed.
  if (files_.count(path) > 0) throw FileError("create folder", path, "Not a directory");
  folders_.insert(path);
}

// A folder is there when it was made, or when a file is in it.
std::vector<std::string> MemoryFileSystem::list_folder(const std::string& folder) {
  if (files_.count(folder) > 0) throw FileError("list", folder, "Not a directory");
  std::set<std::string> nomi;
  for (const auto& [path, contents] : files_) {
    if (folder_of(path) == folder) nomi.emplace(file_name_of(path));
  }
  for (const std::string& f : folders_) {
    // Only entries whose folder_of is `folder` count, and the first test keeps a folder out of its
    // own listing.
    if (f != folder && folder_of(f) == folder) nomi.emplace(file_name_of(f));
  }
  if (nomi.empty() && folders_.count(folder) == 0) {
    throw FileError("list", folder, "No such file or directory");
  }
  return {nomi.begin(), nomi.end()};
}

}  // namespace lorvenna
