/*
 * Keeps the arguments as owned copies with a null-terminated pointer array over them, and writes
 * text through stdio.
 */
#include <cerrno>

#include "tools/common/standard_streams.h"

namespace vexo_tools {

ProgramArguments::ProgramArguments(int argc, char** argv) : words_(argv, argv + argc) {
    // Taken only once words_ is complete, since growth would move the strings.
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
}

void prepare_standard_streams() {}

bool write_text(std::FILE* stream, std::string_view text) {
    errno = 0;
    const size_t written = std::fwrite(text.data(), 1, text.size(), stream);
    return std::fflush(stream) == 0 && written == text.size();
}

}  // namespace vexo_tools
