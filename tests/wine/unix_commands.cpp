/*
 * Runs shell commands on the Unix side from a Wine test, and builds mounts on top of that.
 * RunUnixCommand writes the command into a script under /tmp and starts /bin/sh on it. It learns
 * the exit status from a file the script leaves, since it has no process to wait on. UnixMount's
 * factories compose mount commands on shell-quoted Unix paths and keep the mount point only when
 * the command exits with 0. Its destructor therefore unmounts only what was mounted, and moving
 * clears the source so that only one object unmounts.
 */
#include "unix_commands.h"

#include <windows.h>

#include <vector>

#include "traced_saver.h"
#include "wine_test_support.h"

namespace {

// Wine's drive Z: is the Unix root.
std::string WindowsPathOf(std::string unixPath) {
  // "/tmp/a.sh" becomes "Z:\\tmp\\a.sh".
  for (char& c : unixPath) c = c == '/' ? '\\' : c;
  return "Z:" + unixPath;
}

}  // namespace

bool RunUnixCommand(const std::string& command) {
  // Wine gives a Unix program no process handle to wait on: the script
  // leaves its exit status in a file, which is waited for.
  static int count = 0;
  // The process id and the call counter keep names apart across test processes and across calls,
  // as in "/tmp/ondira-unix-42-3".
  const std::string name =
      "/tmp/ondira-unix-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
  const std::string script = WindowsPathOf(name + ".sh"), status = WindowsPathOf(name + ".status");
  // A status file left from before would end the wait at once.
  DeleteFileA(status.c_str());
  // The status is written to ".part" and renamed, so the status file appears only when complete.
  // The parentheses make $? the status of the whole command, and its output is discarded.
  wine_test::WriteFileBytes(script, "(" + command + ") >/dev/null 2>&1\necho $? > '" + name +
                                        ".status.part' && mv '" + name + ".status.part' '" +
                                        name + ".status'\n");
  std::string line = "/bin/sh " + name + ".sh";
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    DeleteFileA(script.c_str());
    return false;
  }
  if (started.hThread != nullptr) CloseHandle(started.hThread);
  if (started.hProcess != nullptr) CloseHandle(started.hProcess);
  // Up to 30 seconds; on a timeout the code is empty and the result false.
  const bool ended = wine_test::WaitFor(
      [&] { return GetFileAttributesA(status.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000);
  const std::string code = ended ? wine_test::ReadFileBytes(status) : "";
  DeleteFileA(status.c_str());
  DeleteFileA(script.c_str());
  // True only when the file starts with "0\n": "1\n" and "10\n" give false.
  return code.rfind("0\n", 0) == 0;
}

std::string QuotedUnixPath(const std::string& windowsPath) {
  return "'" + UnixPathOf(windowsPath) + "'";
}

UnixMount::UnixMount(const std::string& command, const std::string& quotedPoint) {
  // On failure point_ stays empty, so made() is false and the destructor runs nothing.
  if (RunUnixCommand(command)) point_ = quotedPoint;
}

UnixMount::~UnixMount() {
  if (made()) RunUnixCommand("umount " + point_);
}

UnixMount UnixMount::ReadOnlyFolder(const std::string& windowsFolder) {
  const std::string folder = QuotedUnixPath(windowsFolder);
  // The folder is bound onto itself and then remounted read-only. If the remount fails, the bind
  // is undone and `false` fails the whole command, so no mount is left or recorded.
  return UnixMount("mount --bind " + folder + " " + folder + " && { mount -o remount,bind,ro " +
                       folder + " || { umount " + folder + "; false; }; }",
                   folder);
}

UnixMount UnixMount::FileOver(const std::string& unixSource, const std::string& windowsTarget) {
  const std::string target = QuotedUnixPath(windowsTarget);
  return UnixMount("mount --bind '" + unixSource + "' " + target, target);
}

UnixMount UnixMount::SmallDisk(const std::string& windowsFolder, int kilobytes) {
  const std::string folder = QuotedUnixPath(windowsFolder);
  // A memory file system of `kilobytes`, so 64 gives "size=64k"; "ondira-test" fills the device
  // field.
  return UnixMount(
      "mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k ondira-test " + folder, folder);
}
