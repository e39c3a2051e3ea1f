// The settings file saved whole or not at all, over files kept in memory
// whose operations fail on request.
#include "whole_file_save.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const char Path[] = "C:\\Saver\\Ondira.ini";
const char Kind[] = "BGM\x8B\xE6\x95\xAA";
const char Repeat[] = "BGM\xD8\xCB\xDF\xB0\xC4";
const char File[] = "BGM\xCC\xA7\xB2\xD9";

// A folder in memory. A write lays its bytes over the old ones from the
// start (the rest stays until the end is set); a write that fails has laid
// down half of them.
class FakeFiles : public FileOperations {
 public:
  std::map<std::string, std::string> disk;
  bool folderWritable = true;
  int failAt = -1;           // the call that fails, counted from 0
  std::string failStep;      // or every call of this step
  FileError failWith = FileError::DiskFull;
  int quietHalfWrites = 0;         // the next writes that lay half and say nothing
  std::vector<std::string> steps;  // the calls made

  FileError ReadWhole(const std::string& path, std::string& bytes) override {
    if (Fails("read")) return failWith;
    if (disk.count(path) == 0) return FileError::NotFound;
    bytes = disk[path];
    return FileError::None;
  }
  FileError CreateTemporary(const std::string& path, std::string& temporary) override {
    if (Fails("create temp")) return failWith;
    if (!folderWritable) return FileError::AccessDenied;
    temporary = path + ".1234.tmp";
    disk[temporary] = "";
    Open(temporary, false);
    return FileError::None;
  }
  FileError OpenInPlace(const std::string& path) override {
    if (Fails("open in place")) return failWith;
    if (disk.count(path) == 0) return FileError::NotFound;
    Open(path, true);
    return FileError::None;
  }
  FileError ReadOpen(std::string& bytes) override {
    if (Fails("read open")) return failWith;
    bytes = disk[open_];
    return FileError::None;
  }
  FileError WriteFromStart(const std::string& bytes) override {
    std::string& file = disk[open_];
    if (Fails(inPlace_ ? "in-place write" : "write")) {
      LayOver(file, bytes.substr(0, bytes.size() / 2));
      return failWith;
    }
    const std::size_t length = quietHalfWrites-- > 0 ? bytes.size() / 2 : bytes.size();
    LayOver(file, bytes.substr(0, length));
    end_ = length;
    return FileError::None;
  }
  FileError SetEnd() override {
    if (Fails("set end")) return failWith;
    disk[open_].resize(end_);
    return FileError::None;
  }
  FileError Flush() override { return Fails("flush") ? failWith : FileError::None; }
  void Close() override { open_.clear(); }
  FileError Replace(const std::string& temporary, const std::string& path, bool) override {
    if (Fails("replace")) return failWith;
    disk[path] = disk[temporary];
    disk.erase(temporary);
    return FileError::None;
  }
  void Remove(const std::string& temporary) override { disk.erase(temporary); }

 private:
  bool Fails(const std::string& step) {
    steps.push_back(step);
    return static_cast<int>(steps.size()) - 1 == failAt || step == failStep;
  }
  void Open(const std::string& path, bool inPlace) {
    open_ = path;
    inPlace_ = inPlace;
    end_ = 0;
  }
  static void LayOver(std::string& file, const std::string& bytes) {
    file.replace(0, std::min(file.size(), bytes.size()), bytes);
  }
  std::string open_;
  bool inPlace_ = false;
  std::size_t end_ = 0;
};

const std::string OldBytes = std::string("[Section]\r\n") + Kind + "=1\r\n" + Repeat +
                             "=3\r\n" + File + "=C:\\music\\a long file name.mp3\r\n";
const std::string NewBytes = std::string("[Section]\r\n") + Kind + "=0\r\n";

struct Layout {
  const char* name;
  bool folderWritable;
  bool fileExists;
};
const Layout Layouts[] = {
    {"a file in a writable folder", true, true},
    {"no file yet in a writable folder", true, false},
    {"only the file writable", false, true},
};

FakeFiles Prepared(const Layout& layout) {
  FakeFiles files;
  files.folderWritable = layout.folderWritable;
  if (layout.fileExists) files.disk[Path] = OldBytes;
  return files;
}

// Whichever step fails, the file keeps its old bytes (or stays missing), no
// temporary file is left, and the failure is the one the step met; without
// a failure the file holds the new bytes alone.
TEST(WholeFileSave, EveryFailingStepLeavesTheOldFileAndNoTemporaryOne) {
  std::set<std::string> failedSteps;
  for (const Layout& layout : Layouts) {
    FakeFiles clean = Prepared(layout);
    ASSERT_EQ(SaveWholeFile(clean, Path, layout.fileExists, NewBytes), SaveFailure::None)
        << layout.name;
    EXPECT_EQ(clean.disk, (std::map<std::string, std::string>{{Path, NewBytes}})) << layout.name;

    for (int step = 0; step < static_cast<int>(clean.steps.size()); ++step) {
      FakeFiles files = Prepared(layout);
      files.failAt = step;
      const SaveFailure failure = SaveWholeFile(files, Path, layout.fileExists, NewBytes);
      const std::string& failed = clean.steps[step];
      failedSteps.insert(failed);
      EXPECT_EQ(failure, SaveFailure::DiskFull) << layout.name << ", " << failed;
      std::map<std::string, std::string> expected;
      if (layout.fileExists) expected[Path] = OldBytes;
      EXPECT_EQ(files.disk, expected) << layout.name << ", " << failed;
    }
  }
  for (const char* step : {"create temp", "write", "flush", "replace", "open in place",
                           "in-place write", "set end", "read open"}) {
    EXPECT_EQ(failedSteps.count(step), 1u) << step << " never failed";
  }
}

// What the user is told, by the step that failed and how.
TEST(WholeFileSave, TellsWhatStoppedTheSave) {
  struct Case {
    const char* step;
    FileError error;
    bool folderWritable;
    bool fileExists;
    SaveFailure told;
    int quietHalfWrites = 0;
  };
  const Case cases[] = {
      {"read", FileError::InUse, true, true, SaveFailure::FileInUse},
      {"read", FileError::AccessDenied, true, true, SaveFailure::NoPermission},
      {"", FileError::None, false, false, SaveFailure::FolderNotWritable},
      {"open in place", FileError::AccessDenied, false, true, SaveFailure::FolderNotWritable},
      {"open in place", FileError::InUse, false, true, SaveFailure::FileInUse},
      {"open in place", FileError::ReadOnly, false, true, SaveFailure::ReadOnlyFile},
      {"replace", FileError::ReadOnly, true, true, SaveFailure::ReadOnlyFile},
      {"replace", FileError::InUse, true, true, SaveFailure::FileInUse},
      {"create temp", FileError::Other, true, true, SaveFailure::Other},
      // Written in place without a word of failure, but not what was asked.
      {"", FileError::None, false, true, SaveFailure::Other, 1},
  };
  for (const Case& c : cases) {
    FakeFiles files = Prepared({"", c.folderWritable, c.fileExists});
    files.failStep = c.step;
    files.failWith = c.error;
    files.quietHalfWrites = c.quietHalfWrites;
    EXPECT_EQ(SaveProfileValues(files, Path, "Section", {{Kind, "0"}}), c.told)
        << c.step << " " << static_cast<int>(c.error);
    EXPECT_EQ(files.disk.size(), c.fileExists ? 1u : 0u) << c.step;
    if (c.fileExists) {
      EXPECT_EQ(files.disk[Path], OldBytes) << c.step;
    }
  }
}

// The values go in by the profile rules, in order, into the bytes read; a
// file that already holds them is not written at all.
TEST(WholeFileSave, StoresTheValuesInTheBytesRead) {
  FakeFiles files;
  const std::vector<ProfileValue> values = {{Kind, "2"}, {Repeat, "-1"}, {File, ""}};
  ASSERT_EQ(SaveProfileValues(files, Path, "Section", values), SaveFailure::None);
  EXPECT_EQ(files.disk[Path], std::string("[Section]\r\n") + Kind + "=2\r\n" + Repeat + "=-1\r\n" +
                                  File + "=\r\n");

  files.disk[Path] = "; mine\r\n[Other]\r\nx=1\r\n[Section]\r\n" + std::string(File) + "=a\r\n";
  ASSERT_EQ(SaveProfileValues(files, Path, "Section", values), SaveFailure::None);
  EXPECT_EQ(files.disk[Path], "; mine\r\n[Other]\r\nx=1\r\n[Section]\r\n" + std::string(File) +
                                  "=\r\n" + Kind + "=2\r\n" + Repeat + "=-1\r\n");

  files.steps.clear();
  ASSERT_EQ(SaveProfileValues(files, Path, "Section", values), SaveFailure::None);
  EXPECT_EQ(files.steps, std::vector<std::string>{"read"}) << "nothing to change";
}

}  // namespace
