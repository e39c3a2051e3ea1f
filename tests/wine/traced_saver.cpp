/*
 * Starts a program under Wine through a Unix shell so that Wine's standard error, which carries
 * the chosen trace channels, is written to a file, and then reads that file back. TracedSaver
 * tells the new process apart by comparing the ids of processes with the program's file name
 * before and after the launch. It keeps a SYNCHRONIZE handle and the id, and the id feeds the
 * per-process readers. Each reader rereads the whole trace on every call. Some keep only one
 * process's lines through TraceLinesOf, others take every line, and quoted wide strings go back to
 * UTF-8 through Utf8FromTraceText.
 */
#include "traced_saver.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

#include "wine_test_support.h"

// The Unix path of a Windows path, from Wine itself.
std::string UnixPathOf(const std::string& windowsPath) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  // Looked up at run time, so outside Wine the lookup gives null and the result is empty; the cast
  // through a plain function pointer turns the FARPROC into the needed signature.
  auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) return "";
  wchar_t wide[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
  char* name = unixName(wide);
  std::string path = name != nullptr ? name : "";
  // The name is copied into `path` before it is released with HeapFree.
  HeapFree(GetProcessHeap(), 0, name);
  return path;
}

namespace {

// The lines of a "+pid" trace that the process wrote: they start
// "<pid>:<tid>:", after the time when "+timestamp" is on too.
std::vector<std::string> TraceLinesOf(const std::string& traceFile, DWORD processId) {
  char prefix[16];
  // At least four lowercase hexadecimal digits and a colon, as "+pid" writes them: process 0x120
  // gives "0120:".
  std::snprintf(prefix, sizeof prefix, "%04lx:", static_cast<unsigned long>(processId));
  std::ifstream in(traceFile, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // "+timestamp" puts "<seconds>.<milliseconds>:" first.
    const size_t colon = line.find(':');
    // Only a first field containing a dot counts as a timestamp: "3210.404:0120:0124:..." is
    // compared from after "3210.404:", "0120:0124:..." from its start.
    const size_t start =
        colon != std::string::npos && line.substr(0, colon).find('.') != std::string::npos
            ? colon + 1
            : 0;
    if (line.compare(start, std::strlen(prefix), prefix) == 0) lines.push_back(line);
  }
  return lines;
}

// The running processes of the program file `name` ("Ondira.scr").
std::set<DWORD> ProcessesOf(const std::string& name) {
  std::set<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    // Case-insensitive match on the executable's file name alone; every matching id is collected.
    if (lstrcmpiA(entry.szExeFile, name.c_str()) == 0) ids.insert(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

}  // namespace

TracedSaver::TracedSaver(const std::string& saver, const std::string& arguments,
                         const std::string& traceFile, const std::string& channels,
                         const std::string& environment) {
  // The part after the last slash or backslash; with neither, npos + 1 wraps to 0 and the whole
  // string is kept, so "C:\\x\\Ondira.scr" gives "Ondira.scr".
  const std::string name = saver.substr(saver.find_last_of("\\/") + 1);
  // Ids already running before the launch, so that the new one can be picked out below.
  const std::set<DWORD> before = ProcessesOf(name);
  // The environment and WINEDEBUG assignments precede `exec`, so they apply to wine alone, and
  // wine replaces the shell. The paths are single-quoted inside the double-quoted -c string, and
  // `arguments` goes in as it is.
  std::string command = "/bin/sh -c \"" + environment + " WINEDEBUG=" + channels +
                        " exec wine '" + UnixPathOf(saver) + "' " + arguments + " 2>'" +
                        UnixPathOf(traceFile) + "'\"";
  // CreateProcessA may write into its command line, so it gets a writable, terminated copy.
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION shell = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &shell)) {
    // process_ stays null, so started() is false and WaitForEnd returns false.
    return;
  }
  // The shell's handles do not lead to the saver, which is found by name instead, so they are
  // closed at once.
  CloseHandle(shell.hThread);
  CloseHandle(shell.hProcess);
  // Polls for up to 10 seconds. The first new id that opens is kept, and later ones are skipped
  // once process_ is set. If none appears, process_ stays null.
  wine_test::WaitFor([&] {
    for (DWORD id : ProcessesOf(name)) {
      if (before.count(id) == 0 && process_ == nullptr) {
        // SYNCHRONIZE suffices for WaitForSingleObject. When the open fails, id_ still holds this
        // id and polling goes on.
        process_ = OpenProcess(SYNCHRONIZE, FALSE, id);
        id_ = id;
      }
    }
    return process_ != nullptr;
  }, 10000);
}

TracedSaver::~TracedSaver() {
  if (process_ != nullptr) CloseHandle(process_);
}

bool TracedSaver::WaitForEnd(DWORD milliseconds) const {
  // False both when no process was found and when the wait times out.
  return process_ != nullptr && WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

namespace {

// Wine writes wide text in its traces with "\\" escapes, and characters
// beyond ASCII as four hexadecimal digits; this gives the text back as UTF-8.
std::string Utf8FromTraceText(const std::string& text) {
  std::wstring wide;
  for (size_t i = 0; i < text.size(); ++i) {
    // Plain characters and a lone trailing backslash are widened byte for byte.
    if (text[i] != '\\' || i + 1 >= text.size()) {
      wide += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
      continue;
    }
    const char next = text[i + 1];
    // A backslash and four hexadecimal digits form one UTF-16 unit: "\66f2" gives U+66F2. The four
    // digits are skipped here and the backslash by the loop.
    if (i + 4 < text.size() &&
        std::all_of(text.begin() + i + 1, text.begin() + i + 5,
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
      wide += static_cast<wchar_t>(std::stoul(text.substr(i + 1, 4), nullptr, 16));
      i += 4;
      continue;
    }
    // Only n, r and t become control characters; any other escaped character, such as a second
    // backslash or a quote, stands for itself.
    wide += next == 'n' ? L'\n' : next == 'r' ? L'\r' : next == 't' ? L'\t' : static_cast<wchar_t>(next);
    ++i;
  }
  // The -1 length makes the size include the terminator, which pop_back then drops; empty text
  // gives 1 byte and an empty result.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], bytes, nullptr, nullptr);
  utf8.pop_back();
  return utf8;
}

}  // namespace

// Lines like
//   3210.404:0120:trace:mci:mciSendStringW (L"play MP3Play", 00000000, 0, 00000000)
std::vector<MciCommand> MciCommandsIn(const std::string& traceFile) {
  std::ifstream in(traceFile, std::ios::binary);
  std::vector<MciCommand> commands;
  const std::string marker = ":mciSendStringW (L\"";
  const std::string automatic = " wait";
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    const size_t begin = at + marker.size();
    // The string argument ends at the quote, comma and space that follow it.
    const size_t end = line.find("\", ", begin);
    const std::string text = Utf8FromTraceText(line.substr(begin, end - begin));
    if (text.compare(0, 5, "open ") == 0 && text.size() > automatic.size() &&
        text.compare(text.size() - automatic.size(), automatic.size(), automatic) == 0) {
      continue;
    }
    // atof reads the leading timestamp: "3210.404:0120:..." gives 3210.404.
    commands.push_back({std::atof(line.c_str()), text});
  }
  return commands;
}

// Lines like
//   0120:trace:winmm:proc_PlaySound SoundName=L"C:\\music\\\66f2.wav" !
std::vector<std::string> SoundNamesIn(const std::string& traceFile) {
  std::ifstream in(traceFile, std::ios::binary);
  std::vector<std::string> names;
  const std::string marker = ":proc_PlaySound SoundName=L\"";
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    const size_t begin = at + marker.size();
    // The name runs to the last `" !` on the line, so quotes inside the name do not cut it short.
    names.push_back(Utf8FromTraceText(line.substr(begin, line.rfind("\" !") - begin)));
  }
  return names;
}

std::vector<std::string> PointerCallsIn(const std::string& traceFile, DWORD processId) {
  std::vector<std::string> calls;
  const std::string marker = "NtUserShowCursor ";
  for (const std::string& line : TraceLinesOf(traceFile, processId)) {
    const size_t at = line.find(marker);
    // Only the one character after the marker is kept, such as "0" or "1".
    if (at != std::string::npos) calls.push_back(line.substr(at + marker.size(), 1));
  }
  return calls;
}

// Lines like "0114:0118:trace:gdi:free_gdi_handle freed NTGDI_OBJ_BITMAP 0x409004d 49/65536".
int GdiObjectCountIn(const std::string& traceFile, DWORD processId) {
  // Stays -1 when no allocation or release line of the process is found.
  int count = -1;
  for (const std::string& line : TraceLinesOf(traceFile, processId)) {
    if (line.find(":alloc_gdi_handle ") == std::string::npos &&
        line.find(":free_gdi_handle ") == std::string::npos) {
      continue;
    }
    // The count is the number between the blank and the last slash: "... 0x409004d 49/65536" gives
    // 49. Each later line overwrites it, so the last one wins.
    const size_t slash = line.rfind('/');
    const size_t blank = line.rfind(' ', slash);
    if (slash != std::string::npos && blank != std::string::npos) {
      count = std::atoi(line.c_str() + blank + 1);
    }
  }
  return count;
}

// Lines like "570.732:0120:0124:trace:wgl:glxdrv_wglSwapBuffers (0x1401004f)".
std::vector<double> SwapTimesIn(const std::string& traceFile, DWORD processId) {
  std::vector<double> times;
  std::string firstWindow;
  for (const std::string& line : TraceLinesOf(traceFile, processId)) {
    const size_t swap = line.find("wglSwapBuffers");
    if (swap == std::string::npos) continue;
    // A frame swaps every window once: its swaps of one device context count.
    const std::string window = line.substr(swap);
    if (firstWindow.empty()) firstWindow = window;
    // atof reads the leading timestamp: "570.732:0120:..." gives 570.732.
    if (window == firstWindow) times.push_back(std::atof(line.c_str()));
  }
  return times;
}
