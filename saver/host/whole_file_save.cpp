#include "whole_file_save.h"

#include <optional>

#include "profile_text.h"

namespace {

SaveFailure FailureOf(FileError error) {
  switch (error) {
    case FileError::None:
      return SaveFailure::None;
    case FileError::AccessDenied:
      return SaveFailure::NoPermission;
    case FileError::ReadOnly:
      return SaveFailure::ReadOnlyFile;
    case FileError::InUse:
      return SaveFailure::FileInUse;
    case FileError::DiskFull:
      return SaveFailure::DiskFull;
    default:
      return SaveFailure::Other;
  }
}

// Writes `bytes` as the open file's whole content, ended and flushed.
FileError WriteWhole(FileOperations& files, const std::string& bytes) {
  FileError error = files.WriteFromStart(bytes);
  if (error == FileError::None) error = files.SetEnd();
  if (error == FileError::None) error = files.Flush();
  return error;
}

// The temporary file is open and empty; the settings file is not touched
// until the new one is whole on the disk.
SaveFailure SaveThroughTemporary(FileOperations& files, const std::string& path, bool exists,
                                 const std::string& temporary, const std::string& bytes) {
  FileError error = files.WriteFromStart(bytes);
  if (error == FileError::None) error = files.Flush();
  files.Close();
  if (error == FileError::None) error = files.Replace(temporary, path, exists);
  if (error != FileError::None) files.Remove(temporary);
  return FailureOf(error);
}

// For a file in a folder that takes no new file: held so that nobody else
// reads or writes it meanwhile, rewritten, checked, and given its old bytes
// back when any step fails.
SaveFailure SaveInPlace(FileOperations& files, const std::string& path, const std::string& bytes) {
  FileError error = files.OpenInPlace(path);
  // Neither the folder nor the file takes the new bytes: the folder is
  // what the user is told about.
  if (error == FileError::AccessDenied) return SaveFailure::FolderNotWritable;
  if (error != FileError::None) return FailureOf(error);
  std::string old;
  error = files.ReadOpen(old);
  if (error == FileError::None) {
    error = WriteWhole(files, bytes);
    std::string written;
    if (error == FileError::None) error = files.ReadOpen(written);
    if (error == FileError::None && written != bytes) error = FileError::Other;
    if (error != FileError::None) WriteWhole(files, old);
  }
  files.Close();
  return FailureOf(error);
}

}  // namespace

SaveFailure SaveWholeFile(FileOperations& files, const std::string& path, bool exists,
                          const std::string& bytes) {
  std::string temporary;
  const FileError created = files.CreateTemporary(path, temporary);
  if (created == FileError::None) {
    return SaveThroughTemporary(files, path, exists, temporary, bytes);
  }
  if (created != FileError::AccessDenied) return FailureOf(created);
  return exists ? SaveInPlace(files, path, bytes) : SaveFailure::FolderNotWritable;
}

SaveFailure SaveProfileValues(FileOperations& files, const std::string& path,
                              const std::string& section, const std::vector<ProfileValue>& values) {
  std::string bytes;
  const FileError read = files.ReadWhole(path, bytes);
  if (read != FileError::None && read != FileError::NotFound) return FailureOf(read);
  bool changed = false;
  for (const ProfileValue& value : values) {
    if (std::optional<std::string> next =
            WriteProfileValue(bytes, section, value.first, value.second)) {
      bytes = std::move(*next);
      changed = true;
    }
  }
  if (!changed) return SaveFailure::None;
  return SaveWholeFile(files, path, read == FileError::None, bytes);
}
