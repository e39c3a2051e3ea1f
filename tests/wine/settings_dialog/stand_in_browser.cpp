// A stand-in web browser for the tests: registered as the program that opens
// web addresses, it appends the address it was given, one a line, to
// "addresses.txt" beside itself and ends. Test code only.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  std::string address = commandLine;
  if (address.size() >= 2 && address.front() == '"' && address.back() == '"') {
    address = address.substr(1, address.size() - 2);
  }
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string record = path;
  record = record.substr(0, record.find_last_of('\\') + 1) + "addresses.txt";
  HANDLE file = CreateFileA(record.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  address += "\n";
  DWORD written = 0;
  WriteFile(file, address.data(), static_cast<DWORD>(address.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
