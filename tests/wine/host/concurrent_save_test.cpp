// Two programs save different settings into one file, 50 times each and at
// the same time, as two settings dialogs (or a dialog and an installer)
// would, while a third reads the file over and over as the saver does when
// it starts: every read is one whole file (the one before or one of the two
// saved), no save fails and no temporary file is left. Once where the folder
// takes the temporary file, once where only the file may be written (as
// root, a read-only bind of the folder with the file bound writable over it;
// skipped where the machine refuses the mounts).
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "saver_install.h"
#include "unix_commands.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

const int Saves = 50;
const std::string Before = SettingsBytes("0", "0", "");
const std::string First = SettingsBytes("1", "3", "C:\\music\\the first choice.mp3");
const std::string Second = SettingsBytes("2", "0", "C:\\b.wav");

struct Layout {
  const char* name;
  bool onlyTheFileWritable;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

struct ReadReport {
  int reads = 0;
  int failed = 0;
  std::set<std::string> contents;
};

// What the helper's "read" wrote: "reads N failed M", then each content read
// after its length on a line of its own.
ReadReport ParseReport(const std::string& text) {
  ReadReport report;
  std::istringstream in(text);
  std::string word;
  in >> word >> report.reads >> word >> report.failed;
  in.get();
  std::size_t length = 0;
  while (in >> length) {
    in.get();
    std::string content(length, '\0');
    in.read(&content[0], static_cast<std::streamsize>(length));
    report.contents.insert(content);
  }
  return report;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found = {};
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found)) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.push_back(found.cFileName);
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  return names;
}

class ConcurrentSaves : public ::testing::TestWithParam<Layout> {};

TEST_P(ConcurrentSaves, EveryReadIsOneWholeFile) {
  const std::string name = std::string("Ondira Concurrent ") + GetParam().name;
  const std::string folder = SaverInstall::FolderFor(name);
  const std::string settings = folder + "\\Ondira.ini";
  const std::string outside = "/tmp/ondira-concurrent-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  WriteFileBytes(settings, Before);
  std::vector<std::unique_ptr<UnixMount>> mounts;
  if (GetParam().onlyTheFileWritable) {
    RunUnixCommand("cp " + QuotedUnixPath(settings) + " '" + outside + "'");
    mounts.push_back(std::make_unique<UnixMount>(UnixMount::ReadOnlyFolder(folder)));
    if (mounts.back()->made()) {
      mounts.push_back(std::make_unique<UnixMount>(UnixMount::FileOver(outside, settings)));
    }
  }
  // Undone however the test ends.
  struct CleanUp {
    std::function<void()> undo;
    ~CleanUp() { undo(); }
  } cleanUp{[&] {
    while (!mounts.empty()) mounts.pop_back();
    RunUnixCommand("rm -f '" + outside + "'");
    DeleteFileA(settings.c_str());
    RemoveDirectoryA(folder.c_str());
  }};
  if (!mounts.empty() && !mounts.back()->made()) GTEST_SKIP() << "the machine refused the mounts";

  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string stop = std::string(temp) + name + " stop";
  const std::string report = std::string(temp) + name + " report";
  DeleteFileA(stop.c_str());
  const std::string helper = ThisProgramDirectory() + "\\settings_file_helper.exe";
  const std::string file = "\"" + settings + "\" ";
  RunningProgram reader(helper, "read " + file + "\"" + stop + "\" \"" + report + "\"");
  PumpMessages(200);
  RunningProgram first(helper, "save " + file + std::to_string(Saves) +
                                   " 1 3 \"C:\\music\\the first choice.mp3\"");
  RunningProgram second(helper, "save " + file + std::to_string(Saves) + " 2 0 C:\\b.wav");
  ASSERT_TRUE(reader.started() && first.started() && second.started());
  EXPECT_TRUE(first.WaitForEnd(60000) && second.WaitForEnd(60000)) << "the saves did not end";
  EXPECT_EQ(first.ExitCode(), 0u) << "saves of the first that failed";
  EXPECT_EQ(second.ExitCode(), 0u) << "saves of the second that failed";
  WriteFileBytes(stop, "");
  EXPECT_TRUE(reader.WaitForEnd(10000));

  const ReadReport read = ParseReport(ReadFileBytes(report));
  EXPECT_GT(read.reads, Saves) << "the reader hardly read";
  EXPECT_EQ(read.failed, 0) << "reads that found no file";
  for (const std::string& content : read.contents) {
    EXPECT_TRUE(content == Before || content == First || content == Second)
        << "a read found neither whole file:\n" << content;
  }
  const std::string last = ReadFileBytes(settings);
  EXPECT_TRUE(last == First || last == Second) << last;
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Ondira.ini"}) << "files were left";
  DeleteFileA(stop.c_str());
  DeleteFileA(report.c_str());
}

const Layout Layouts[] = {{"ThroughATemporaryFile", false}, {"InPlace", true}};

INSTANTIATE_TEST_SUITE_P(Layouts, ConcurrentSaves, ::testing::ValuesIn(Layouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return info.param.name;
                         });

}  // namespace
