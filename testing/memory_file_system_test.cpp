/*
 * Runs the whole-file writer over the in-memory system and checks reads, size limits, refusal of a
 * read-only file and removal, then checks that listing a folder gives its files and made folders
 * in sorted order.
 */
#include "testing/memory_file_system.h"

#include <gtest/gtest.h>

#include "platform/replace_files.h"

namespace lorvenna {
namespace {

TEST(MemoryFileSystem, BehavesLikeTheDiskForTheWholeFileWriter) {
  MemoryFileSystem fs;
  write_whole_file(fs, "a.txt", "one");
  write_whole_file(fs, "a.txt", "two");
  EXPECT_EQ(fs.read("a.txt", {3, "a test file"}), "two");
  try {
    fs.read("a.txt", {2, "a test file"});
    ADD_FAILURE() << "a file over its limit was read";
  } catch (const FileError& e) {
    EXPECT_EQ(e.reason(), "the file is 3 bytes, more than the 2 bytes a test file can hold");
  }
  // After two writes only "a.txt" is left: no ".part" file stays behind.
  EXPECT_EQ(fs.files().size(), 1u);
  fs.set_read_only("a.txt");
  EXPECT_THROW(write_whole_file(fs, "a.txt", "three"), FileError);
  fs.remove("a.txt");
  EXPECT_FALSE(fs.exists("a.txt"));
  EXPECT_THROW(fs.read("a.txt", {3, "a test file"}), FileError);
  EXPECT_THROW(fs.remove("a.txt"), FileError);
}

// A folder holds the files put in it and the folders made in it, and is
// there once either is.
TEST(MemoryFileSystem, ListsAFoldersEntries) {
  MemoryFileSystem fs;
  const std::string d = "d";
  fs.write(join_path(d, "b.txt"), "");
  fs.write(join_path(d, "a.txt"), "");
  fs.write(join_path(join_path(d, "e"), "c.txt"), "");
  fs.write("altrove.txt", "");
  fs.create_folder(join_path(d, "f"));
  // The names come sorted, and "e", which holds a file but was never made, is not among them.
  EXPECT_EQ(fs.list_folder(d), (std::vector<std::string>{"a.txt", "b.txt", "f"}));
  // The empty path lists only the files at the top.
  EXPECT_EQ(fs.list_folder(""), (std::vector<std::string>{"altrove.txt"}));
  EXPECT_TRUE(fs.exists(join_path(d, "e")));
  EXPECT_FALSE(fs.exists("x"));
}

}  // namespace
}  // namespace lorvenna
