// Saves the real settings dialog cannot make, one row each: 設定 tells why
// in the dialog's message, the file keeps its old bytes, no temporary file
// is left, the dialog stays with the user's choice and ｷｬﾝｾﾙ ends it; once
// unblocked, the same choice is saved. Where only the file itself may be
// written, the save goes through in place. Mounting needs root: a row whose
// mount the machine refuses is skipped with a note.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "saver_install.h"
#include "unix_commands.h"
#include "wine_test_support.h"

using namespace wine_test;

namespace {

const DWORD EndsAtOnceMs = 3000;
const std::string Before = SettingsBytes("1", "3", "");
// The choice made in the dialog: no music.
const std::string After = SettingsBytes("0", "3", "");

// One row's saver, the mounts under it and what blocks its save.
class SaveBench {
 public:
  explicit SaveBench(const std::string& name)
      : name_(name), folder_(SaverInstall::FolderFor(name)) {}
  ~SaveBench() {
    Unblock();
    install_.reset();
    while (!ground_.empty()) ground_.pop_back();
    RemoveDirectoryA(folder_.c_str());
    if (!outside_.empty()) RunUnixCommand("rm -f '" + outside_ + "'");
  }
  const std::string& folder() const { return folder_; }
  std::string settings() const { return folder_ + "\\Ondira.ini"; }
  const SaverInstall& install() const { return *install_; }

  // Installs the saver, with the settings file holding `Before`.
  void Install() {
    install_ = std::make_unique<SaverInstall>(name_, true);
    WriteFileBytes(settings(), Before);
  }
  // The saver's folder on a small disk of its own, for the whole row.
  bool OnSmallDisk(int kilobytes) {
    CreateDirectoryA(folder_.c_str(), nullptr);
    ground_.push_back(std::make_unique<UnixMount>(UnixMount::SmallDisk(folder_, kilobytes)));
    return ground_.back()->made();
  }
  // A mount that blocks the save until Unblock.
  bool Block(UnixMount mount) {
    blocks_.push_back(std::make_unique<UnixMount>(std::move(mount)));
    return blocks_.back()->made();
  }
  // The settings file held by another program, sharing nothing.
  bool Hold() {
    holder_ = std::make_unique<RunningProgram>(ThisProgramDirectory() + "\\settings_file_helper.exe",
                                               "hold \"" + settings() + "\"");
    return WaitFor(
        [&] {
          HANDLE file = CreateFileA(settings().c_str(), GENERIC_READ, FILE_SHARE_READ |
                                    FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
          if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
          return file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
        },
        10000);
  }
  // Fills the disk the saver is on.
  bool FillDisk() {
    filler_ = folder_ + "\\filler";
    RunUnixCommand("dd if=/dev/zero of=" + QuotedUnixPath(filler_) + " bs=4096");
    return GetFileAttributesA(filler_.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // A copy of the settings file outside, on a disk that can be written.
  std::string CopyOutside() {
    outside_ = "/tmp/ondira-only-file-" + std::to_string(GetCurrentProcessId()) + ".ini";
    RunUnixCommand("cp " + QuotedUnixPath(settings()) + " '" + outside_ + "'");
    return outside_;
  }
  void Unblock() {
    holder_.reset();
    while (!blocks_.empty()) blocks_.pop_back();
    SetFileAttributesA(settings().c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!filler_.empty()) DeleteFileA(filler_.c_str());
  }
  // Temporary files of a save left in the folder.
  int TemporaryFiles() const {
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((folder_ + "\\~Ondira*").c_str(), &found);
    int count = 0;
    for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found)) {
      ++count;
    }
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
    return count;
  }

 private:
  std::string name_;
  std::string folder_;
  std::vector<std::unique_ptr<UnixMount>> ground_;
  std::unique_ptr<SaverInstall> install_;
  std::vector<std::unique_ptr<UnixMount>> blocks_;
  std::unique_ptr<RunningProgram> holder_;
  std::string filler_;
  std::string outside_;
};

struct BlockedRow {
  const char* name;
  // Made before the saver is installed; false when the machine refuses.
  std::function<bool(SaveBench&)> ground;
  // Blocks the save; false when the machine refuses.
  std::function<bool(SaveBench&)> block;
  // Why the save failed, as the message says; null when it goes through.
  const wchar_t* reason;
};

const BlockedRow BlockedRows[] = {
    {"FolderReadOnly", nullptr,
     [](SaveBench& b) { return b.Block(UnixMount::ReadOnlyFolder(b.folder())); },
     L"ファイルのあるフォルダーに書き込めません。"},
    {"FileWithTheReadOnlyAttribute", nullptr,
     [](SaveBench& b) {
       return SetFileAttributesA(b.settings().c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
     },
     L"ファイルが読み取り専用になっています。"},
    {"FileHeldWithoutSharing", nullptr, [](SaveBench& b) { return b.Hold(); },
     L"ほかのプログラムがファイルを使用中です。"},
    {"DiskFull", [](SaveBench& b) { return b.OnSmallDisk(8192); },
     [](SaveBench& b) { return b.FillDisk(); }, L"ディスクに空きがありません。"},
    // As the all-users install has it: the file may be written, its folder not.
    {"OnlyTheFileWritable", nullptr,
     [](SaveBench& b) {
       const std::string outside = b.CopyOutside();
       return b.Block(UnixMount::ReadOnlyFolder(b.folder())) &&
              b.Block(UnixMount::FileOver(outside, b.settings()));
     },
     nullptr},
};

void PrintTo(const BlockedRow& row, std::ostream* out) { *out << row.name; }

std::wstring MessageText(HWND box) {
  wchar_t text[1024] = {};
  SendMessageW(GetDlgItem(box, 0xFFFF), WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  return text;
}

// Opens the dialog, chooses no music and presses 設定.
void ChooseNoMusicAndApply(DialogUnderTest& dialog) {
  dialog.ClickCaption(0);
  dialog.ClickButton(dialog.cmdSet());
}

class BlockedSave : public ::testing::TestWithParam<BlockedRow> {};

TEST_P(BlockedSave, TellsWhyKeepsTheFileAndSavesOnceUnblocked) {
  const BlockedRow& row = GetParam();
  SaveBench bench(std::string("Ondira Blocked ") + row.name);
  if (row.ground && !row.ground(bench)) GTEST_SKIP() << "the machine refused the mount";
  bench.Install();
  if (!row.block(bench)) GTEST_SKIP() << "the machine refused to block the save";
  const std::string title = "Ondira (ScreenSaver)";

  {
    DialogUnderTest dialog(bench.install());
    ASSERT_TRUE(dialog.shown()) << "no settings dialog";
    ChooseNoMusicAndApply(dialog);
    if (row.reason == nullptr) {
      EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs)) << "the dialog did not close after saving";
      EXPECT_EQ(ReadFileBytes(bench.settings()), After);
      EXPECT_EQ(bench.TemporaryFiles(), 0);
      return;
    }
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = dialog.MessageShown(WideFrom(title, CP_ACP))); }, 5000))
        << "no message";
    EXPECT_EQ(GetWindow(box, GW_OWNER), dialog.window());
    EXPECT_EQ(MessageText(box), std::wstring(L"設定を保存できませんでした。\n") + row.reason +
                                    L"\n\nファイル: " + WideFrom(bench.settings(), CP_ACP));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5000));
    EXPECT_TRUE(IsWindowVisible(dialog.window())) << "the dialog closed";
    EXPECT_EQ(dialog.SelectedMark(), 0) << "the choice was lost";
    EXPECT_EQ(bench.TemporaryFiles(), 0);
    dialog.ClickButton(dialog.cmdCan());
    EXPECT_TRUE(dialog.WaitForEnd(EndsAtOnceMs)) << "cancel did not end the dialog";
  }
  bench.Unblock();
  EXPECT_EQ(ReadFileBytes(bench.settings()), Before) << "the settings file changed";

  DialogUnderTest again(bench.install());
  ASSERT_TRUE(again.shown()) << "no settings dialog";
  ChooseNoMusicAndApply(again);
  EXPECT_TRUE(again.WaitForEnd(EndsAtOnceMs)) << "the unblocked save did not close the dialog";
  EXPECT_EQ(ReadFileBytes(bench.settings()), After);
  EXPECT_EQ(bench.TemporaryFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, BlockedSave, ::testing::ValuesIn(BlockedRows),
                         [](const ::testing::TestParamInfo<BlockedRow>& info) {
                           return info.param.name;
                         });

}  // namespace
