// Holds a file open as another Windows program may, sharing it with no one:
// prints "held", then waits for standard input to end.
//   vexo_hold_file FILE
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <iostream>
#include <string>

int main() {
    // The wide command line: FILE may be named in any script.
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 2) {
        std::cerr << "usage: vexo_hold_file FILE\n";
        return 2;
    }
    const HANDLE file = ::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::cerr << "vexo_hold_file: CreateFileW failed, error " << ::GetLastError() << "\n";
        return 1;
    }
    std::cout << "held" << std::endl;
    std::string rest;
    while (std::getline(std::cin, rest)) {
    }
    ::CloseHandle(file);
    return 0;
}
