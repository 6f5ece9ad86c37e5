// Wraps the native platform so that a test can change one call and count
// them all. Installed for the life of the object.
#pragma once

#include <atomic>
#include <functional>

#include "platform/platform.h"

namespace vexo_test {

// Puts a table of captureless lambdas in place of the platform; they find the live object through
// current(), count, and call either the test's replacement or the native function. Only one seam
// may exist at a time, because current() holds a single pointer.
class PlatformSeam {
  public:
    // An empty function leaves the native call in effect. Replacements can be set or cleared at
    // any point after construction.
    std::function<Vexo::detail::PipeHandle(const char*)> open_pipe;
    std::function<bool(const char*, uint32_t)> wait_pipe;
    std::function<void(Vexo::detail::PipeHandle, Vexo::detail::AgentAccount*)> check_agent;
    std::function<bool(Vexo::detail::PipeHandle)> set_message_mode;

    // Counted whether the call is replaced or native, and not reset by the class.
    int opens = 0;
    int waits = 0;
    int checks = 0;
    int closes = 0;
    // Zero hands over to the native error, so a zero result cannot be forced.
    uint32_t forced_error = 0;  // returned by last_error() while non-zero

    PlatformSeam() {
        // Set before the table is installed, since the lambdas dereference it unchecked.
        current() = this;
        // Static, so the installed pointer outlasts the constructor, and later seams reuse the
        // same table.
        static const Vexo::detail::Platform ops = {
            [](const char* name) {
                ++current()->opens;
                return current()->open_pipe ? current()->open_pipe(name) : native().open_pipe(name);
            },
            [](const char* name, uint32_t ms) {
                ++current()->waits;
                return current()->wait_pipe ? current()->wait_pipe(name, ms)
                                            : native().wait_pipe(name, ms);
            },
            [](Vexo::detail::PipeHandle pipe, Vexo::detail::AgentAccount* account) {
                ++current()->checks;
                if (current()->check_agent) {
                    current()->check_agent(pipe, account);
                } else {
                    native().check_agent(pipe, account);
                }
            },
            [](Vexo::detail::PipeHandle pipe) {
                return current()->set_message_mode ? current()->set_message_mode(pipe)
                                                   : native().set_message_mode(pipe);
            },
            [](Vexo::detail::PipeHandle pipe, const void* request, uint32_t length, void* response,
               uint32_t capacity, uint32_t* bytes_read) {
                return native().transact(pipe, request, length, response, capacity, bytes_read);
            },
            [](Vexo::detail::PipeHandle pipe) {
                ++current()->closes;
                native().close_pipe(pipe);
            },
            [] {
                return current()->forced_error != 0 ? current()->forced_error
                                                    : native().last_error();
            },
            [](const char* text) { native().debug_output(text); },
        };
        Vexo::detail::use_platform(&ops);
    }
    ~PlatformSeam() {
        // Uninstalls the table before clearing current(); the other way round, a call in between
        // would dereference null.
        Vexo::detail::use_platform(nullptr);
        current() = nullptr;
    }
    PlatformSeam(const PlatformSeam&) = delete;
    PlatformSeam& operator=(const PlatformSeam&) = delete;

    static const Vexo::detail::Platform& native() { return Vexo::detail::kNativePlatform; }

  private:
    // Returns a reference so that the constructor and destructor can assign the pointer.
    static PlatformSeam*& current() {
        static PlatformSeam* seam = nullptr;
        return seam;
    }
};

}  // namespace vexo_test
