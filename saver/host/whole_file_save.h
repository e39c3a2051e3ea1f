// Saving the settings file whole or not at all, free of any platform: the
// new bytes go to a temporary file beside the old one, which is flushed and
// then put in the old one's place in one step; where the folder takes no new
// file, the file itself is rewritten in place while nobody else may open it.
// After a failure the file holds its old bytes and no temporary file is left.
#pragma once

#include <string>
#include <utility>
#include <vector>

// What a file operation came to.
enum class FileError {
  None,
  NotFound,      // no such file
  AccessDenied,  // no permission, or a folder or medium that cannot be written
  ReadOnly,      // the file has the read-only attribute
  InUse,         // another program holds it without sharing
  DiskFull,
  Other,
};

// Why a save failed, as the user is told.
enum class SaveFailure {
  None,
  FolderNotWritable,
  FileInUse,
  DiskFull,
  NoPermission,
  ReadOnlyFile,
  Other,
};

// The file operations a save makes. At most one file is open at a time,
// the temporary one or the settings file itself; the write, end, flush and
// read calls work on it.
class FileOperations {
 public:
  virtual ~FileOperations() = default;
  // The whole file at `path`, opened for a moment and shared.
  virtual FileError ReadWhole(const std::string& path, std::string& bytes) = 0;
  // Makes a new, empty file beside `path` and opens it; its name in `temporary`.
  virtual FileError CreateTemporary(const std::string& path, std::string& temporary) = 0;
  // Opens the existing file at `path` to read and write, sharing nothing.
  virtual FileError OpenInPlace(const std::string& path) = 0;
  // The open file's bytes, from its start.
  virtual FileError ReadOpen(std::string& bytes) = 0;
  // Writes all of `bytes` from the open file's start.
  virtual FileError WriteFromStart(const std::string& bytes) = 0;
  // Ends the open file where the last write ended.
  virtual FileError SetEnd() = 0;
  virtual FileError Flush() = 0;
  virtual void Close() = 0;
  // Puts the closed file `temporary` in the place of `path` in one step;
  // `exists` says whether `path` was there when the save began.
  virtual FileError Replace(const std::string& temporary, const std::string& path,
                            bool exists) = 0;
  virtual void Remove(const std::string& temporary) = 0;
};

// Stores `bytes` as the whole file at `path`; `exists` says whether a file
// is there now. Returns why it failed, or None.
SaveFailure SaveWholeFile(FileOperations& files, const std::string& path, bool exists,
                          const std::string& bytes);

// One value for the profile file: a key and its value, code page 932 bytes.
using ProfileValue = std::pair<std::string, std::string>;

// Reads the profile file at `path`, stores each value under its key in
// `section`, in order, by the profile rules, and saves the result whole.
// Nothing is written when the file already holds every value; a missing
// file is made from scratch.
SaveFailure SaveProfileValues(FileOperations& files, const std::string& path,
                              const std::string& section, const std::vector<ProfileValue>& values);
