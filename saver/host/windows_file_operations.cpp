#include "windows_file_operations.h"

#include "text.h"

namespace {

bool IsReadOnlyFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// What the thread's last error says about an operation on the file `path`.
FileError LastFileError(const std::wstring& path) {
  const DWORD error = GetLastError();
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return FileError::NotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileError::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileError::DiskFull;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return IsReadOnlyFile(path) ? FileError::ReadOnly : FileError::AccessDenied;
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return IsReadOnlyFile(path) ? FileError::ReadOnly : FileError::InUse;
    default:
      return FileError::Other;
  }
}

// The temporary file number `number` of a save of `path`, in its folder.
std::string TemporaryName(const std::string& path, const std::string& number) {
  return path.substr(0, path.find_last_of('\\') + 1) + "~Ondira" + number + ".tmp";
}

// True while a save's temporary file lies beside `path`.
bool SaveUnderWay(const std::string& path) {
  WIN32_FIND_DATAW found = {};
  HANDLE search = FindFirstFileW(WideFromUtf8(TemporaryName(path, "*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

// True when `path` names a file or folder now.
bool ExistsNow(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Opens an existing file. One that another program holds for a moment (a
// save in place), or that is missing for a moment while a save puts the new
// file in its place (Wine moves the old file aside first), is tried again
// for about half a second; so is one that came back between the failed open
// and the look for a save under way.
HANDLE OpenExisting(const std::string& path, DWORD access, DWORD sharing) {
  const std::wstring wide = WideFromUtf8(path);
  for (int attempt = 0;; ++attempt) {
    HANDLE file = CreateFileW(wide.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || attempt == 25) return file;
    const DWORD error = GetLastError();
    const bool missingForAMoment =
        error == ERROR_FILE_NOT_FOUND && (SaveUnderWay(path) || ExistsNow(wide));
    if (error != ERROR_SHARING_VIOLATION && !missingForAMoment) {
      SetLastError(error);
      return file;
    }
    Sleep(20);
  }
}

// The rest of `file` from where it stands.
bool ReadToEnd(HANDLE file, std::string& bytes) {
  bytes.clear();
  char chunk[4096];
  DWORD read = 0;
  while (true) {
    if (!ReadFile(file, chunk, sizeof chunk, &read, nullptr)) return false;
    if (read == 0) return true;
    bytes.append(chunk, read);
  }
}

bool Rewind(HANDLE file) { return SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0; }

// The new file in the place of the old one, or where none was. Another
// save may have made or removed the file since this one began.
bool PutInPlace(const std::wstring& from, const std::wstring& to, bool exists) {
  if (exists) {
    if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr)) return true;
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  }
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD error = GetLastError();
  if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
  return ReplaceFileW(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr) != FALSE;
}

}  // namespace

FileError ReadWholeFile(const std::string& path, std::string& bytes) {
  HANDLE file =
      OpenExisting(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (file == INVALID_HANDLE_VALUE) return LastFileError(WideFromUtf8(path));
  const bool read = ReadToEnd(file, bytes);
  CloseHandle(file);
  return read ? FileError::None : FileError::Other;
}

FileError WindowsFileOperations::CreateTemporary(const std::string& path,
                                                 std::string& temporary) {
  // A name no other save holds: each takes the first that is free.
  for (int number = 0; number < 100; ++number) {
    temporary = TemporaryName(path, std::to_string(number));
    const std::wstring wide = WideFromUtf8(temporary);
    open_ = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (open_ != INVALID_HANDLE_VALUE) return FileError::None;
    if (GetLastError() != ERROR_FILE_EXISTS) return LastFileError(wide);
  }
  return FileError::Other;
}

FileError WindowsFileOperations::OpenInPlace(const std::string& path) {
  open_ = OpenExisting(path, GENERIC_READ | GENERIC_WRITE, 0);
  return open_ != INVALID_HANDLE_VALUE ? FileError::None : LastFileError(WideFromUtf8(path));
}

FileError WindowsFileOperations::ReadOpen(std::string& bytes) {
  if (!Rewind(open_) || !ReadToEnd(open_, bytes)) return LastFileError(L"");
  return FileError::None;
}

FileError WindowsFileOperations::WriteFromStart(const std::string& bytes) {
  if (!Rewind(open_)) return LastFileError(L"");
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    if (!WriteFile(open_, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                   nullptr)) {
      return LastFileError(L"");
    }
    if (written == 0) return FileError::Other;
    done += written;
  }
  return FileError::None;
}

FileError WindowsFileOperations::SetEnd() {
  return SetEndOfFile(open_) ? FileError::None : LastFileError(L"");
}

FileError WindowsFileOperations::Flush() {
  return FlushFileBuffers(open_) ? FileError::None : LastFileError(L"");
}

void WindowsFileOperations::Close() {
  if (open_ != INVALID_HANDLE_VALUE) CloseHandle(open_);
  open_ = INVALID_HANDLE_VALUE;
}

FileError WindowsFileOperations::Replace(const std::string& temporary, const std::string& path,
                                         bool exists) {
  const std::wstring to = WideFromUtf8(path);
  return PutInPlace(WideFromUtf8(temporary), to, exists) ? FileError::None : LastFileError(to);
}

void WindowsFileOperations::Remove(const std::string& temporary) {
  DeleteFileW(WideFromUtf8(temporary).c_str());
}
