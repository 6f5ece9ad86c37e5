// vexo-agent-sim: the reference agent, for development, demos and tests. It
// is not the agent service.
#include <CLI/CLI.hpp>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "config_interface/catalogue.h"
#include "tools/agent_sim/agent.h"
#include "tools/agent_sim/platform.h"
#include "tools/agent_sim/state_file.h"
#include "tools/common/names.h"
#include "tools/common/numbers.h"
#include "tools/common/replace_file.h"
#include "tools/common/standard_streams.h"

namespace {

using namespace vexo_sim;

// Turns the command line into a running agent and reports through the exit status how it ended.
// The arguments gather in a CommandLine, which feeds both the ServeOptions for serve() and the
// Agent::Options for the agent. The agent is built late, inside the claimed callback, so that the
// state file is read or written only while this process holds the endpoint. Requests then reach
// Agent::respond one at a time under a mutex, and the persist callback carries changed state back
// to the file.
constexpr char kProgram[] = "vexo-agent-sim";

int64_t seconds_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An item by number or by name, with or without VEXO_CONFIG_ID_, in any case.
std::optional<int32_t> parse_item(std::string_view text) {
    // The reason for a failed number is dropped: text that is no number from 1 to
    // VEXO_CONFIG_ID_COUNT - 1 is tried as a name below.
    std::string ignored;
    if (const auto number =
            vexo_tools::parse_decimal(text, {1, VEXO_CONFIG_ID_COUNT - 1}, ignored)) {
        // The number is the index into the catalogue, kept in bounds by the range above. An entry
        // without a name is a gap, so its number is no item.
        if (Vexo::detail::kCatalogue[*number].name != nullptr) return static_cast<int32_t>(*number);
        return std::nullopt;
    }
    constexpr std::string_view kPrefix = "VEXO_CONFIG_ID_";
    for (const auto& entry : Vexo::detail::kCatalogue) {
        if (entry.name == nullptr) continue;
        const std::string_view name = entry.name;
        // Both "VEXO_CONFIG_ID_NIGHTTIME_MODE" and "nighttime_mode" match the same entry. Every
        // name in the catalogue must be at least as long as the prefix, or substr throws.
        if (vexo_tools::equal_ignoring_case(name, text) ||
            vexo_tools::equal_ignoring_case(name.substr(kPrefix.size()), text)) {
            return entry.id;
        }
    }
    return std::nullopt;
}

// Candidates for the suggestion after a mistyped item, in the short lower-case form that the help
// shows.
std::vector<std::string> item_names() {
    std::vector<std::string> names;
    for (const auto& entry : Vexo::detail::kCatalogue) {
        if (entry.name == nullptr) continue;
        std::string name(std::string_view(entry.name).substr(std::strlen("VEXO_CONFIG_ID_")));
        // tolower is undefined for a negative char, hence the cast to unsigned char first.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    return names;
}

// ITEM[=STATUS]; the status defaults to VEXO_CONFIG_STATUS_INVALID_ID.
std::string add_refusal(const std::string& text, std::map<int32_t, uint32_t>& refused) {
    // Without a '=' this is npos, and substr(0, npos) then takes the whole text as the item.
    const size_t equals = text.find('=');
    const std::string item_text = text.substr(0, equals);
    const std::optional<int32_t> item = parse_item(item_text);
    if (!item) {
        return "--refuse " + text + ": no such item" +
               vexo_tools::did_you_mean(item_text, item_names());
    }
    uint32_t status = Vexo::VEXO_CONFIG_STATUS_INVALID_ID;
    if (equals != std::string::npos) {
        const std::optional<int32_t> named = vexo_tools::parse_member(
            vexo_tools::kStatusNames, text.substr(equals + 1), "VEXO_CONFIG_STATUS_");
        // The status is stored unsigned, so a negative member is turned away here; -1 would become
        // 4294967295.
        if (!named || *named < 0) return "--refuse " + text + ": no such status";
        status = static_cast<uint32_t>(*named);
    }
    // A number and a name for the same item share one key, so when an item is refused twice the
    // later status wins.
    refused[*item] = status;
    return {};
}

// "vexo-agent-sim: MESSAGE" on standard error.
void complain(const std::string& message) {
    vexo_tools::write_text(stderr, std::string(kProgram) + ": " + message + "\n");
}

// Loads the state file, or writes it when there is none; a device (NUL,
// /dev/null) keeps nothing. Returns why it cannot be used.
std::string load_or_create(const std::string& path, AgentState& state) {
    try {
        // With no file yet, the state passed in is saved at once, so a path that cannot be written
        // ends the start instead of failing the first put.
        if (std::optional<AgentState> saved = load_state_file(path, state)) {
            state = std::move(*saved);
        } else if (std::string problem = save_state_file(path, state); !problem.empty()) {
            return "cannot write the state file: " + problem;
        }
    } catch (const StateFileError& error) {
        // The exception skips the save above, so an unusable file is reported and not overwritten
        // with a new state.
        return std::string("cannot use the state file: ") + error.what();
    }
    return {};
}

// What the command line asks for.
struct CommandLine {
    std::string pipe_dir;
    // Empty means that the state lives in memory only.
    std::string state_path;
    int instances = 4;
    bool verbose = false;
    std::map<int32_t, uint32_t> refused;
};

// Reads the command line into `settings`. Returns the exit status when the
// program ends here: 0 after the help, 2 for a bad argument.
std::optional<int> parse_command_line(vexo_tools::ProgramArguments& arguments,
                                      CommandLine& settings) {
    CLI::App app{
        "The reference agent: serves the agent's endpoint for development, demos and "
        "tests. It is not the agent service.",
        kProgram};
    // Only where the platform has one (not on Windows).
    const std::optional<std::string> default_directory = default_pipe_dir();
    // Set before the option is added, because capture_default_str copies the current value into
    // the help.
    settings.pipe_dir = default_directory.value_or("");
    // Kept as text so that parse_decimal checks the range and words the complaint below.
    std::string instances_text = "4";
    std::vector<std::string> refusals;
    if (default_directory) {
        app.add_option("--pipe-dir", settings.pipe_dir, "Directory that stands for \\\\.\\pipe\\")
            ->capture_default_str();
    }
    app.add_option("--state", settings.state_path,
                   "Keep the state in this JSON file across restarts");
    app.add_option("--instances", instances_text, "Clients served at once, 1 to 64 (default 4)")
        ->type_name("N");
    app.add_flag("-v,--verbose", settings.verbose, "Log every request on standard error");
    app.add_option("--refuse", refusals,
                   "Answer every request for ITEM (a number or a name such as nighttime_mode) "
                   "with STATUS (default VEXO_CONFIG_STATUS_INVALID_ID); repeatable")
        ->type_name("ITEM[=STATUS]");
    try {
        app.parse(arguments.argc(), arguments.argv());
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler must stay first, or --help would end
        // as a bad argument. The status is 4 when the help cannot be written.
        return vexo_tools::write_text(stdout, app.help()) ? 0 : 4;
    } catch (const CLI::ParseError& error) {
        complain(error.what() + std::string(" (see ") + kProgram + " --help)");
        return 2;
    }
    // An empty name would keep no state, or serve an endpoint in the root folder.
    const std::pair<const char*, const std::string*> names[] = {{"--state", &settings.state_path},
                                                                {"--pipe-dir", &settings.pipe_dir}};
    for (const auto& [option, value] : names) {
        // Null where --pipe-dir was never added; get_option would throw there.
        const CLI::Option* given = app.get_option_no_throw(option);
        // The count tells an option given as empty from one left out, which is allowed and also
        // leaves the value empty.
        if (given != nullptr && given->count() > 0 && value->empty()) {
            complain(std::string(option) + ": give a name");
            return 2;
        }
    }
    std::string problem;
    const std::optional<int64_t> instances =
        vexo_tools::parse_decimal(instances_text, {1, 64}, problem);
    if (!instances) {
        complain("--instances: " + problem);
        return 2;
    }
    settings.instances = static_cast<int>(*instances);
    for (const std::string& refusal : refusals) {
        if (std::string refused = add_refusal(refusal, settings.refused); !refused.empty()) {
            complain(refused);
            return 2;
        }
    }
    // Holding no status means go on and serve.
    return std::nullopt;
}

Agent::Options agent_options(const CommandLine& settings) {
    Agent::Options options;
    options.refused = settings.refused;
    if (!settings.state_path.empty()) {
        // Holds its own copy of the path. The caller learns only true or false, so the reason for
        // a failed save is written here.
        options.persist = [path = settings.state_path](const AgentState& next) {
            const std::string problem = save_state_file(path, next);
            if (!problem.empty()) complain(problem);
            return problem.empty();
        };
    }
    if (settings.verbose) options.log = complain;
    options.clock = seconds_now;
    return options;
}

// The agent's state at start: the state file's, or a new one (which the
// file then holds). Touched only once the endpoint is this agent's.
std::string starting_state(const std::string& state_path, AgentState& state) {
    // Made even when a file exists: it is what a new file receives, and a saved state replaces it.
    state = initial_state(seconds_now());
    if (state_path.empty()) return {};
    // What an agent killed while it saved left beside the file.
    for (const std::string& removed : vexo_tools::remove_stale_temporaries(state_path)) {
        complain("removed " + removed +
                 ", a temporary file left by an agent stopped "
                 "while it saved the state");
    }
    return load_or_create(state_path, state);
}

// Serves the endpoint until a stop signal; the exit status.
int serve_agent(const CommandLine& settings) {
    // Empty until the claimed callback fills it, since an Agent cannot be made without its state.
    std::optional<Agent> agent;
    ServeOptions serve_options;
    serve_options.pipe_dir = settings.pipe_dir;
    serve_options.instances = settings.instances;
    // Capturing by reference is fine because serve() calls this before it returns, while the
    // locals still exist. A returned problem comes back as serve()'s own result and is reported
    // below.
    serve_options.claimed = [&] {
        AgentState state;
        if (std::string problem = starting_state(settings.state_path, state); !problem.empty()) {
            return problem;
        }
        agent.emplace(std::move(state), agent_options(settings));
        return std::string();
    };
    serve_options.ready = [instances = settings.instances](const std::string& endpoint) {
        vexo_tools::write_text(stdout, std::string(kProgram) + ": serving " + endpoint + " with " +
                                           std::to_string(instances) +
                                           (instances == 1 ? " instance\n" : " instances\n"));
    };
    // On Windows each instance answers from its own thread, yet all share one agent and one state
    // file; the lock keeps a put and its save whole.
    std::mutex serialised;
    const std::string problem =
        serve(serve_options, [&](const uint8_t* message, size_t length, bool truncated) {
            std::lock_guard<std::mutex> hold(serialised);
            // Relies on claimed having succeeded, which serve() guarantees before it answers a
            // request.
            return agent->respond(message, length, truncated);
        });
    if (!problem.empty()) {
        complain(problem);
        return 1;
    }
    vexo_tools::write_text(stdout, std::string(kProgram) + ": stopped\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vexo_tools::prepare_standard_streams();
    vexo_tools::ProgramArguments arguments(argc, argv);
    CommandLine settings;
    // Tests whether a status is present, not its value, so the 0 after the help also ends the
    // program here.
    if (const std::optional<int> status = parse_command_line(arguments, settings)) return *status;
    return serve_agent(settings);
}
