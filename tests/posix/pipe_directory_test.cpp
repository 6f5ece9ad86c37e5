// The endpoint directory: the build's, or VEXO_PIPE_DIR from the environment
// as the connect that opens the pipe finds it, for the endpoint and the
// trace channel alike. This program has no directory of its own: it uses the
// build's, so its tests take turns with anything else that does.
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/endpoint.h"
#include "support/posix_endpoint_path.h"
#include "tests/support/library_fixture.h"

namespace vexo_test {
namespace {

using Vexo::detail::kPipeDirectory;
using Vexo::detail::kPipeDirectoryVariable;

// An agent and a trace monitor bound in one directory.
struct Endpoint {
    std::unique_ptr<FakeAgent> agent;
    std::unique_ptr<TraceMonitor> trace;
};

class EndpointDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_library();
        ::unsetenv(kPipeDirectoryVariable);
    }
    void TearDown() override {
        reset_library();
        ::unsetenv(kPipeDirectoryVariable);
        std::error_code ignored;
        for (const std::string& directory : made_) std::filesystem::remove_all(directory, ignored);
    }

    std::string make_directory() {
        char made[] = "/tmp/vexo-dir-test-XXXXXX";
        EXPECT_NE(::mkdtemp(made), nullptr);
        made_.push_back(made);
        return made;
    }

    // VEXO_PIPE_DIR as given; unset for nullopt.
    static void use(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(kPipeDirectoryVariable, value->c_str(), 1);
        } else {
            ::unsetenv(kPipeDirectoryVariable);
        }
    }

    // An agent and a monitor in the directory that `value` names.
    static Endpoint serve(const std::optional<std::string>& value) {
        use(value);
        Endpoint endpoint{std::make_unique<FakeAgent>(), std::make_unique<TraceMonitor>()};
        return endpoint;
    }

  private:
    std::vector<std::string> made_;
};

TEST_F(EndpointDirectory, WithTheVariableUnsetOrEmptyTheBuiltInDirectoryServes) {
    for (const std::optional<std::string>& value : {std::optional<std::string>(), {""}}) {
        SCOPED_TRACE(value ? "empty" : "unset");
        Endpoint built_in = serve(value);
        ASSERT_EQ(vexo_support::pipe_directory(), kPipeDirectory);

        EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
        EXPECT_EQ(AgentConnect::vexoEnable(), 0u);
        EXPECT_EQ(built_in.agent->requests().size(), 1u);
        EXPECT_EQ(built_in.trace->take(), Messages{kConnectRequest});
        AgentConnect::vexoDisconnect();
    }
}

TEST_F(EndpointDirectory, TheVariableNamesTheDirectoryOfTheEndpointAndOfTheTrace) {
    Endpoint built_in = serve(std::nullopt);
    const std::string directory = make_directory();
    Endpoint named = serve(directory);

    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    named.agent->script({Reply::close()});
    EXPECT_EQ(AgentConnect::vexoEnable(), 1u);

    EXPECT_EQ(named.agent->requests().size(), 1u);
    EXPECT_EQ(named.trace->take(), (Messages{kConnectRequest, transact_failed(32)}));
    EXPECT_EQ(built_in.agent->connections(), 0);
    EXPECT_EQ(built_in.trace->take(), Messages{});
}

TEST_F(EndpointDirectory, TheConnectThatOpensThePipeReadsTheVariable) {
    const std::string first_directory = make_directory();
    const std::string second_directory = make_directory();
    Endpoint first = serve(first_directory);
    Endpoint second = serve(second_directory);

    use(first_directory);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    // Changed while the pipe is open: the open connection keeps its
    // directory, for a further client's connect and for every message.
    use(second_directory);
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    first.agent->script({Reply::close()});
    EXPECT_EQ(AgentConnect::vexoEnable(), 1u);
    EXPECT_EQ(first.agent->requests().size(), 1u);
    EXPECT_EQ(first.trace->take().size(), 4u);  // two connects, one more client, the failure
    AgentConnect::vexoDisconnect();
    AgentConnect::vexoDisconnect();
    first.trace->take();

    // The next connect that opens the pipe goes where the variable says now.
    ASSERT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(AgentConnect::vexoEnable(), 0u);
    EXPECT_EQ(second.agent->requests().size(), 1u);
    EXPECT_EQ(second.trace->take(), Messages{kConnectRequest});
    EXPECT_EQ(first.agent->requests().size(), 1u);
    EXPECT_EQ(first.trace->take(), Messages{});
}

TEST_F(EndpointDirectory, ADirectoryTooLongForASocketPathFailsTheOpenUntilTheVariableChanges) {
    Endpoint built_in = serve(std::nullopt);
    use("/tmp/" + std::string(200, 'd'));
    EXPECT_EQ(AgentConnect::vexoConnect(), 4u);
    EXPECT_EQ(built_in.agent->connections(), 0);

    use(std::nullopt);
    EXPECT_EQ(AgentConnect::vexoConnect(), 0u);
    EXPECT_EQ(built_in.trace->take(), Messages{kConnectRequest});
}

// The probe program's line, run with VEXO_PIPE_DIR naming `directory`.
std::string run_probe(const std::string& program, const std::string& directory) {
    ::setenv(kPipeDirectoryVariable, directory.c_str(), 1);
    FILE* output = ::popen(program.c_str(), "r");
    if (output == nullptr) return "cannot start " + program;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, output) != nullptr;
    ::pclose(output);
    return read ? std::string(line) : "no output from " + program;
}

TEST_F(EndpointDirectory, ASetGroupIdProgramKeepsTheBuiltInDirectory) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a set-group-ID program takes root";
    const group* other = ::getgrnam("nogroup");
    if (other == nullptr || other->gr_gid == ::getgid()) GTEST_SKIP() << "no other group";
    const std::string directory = make_directory();
    Endpoint named = serve(directory);

    EXPECT_EQ(run_probe(VEXO_PROBE, directory), "secure=0 status=0\n");
    EXPECT_EQ(named.agent->requests().size(), 1u);

    const std::string set_group_id = directory + "/probe";
    std::filesystem::copy_file(VEXO_PROBE, set_group_id);
    ASSERT_EQ(::chown(set_group_id.c_str(), 0, other->gr_gid), 0);
    ASSERT_EQ(::chmod(set_group_id.c_str(), 02755), 0);
    const std::string line = run_probe(set_group_id, directory);
    if (line.rfind("secure=0", 0) == 0) GTEST_SKIP() << "the file system ignores set-group-ID";
    EXPECT_EQ(line.rfind("secure=1", 0), 0u) << line;
    EXPECT_EQ(named.agent->requests().size(), 1u)
        << "the set-group-ID program reached " << directory;
}

}  // namespace
}  // namespace vexo_test
