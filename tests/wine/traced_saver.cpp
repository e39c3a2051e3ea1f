#include "traced_saver.h"

#include <tlhelp32.h>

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
  auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) return "";
  wchar_t wide[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
  char* name = unixName(wide);
  std::string path = name != nullptr ? name : "";
  HeapFree(GetProcessHeap(), 0, name);
  return path;
}

namespace {

// The lines of a "+pid" trace that the process wrote: they start
// "<pid>:<tid>:", after the time when "+timestamp" is on too.
std::vector<std::string> TraceLinesOf(const std::string& traceFile, DWORD processId) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%04lx:", static_cast<unsigned long>(processId));
  std::ifstream in(traceFile, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // "+timestamp" puts "<seconds>.<milliseconds>:" first.
    const size_t colon = line.find(':');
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
    if (lstrcmpiA(entry.szExeFile, name.c_str()) == 0) ids.insert(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  return ids;
}

}  // namespace

TracedSaver::TracedSaver(const std::string& saver, const std::string& arguments,
                         const std::string& traceFile, const std::string& channels,
                         const std::string& environment) {
  const std::string name = saver.substr(saver.find_last_of("\\/") + 1);
  const std::set<DWORD> before = ProcessesOf(name);
  std::string command = "/bin/sh -c \"" + environment + " WINEDEBUG=" + channels +
                        " exec wine '" + UnixPathOf(saver) + "' " + arguments + " 2>'" +
                        UnixPathOf(traceFile) + "'\"";
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION shell = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &shell)) {
    return;
  }
  CloseHandle(shell.hThread);
  CloseHandle(shell.hProcess);
  wine_test::WaitFor([&] {
    for (DWORD id : ProcessesOf(name)) {
      if (before.count(id) == 0 && process_ == nullptr) {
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
  return process_ != nullptr && WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

std::vector<std::string> PointerCallsIn(const std::string& traceFile, DWORD processId) {
  std::vector<std::string> calls;
  const std::string marker = "NtUserShowCursor ";
  for (const std::string& line : TraceLinesOf(traceFile, processId)) {
    const size_t at = line.find(marker);
    if (at != std::string::npos) calls.push_back(line.substr(at + marker.size(), 1));
  }
  return calls;
}

// Lines like "0114:0118:trace:gdi:free_gdi_handle freed NTGDI_OBJ_BITMAP 0x409004d 49/65536".
int GdiObjectCountIn(const std::string& traceFile, DWORD processId) {
  int count = -1;
  for (const std::string& line : TraceLinesOf(traceFile, processId)) {
    if (line.find(":alloc_gdi_handle ") == std::string::npos &&
        line.find(":free_gdi_handle ") == std::string::npos) {
      continue;
    }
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
  for (const std::string& line : TraceLinesOf(traceFile, processId)) {
    if (line.find("wglSwapBuffers") != std::string::npos) times.push_back(std::atof(line.c_str()));
  }
  return times;
}
