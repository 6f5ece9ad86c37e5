// Wraps the native platform so that a test can change one call and count
// them all. Installed for the life of the object.
#pragma once

#include <atomic>
#include <functional>

#include "platform/platform.h"

namespace vexo_test {

class PlatformSeam {
  public:
    std::function<Vexo::detail::PipeHandle(const char*)> open_pipe;
    std::function<bool(const char*, uint32_t)> wait_pipe;
    std::function<void(Vexo::detail::PipeHandle, Vexo::detail::AgentAccount*)> check_agent;
    std::function<bool(Vexo::detail::PipeHandle)> set_message_mode;
    // A hook that fails says why with fail().
    std::function<bool(Vexo::detail::PipeHandle, const void* request, uint32_t request_length,
                       void* response, uint32_t capacity, uint32_t* bytes_read, uint32_t limit_ms)>
        transact;

    int opens = 0;
    int waits = 0;
    int checks = 0;
    int transactions = 0;
    int closes = 0;
    uint32_t last_limit_ms = 0;  // the time limit the last transaction was given
    uint32_t forced_error = 0;   // returned by last_error() while non-zero

    // For a hook: the call fails, and last_error() returns `error` until the
    // next call through the seam.
    bool fail(uint32_t error) {
        call_error_ = error;
        return false;
    }

    // The next `count` transactions end as the transport ends one whose
    // answer comes after the time limit: the request reaches the agent, and
    // the transaction fails with kErrorTimedOut. The agent's answer is left
    // in the receive buffer, where the library must not take it.
    void time_out_next(int count = 1) { time_outs_ = count; }

    PlatformSeam() {
        current() = this;
        static const Vexo::detail::Platform ops = {
            [](const char* name) {
                current()->call_error_ = 0;
                ++current()->opens;
                return current()->open_pipe ? current()->open_pipe(name) : native().open_pipe(name);
            },
            [](const char* name, uint32_t ms) {
                current()->call_error_ = 0;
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
                current()->call_error_ = 0;
                return current()->set_message_mode ? current()->set_message_mode(pipe)
                                                   : native().set_message_mode(pipe);
            },
            [](Vexo::detail::PipeHandle pipe, const void* request, uint32_t length, void* response,
               uint32_t capacity, uint32_t* bytes_read, uint32_t limit_ms) {
                PlatformSeam& seam = *current();
                seam.call_error_ = 0;
                ++seam.transactions;
                seam.last_limit_ms = limit_ms;
                if (seam.time_outs_ > 0) {
                    --seam.time_outs_;
                    uint32_t late = 0;
                    native().transact(pipe, request, length, response, capacity, &late, limit_ms);
                    return seam.fail(Vexo::detail::kErrorTimedOut);
                }
                return seam.transact ? seam.transact(pipe, request, length, response, capacity,
                                                     bytes_read, limit_ms)
                                     : native().transact(pipe, request, length, response, capacity,
                                                         bytes_read, limit_ms);
            },
            [](Vexo::detail::PipeHandle pipe) {
                ++current()->closes;
                native().close_pipe(pipe);
            },
            [] {
                if (current()->forced_error != 0) return current()->forced_error;
                return current()->call_error_ != 0 ? current()->call_error_ : native().last_error();
            },
            [](const char* text) { native().debug_output(text); },
        };
        Vexo::detail::use_platform(&ops);
    }
    ~PlatformSeam() {
        Vexo::detail::use_platform(nullptr);
        current() = nullptr;
    }
    PlatformSeam(const PlatformSeam&) = delete;
    PlatformSeam& operator=(const PlatformSeam&) = delete;

    static const Vexo::detail::Platform& native() { return Vexo::detail::kNativePlatform; }

  private:
    uint32_t call_error_ = 0;
    int time_outs_ = 0;

    // Returns a reference so that the constructor and destructor can assign the pointer.
    static PlatformSeam*& current() {
        static PlatformSeam* seam = nullptr;
        return seam;
    }
};

}  // namespace vexo_test
