// The trace monitor on Windows, as a debug-output viewer reads
// OutputDebugStringA: the shared section DBWIN_BUFFER holds the sender's
// process id and the NUL-terminated text; a sender waits for
// DBWIN_BUFFER_READY, writes, and sets DBWIN_DATA_READY.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "tests/support/trace_monitor.h"

namespace vexo_test {

namespace {

constexpr DWORD kSectionSize = 4096;
constexpr DWORD kTakeTimeoutMs = 5000;

struct Record {
    DWORD process_id;
    char text[kSectionSize - sizeof(DWORD)];
};

}  // namespace

struct TraceMonitor::Impl {
    HANDLE section = nullptr;
    const Record* record = nullptr;
    HANDLE buffer_ready = nullptr;
    HANDLE data_ready = nullptr;
    HANDLE stop = nullptr;
    std::thread reader;

    std::mutex lock;
    std::vector<std::string> messages;

    // Messages of other processes on the same channel are not ours.
    void read_all() {
        const DWORD self = ::GetCurrentProcessId();
        ::SetEvent(buffer_ready);
        const HANDLE events[2] = {data_ready, stop};
        while (::WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0) {
            if (record->process_id == self) {
                const size_t length = strnlen(record->text, sizeof record->text);
                std::lock_guard<std::mutex> hold(lock);
                messages.emplace_back(record->text, length);
            }
            ::SetEvent(buffer_ready);
        }
    }

    void release() {
        if (record != nullptr) ::UnmapViewOfFile(record);
        for (HANDLE handle : {section, buffer_ready, data_ready, stop}) {
            if (handle != nullptr) ::CloseHandle(handle);
        }
    }
};

TraceMonitor::TraceMonitor() : impl_(new Impl) {
    Impl& m = *impl_;
    m.section = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSectionSize,
                                     "DBWIN_BUFFER");
    const bool another_monitor = m.section != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
    if (m.section != nullptr && !another_monitor) {
        m.record = static_cast<const Record*>(
            ::MapViewOfFile(m.section, FILE_MAP_READ, 0, 0, kSectionSize));
    }
    m.buffer_ready = ::CreateEventA(nullptr, FALSE, FALSE, "DBWIN_BUFFER_READY");
    m.data_ready = ::CreateEventA(nullptr, FALSE, FALSE, "DBWIN_DATA_READY");
    m.stop = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (m.record == nullptr || m.buffer_ready == nullptr || m.data_ready == nullptr ||
        m.stop == nullptr) {
        m.release();
        throw std::runtime_error(another_monitor ? "another debug-output monitor is running"
                                                 : "trace monitor cannot open DBWIN_BUFFER");
    }
    m.reader = std::thread([&m] { m.read_all(); });
}

TraceMonitor::~TraceMonitor() {
    ::SetEvent(impl_->stop);
    impl_->reader.join();
    impl_->release();
}

std::vector<std::string> TraceMonitor::take() {
    // A message sent before this call has been read once the reader holds the
    // buffer ready again; taking that state here hands it straight back.
    if (::WaitForSingleObject(impl_->buffer_ready, kTakeTimeoutMs) == WAIT_OBJECT_0) {
        ::SetEvent(impl_->buffer_ready);
    }
    std::lock_guard<std::mutex> hold(impl_->lock);
    return std::exchange(impl_->messages, {});
}

}  // namespace vexo_test
