// The tools' command line and standard streams in UTF-8 on every platform,
// and the same bytes whether they go to a file, a pipe or a terminal. One
// implementation per platform (standard_streams_posix.cpp,
// standard_streams_win32.cpp).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vexo_tools {

// The program's arguments in UTF-8, for a parser that takes argc and argv.
// On Windows they are those of the UTF-16 command line (GetCommandLineW), so
// that any name a user can type arrives whole; elsewhere argv as it is.
class ProgramArguments {
  public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Called once at the start. On Windows standard input, output and error
// are put in binary mode: no line end is translated and Ctrl+Z ends
// nothing.
void prepare_standard_streams();

// Writes UTF-8 text on standard output or standard error, and flushes it: on
// a Windows console as its characters (WriteConsoleW), anywhere else as its
// bytes. False when it could not be written whole, with errno set
// where the system tells why.
bool write_text(std::FILE* stream, std::string_view text);

}  // namespace vexo_tools
