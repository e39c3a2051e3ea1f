// Commands run on the Unix side of Wine, for tests that need what only the
// machine can do: mounts that make a folder read-only or a disk small.
#pragma once

#include <string>

// Runs `command` with /bin/sh and waits for its end; true when it exits with 0.
bool RunUnixCommand(const std::string& command);

// The Unix path of a Windows path, quoted for the shell.
std::string QuotedUnixPath(const std::string& windowsPath);

// A mount made by a shell command, undone at destruction. Mounting needs
// root; made() is false where the machine refuses.
class UnixMount {
 public:
  // Binds the folder onto itself, read-only.
  static UnixMount ReadOnlyFolder(const std::string& windowsFolder);
  // Binds the Unix file `unixSource` over the file `windowsTarget`.
  static UnixMount FileOver(const std::string& unixSource, const std::string& windowsTarget);
  // A new, empty memory file system of `kilobytes` on the folder.
  static UnixMount SmallDisk(const std::string& windowsFolder, int kilobytes);

  UnixMount(UnixMount&& other) noexcept : point_(std::move(other.point_)) { other.point_.clear(); }
  UnixMount& operator=(UnixMount&&) = delete;
  ~UnixMount();
  bool made() const { return !point_.empty(); }

 private:
  UnixMount(const std::string& command, const std::string& quotedPoint);
  std::string point_;  // quoted for the shell; empty when nothing was mounted
};
