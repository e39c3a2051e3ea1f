// Stands for the web browser in the dialog's tests: registered for https
// addresses by the test that needs it, it appends each address it is asked
// to open, one a line, to "opened addresses.txt" beside itself, and ends.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string log = path;
  log = log.substr(0, log.find_last_of('\\')) + "\\opened addresses.txt";
  std::string address = arguments;
  if (address.size() >= 2 && address.front() == '"' && address.back() == '"') {
    address = address.substr(1, address.size() - 2);
  }
  address += "\n";
  HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, address.data(), static_cast<DWORD>(address.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
