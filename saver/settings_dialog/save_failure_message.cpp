#include "save_failure_message.h"

namespace {

struct Wording {
  const char* notSaved;
  const char* folderNotWritable;
  const char* fileInUse;
  const char* diskFull;
  const char* noPermission;
  const char* readOnlyFile;
  const char* other;
  const char* file;
};

const Wording Japanese = {
    "設定を保存できませんでした。",
    "ファイルのあるフォルダーに書き込めません。",
    "ほかのプログラムがファイルを使用中です。",
    "ディスクに空きがありません。",
    "ファイルを変更する権限がありません。",
    "ファイルが読み取り専用になっています。",
    "ファイルに書き込めませんでした。",
    "ファイル: ",
};

const Wording English = {
    "The settings could not be saved.",
    "The folder of the file cannot be written to.",
    "Another program is using the file.",
    "The disk is full.",
    "You do not have permission to change the file.",
    "The file is read-only.",
    "The file could not be written.",
    "File: ",
};

const char* Reason(const Wording& words, SaveFailure failure) {
  switch (failure) {
    case SaveFailure::FolderNotWritable:
      return words.folderNotWritable;
    case SaveFailure::FileInUse:
      return words.fileInUse;
    case SaveFailure::DiskFull:
      return words.diskFull;
    case SaveFailure::NoPermission:
      return words.noPermission;
    case SaveFailure::ReadOnlyFile:
      return words.readOnlyFile;
    default:
      return words.other;
  }
}

}  // namespace

std::string SaveFailureMessage(SaveFailure failure, const std::string& path,
                               MessageLanguage language) {
  const Wording& words = language == MessageLanguage::Japanese ? Japanese : English;
  return std::string(words.notSaved) + "\n" + Reason(words, failure) + "\n\n" + words.file + path;
}
