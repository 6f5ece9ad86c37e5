/* What the C tests of <vexo/vexo.h> see of the test fixture: the fake agent
   on the real endpoint, the trace monitor, and checks reported to the test
   runner. Each test starts with the library unconnected and a fresh agent. */
#ifndef VEXO_TESTS_C_HARNESS_H
#define VEXO_TESTS_C_HARNESS_H

#include <stddef.h>
#include <stdint.h>

#if defined(__cplusplus)
extern "C" {
#endif

/* The agent's next answers, in order: a response header for the item with
   the status, then the payload, made at least 20 bytes long with zeroes. */
void harness_answer(int32_t item, uint32_t status, const void* payload, size_t size);
/* An answer of exactly these bytes. */
void harness_answer_bytes(const void* bytes, size_t size);
/* The agent closes the connection instead of answering. */
void harness_close_instead(void);
/* The agent goes away: its endpoint is gone. */
void harness_stop_agent(void);

/* The number of requests the agent has received. */
size_t harness_requests(void);
/* 1 when the agent's last request is exactly what the library sends for the
   item, direction and payload (a 20-byte record up to 8 payload bytes). */
int harness_last_request_is(int32_t item, int32_t direction, const void* payload, size_t size);

/* The messages on the debugger output channel since the last of these
   calls: 1 when there was none, or exactly one failed-transaction trace
   with the error number of a vanished agent, of a missing connection or of
   an answer longer than the receive buffer. */
int harness_traced_nothing(void);
int harness_traced_agent_gone(void);
int harness_traced_no_connection(void);
int harness_traced_answer_too_long(void);
void harness_forget_traces(void);

/* Reports a failed check to the test runner. */
void harness_check(int passed, const char* expression, const char* file, int line);
#define CHECK(expression) harness_check((expression) != 0, #expression, __FILE__, __LINE__)

/* The C test cases: each is a test body and the row of its table. */
size_t c_test_count(void);
const char* c_test_name(size_t index);
void c_test_run(size_t index);

#if defined(__cplusplus)
}
#endif

#endif
