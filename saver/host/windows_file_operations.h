// The file operations of a whole save, made with the system's wide file
// calls; paths are UTF-8.
#pragma once

#include <windows.h>

#include <string>

#include "whole_file_save.h"

// The whole file at `path`. A file another program holds for a moment (a
// save under way in place) is waited for a little while.
FileError ReadWholeFile(const std::string& path, std::string& bytes);

class WindowsFileOperations : public FileOperations {
 public:
  ~WindowsFileOperations() override { Close(); }
  FileError ReadWhole(const std::string& path, std::string& bytes) override {
    return ReadWholeFile(path, bytes);
  }
  FileError CreateTemporary(const std::string& path, std::string& temporary) override;
  FileError OpenInPlace(const std::string& path) override;
  FileError ReadOpen(std::string& bytes) override;
  FileError WriteFromStart(const std::string& bytes) override;
  FileError SetEnd() override;
  FileError Flush() override;
  void Close() override;
  FileError Replace(const std::string& temporary, const std::string& path, bool exists) override;
  void Remove(const std::string& temporary) override;

 private:
  HANDLE open_ = INVALID_HANDLE_VALUE;
};
