// Starts a command with the console this runs on as its standard input,
// output and error, waits for it and ends with its exit status.  A process
// started on a pseudo console gets that console as its standard handles
// on Windows, but not under Wine when its parent's are pipes, as the
// tests' are; this step between makes both alike.  Given a file, the
// command writes its standard output there instead.
//
//   console_host "command line" [output file]
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 3) {
    return 2;
  }
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const auto open = [&inheritable](const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                       OPEN_EXISTING, 0, nullptr);
  };
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = open(L"CONIN$");
  start.hStdOutput = open(L"CONOUT$");
  start.hStdError = start.hStdOutput;
  if (argc == 3) {
    start.hStdOutput = CreateFileW(argv[2], GENERIC_WRITE, FILE_SHARE_READ,
                                   &inheritable, CREATE_ALWAYS, 0, nullptr);
  }
  PROCESS_INFORMATION child{};
  if (CreateProcessW(nullptr, argv[1], nullptr, nullptr, TRUE, 0, nullptr,
                     nullptr, &start, &child) == 0) {
    return 127;
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  return static_cast<int>(status);
}
