// Starts a Windows program under Wine with the QT_* variables that Wine does not pass to
// Windows programs: each CALC5_WINE_QT_NAME=VALUE becomes QT_NAME=VALUE. The program and
// its arguments are the rest of this program's command line, quoted as they came; the exit
// code is the program's.
//
//   wine wine-env-launcher.exe PROGRAM [ARGUMENT...]
#include <windows.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::wstring_view kCarrierPrefix = L"CALC5_WINE_";

void RestoreQtVariables() {
  std::vector<std::pair<std::wstring, std::wstring>> carried;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* entry = block; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    const std::wstring_view text(entry);
    const std::size_t equals = text.find(L'=');
    if (equals != std::wstring_view::npos && text.starts_with(kCarrierPrefix) &&
        text.substr(kCarrierPrefix.size()).starts_with(L"QT_"))
      carried.emplace_back(text.substr(0, equals), text.substr(equals + 1));
  }
  FreeEnvironmentStringsW(block);
  for (const auto& [carrier, value] : carried) {
    SetEnvironmentVariableW(carrier.substr(kCarrierPrefix.size()).c_str(), value.c_str());
    SetEnvironmentVariableW(carrier.c_str(), nullptr);
  }
}

// The command line without its first word, this program's name.
std::wstring CommandLineAfterProgram() {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    ++line;
    while (*line != L'\0' && *line != L'"')
      ++line;
    if (*line == L'"')
      ++line;
  } else {
    while (*line != L'\0' && *line != L' ' && *line != L'\t')
      ++line;
  }
  while (*line == L' ' || *line == L'\t')
    ++line;
  return line;
}

HANDLE InheritableStandardHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

}  // namespace

int wmain() {
  RestoreQtVariables();
  std::wstring command = CommandLineAfterProgram();
  if (command.empty())
    return 2;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = InheritableStandardHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = InheritableStandardHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = InheritableStandardHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process))
    return 127;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  return static_cast<int>(exitCode);
}
