// A client of \\.\pipe\vexoConfigPipe that sends raw messages, for what
// vexoctl never sends. Each argument is one message in hex, HEX*COUNT for
// COUNT copies of HEX, or "hold": wait for a line on standard input, keeping
// the connection. Prints "connected", then each answer in hex on a line.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/endpoint.h"

namespace {

using Vexo::detail::kConfigPipePath;

// Turns one argument into message bytes. The part after the first '*' is read as a decimal count
// and cut off, then each pair of hex digits makes one byte: "0aff*2" gives count 2 and bytes 0a
// ff, so the message is 0a ff 0a ff. An odd number of digits yields nullopt; a count of 0 yields
// an empty message.
std::optional<std::vector<uint8_t>> parse_message(std::string_view text) {
    size_t count = 1;
    if (const size_t star = text.find('*'); star != std::string_view::npos) {
        count = std::stoul(std::string(text.substr(star + 1)));
        text = text.substr(0, star);
    }
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        bytes.push_back(
            static_cast<uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    std::vector<uint8_t> message;
    for (size_t i = 0; i < count; ++i) message.insert(message.end(), bytes.begin(), bytes.end());
    return message;
}

// Reads the calling thread's last error, so call it straight after the failed Windows call.
// Returns 1, which main passes on as its exit code; a malformed argument exits with 2 instead.
int fail(const char* what) {
    std::cerr << "vexo_raw_pipe_client: " << what << " failed, error " << ::GetLastError() << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!::WaitNamedPipeA(kConfigPipePath, 2000)) return fail("WaitNamedPipeA");
    const HANDLE pipe = ::CreateFileA(kConfigPipePath, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return fail("CreateFileA");
    // A handle from CreateFileA starts in byte-read mode, and TransactNamedPipe fails unless the
    // pipe is read in message mode.
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!::SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr))
        return fail("SetNamedPipeHandleState");
    std::cout << "connected" << std::endl;

    // Holds 65536 bytes, reused for each answer. A longer answer makes TransactNamedPipe fail,
    // which ends the program.
    std::vector<uint8_t> answer(1 << 16);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // End of input ends the wait as well as a line does.
        if (argument == "hold") {
            std::string line;
            std::getline(std::cin, line);
            continue;
        }
        const std::optional<std::vector<uint8_t>> message = parse_message(argument);
        if (!message) {
            std::cerr << "vexo_raw_pipe_client: not a message: " << argument << "\n";
            return 2;
        }
        DWORD read = 0;
        if (!::TransactNamedPipe(pipe, const_cast<uint8_t*>(message->data()),
                                 static_cast<DWORD>(message->size()), answer.data(),
                                 static_cast<DWORD>(answer.size()), &read, nullptr)) {
            return fail("TransactNamedPipe");
        }
        // Only the first `read` bytes belong to this answer; the rest may be left from an earlier
        // one.
        for (DWORD j = 0; j < read; ++j) std::printf("%02x", answer[j]);
        std::printf("\n");
        std::fflush(stdout);
    }
    ::CloseHandle(pipe);
    return 0;
}
