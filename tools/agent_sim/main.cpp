// vexo-agent-sim: the reference agent, for development, demos and tests. It
// is not the agent service.
#include <CLI/CLI.hpp>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>

#include "config_interface/catalogue.h"
#include "tools/agent_sim/agent.h"
#include "tools/agent_sim/platform.h"
#include "tools/agent_sim/state_file.h"
#include "tools/common/names.h"
#include "tools/common/numbers.h"

namespace {

using namespace vexo_sim;

constexpr char kProgram[] = "vexo-agent-sim";

int64_t seconds_now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An item by number or by name, with or without VEXO_CONFIG_ID_, in any case.
std::optional<int32_t> parse_item(std::string_view text) {
    std::string ignored;
    if (const auto number =
            vexo_tools::parse_decimal(text, {1, VEXO_CONFIG_ID_COUNT - 1}, ignored)) {
        if (Vexo::detail::kCatalogue[*number].name != nullptr) return static_cast<int32_t>(*number);
        return std::nullopt;
    }
    constexpr std::string_view kPrefix = "VEXO_CONFIG_ID_";
    for (const auto& entry : Vexo::detail::kCatalogue) {
        if (entry.name == nullptr) continue;
        const std::string_view name = entry.name;
        if (vexo_tools::equal_ignoring_case(name, text) ||
            vexo_tools::equal_ignoring_case(name.substr(kPrefix.size()), text)) {
            return entry.id;
        }
    }
    return std::nullopt;
}

std::vector<std::string> item_names() {
    std::vector<std::string> names;
    for (const auto& entry : Vexo::detail::kCatalogue) {
        if (entry.name == nullptr) continue;
        std::string name(std::string_view(entry.name).substr(std::strlen("VEXO_CONFIG_ID_")));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    return names;
}

// ITEM[=STATUS]; the status defaults to VEXO_CONFIG_STATUS_INVALID_ID.
std::string add_refusal(const std::string& text, std::map<int32_t, uint32_t>& refused) {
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
        if (!named || *named < 0) return "--refuse " + text + ": no such status";
        status = static_cast<uint32_t>(*named);
    }
    refused[*item] = status;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "The reference agent: serves the agent's endpoint for development, demos and "
        "tests. It is not the agent service.",
        kProgram};
    std::string pipe_dir = default_pipe_dir();
    std::string state_path;
    std::string instances_text = "4";
    bool verbose = false;
    std::vector<std::string> refusals;
    app.add_option("--pipe-dir", pipe_dir, "Directory that stands for \\\\.\\pipe\\")
        ->capture_default_str();
    app.add_option("--state", state_path, "Keep the state in this JSON file across restarts");
    app.add_option("--instances", instances_text, "Clients served at once, 1 to 64 (default 4)")
        ->type_name("N");
    app.add_flag("-v,--verbose", verbose, "Log every request on standard error");
    app.add_option("--refuse", refusals,
                   "Answer every request for ITEM (a number or a name such as nighttime_mode) "
                   "with STATUS (default VEXO_CONFIG_STATUS_INVALID_ID); repeatable")
        ->type_name("ITEM[=STATUS]");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help() << std::flush;
        return std::cout ? 0 : 4;
    } catch (const CLI::ParseError& error) {
        std::cerr << kProgram << ": " << error.what() << " (see " << kProgram << " --help)\n";
        return 2;
    }
    std::string problem;
    const std::optional<int64_t> parsed_instances =
        vexo_tools::parse_decimal(instances_text, {1, 64}, problem);
    if (!parsed_instances) {
        std::cerr << kProgram << ": --instances: " << problem << "\n";
        return 2;
    }
    const int instances = static_cast<int>(*parsed_instances);

    Agent::Options options;
    for (const std::string& refusal : refusals) {
        if (std::string problem = add_refusal(refusal, options.refused); !problem.empty()) {
            std::cerr << kProgram << ": " << problem << "\n";
            return 2;
        }
    }

    AgentState state = initial_state(seconds_now());
    if (!state_path.empty()) {
        try {
            if (std::optional<AgentState> saved = load_state_file(state_path, state)) {
                state = std::move(*saved);
            } else if (std::string problem = save_state_file(state_path, state); !problem.empty()) {
                std::cerr << kProgram << ": cannot write the state file: " << problem << "\n";
                return 1;
            }
        } catch (const StateFileError& error) {
            std::cerr << kProgram << ": cannot use the state file: " << error.what() << "\n";
            return 1;
        }
        options.persist = [&state_path](const AgentState& next) {
            const std::string problem = save_state_file(state_path, next);
            if (!problem.empty()) std::cerr << kProgram << ": " << problem << "\n";
            return problem.empty();
        };
    }
    if (verbose) {
        options.log = [](const std::string& line) {
            std::cerr << kProgram << ": " << line << "\n";
        };
    }
    options.clock = seconds_now;

    Agent agent(std::move(state), std::move(options));
    std::mutex serialised;
    ServeOptions serve_options;
    serve_options.pipe_dir = pipe_dir;
    serve_options.instances = instances;
    serve_options.ready = [instances](const std::string& endpoint) {
        std::cout << kProgram << ": serving " << endpoint << " with " << instances
                  << (instances == 1 ? " instance" : " instances") << std::endl;
    };
    problem = serve(serve_options, [&](const uint8_t* message, size_t length, bool truncated) {
        std::lock_guard<std::mutex> hold(serialised);
        return agent.respond(message, length, truncated);
    });
    if (!problem.empty()) {
        std::cerr << kProgram << ": " << problem << "\n";
        return 1;
    }
    std::cout << kProgram << ": stopped" << std::endl;
    return 0;
}
