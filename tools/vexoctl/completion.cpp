#include "tools/vexoctl/completion.h"

#include <CLI/CLI.hpp>
#include <map>

namespace vexoctl {

namespace {

struct Values {
    bool files = false;
    std::vector<std::string> choices;
};

std::map<const CLI::Option*, Values>& registry() {
    static std::map<const CLI::Option*, Values> values;
    return values;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// What the core function prints for the values of `option`.
std::string reply_for(const CLI::Option* option) {
    const auto found = registry().find(option);
    if (found == registry().end()) return "words";
    if (found->second.files) return "files";
    return "words " + joined(found->second.choices);
}

// The cases of the core function, command by command: `walk` moves through
// the words before the cursor, `values` answers an option's value,
// `arguments` the words at a position.
struct Cases {
    std::string walk, values, arguments;
};

void add_cases(const CLI::App& command, const std::string& node, Cases& cases) {
    std::vector<std::string> options, names;
    for (const CLI::Option* option : command.get_options()) {
        if (!option->nonpositional()) continue;
        std::vector<std::string> spellings;
        for (const std::string& name : option->get_lnames()) spellings.push_back("--" + name);
        for (const std::string& name : option->get_snames()) spellings.push_back("-" + name);
        options.insert(options.end(), spellings.begin(), spellings.end());
        if (option->get_items_expected_max() == 0) continue;  // a flag
        for (const std::string& spelling : spellings) {
            cases.walk += "            \"" + node + " " + spelling + "\") skip=1 ;;\n";
            cases.values += "        \"" + node + " " + spelling + "\") echo \"" +
                            reply_for(option) + "\"; return ;;\n";
        }
    }
    for (const CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; })) {
        names.push_back(sub->get_name());
        const std::string child = node + "/" + sub->get_name();
        cases.walk += "            \"" + node + " " + sub->get_name() + "\") node=" + child +
                      "; position=0 ;;\n";
        add_cases(*sub, child, cases);
    }
    // Options, then the arguments by position; one that takes many takes
    // every later word.
    cases.arguments +=
        "        \"" + node + ":-\") echo \"words " + joined(options) + "\"; return ;;\n";
    std::string subcommands = joined(names);
    int position = 0;
    for (const CLI::Option* option : command.get_options()) {
        if (option->nonpositional()) continue;
        std::string reply = reply_for(option);
        if (reply != "files" && !subcommands.empty()) reply += " " + subcommands;
        subcommands.clear();
        const bool many = option->get_expected_max() > 1;
        cases.arguments += "        \"" + node + ":" +
                           (many ? "\"*" : std::to_string(position) + "\"") + ") echo \"" + reply +
                           "\"; return ;;\n";
        if (many) break;
        ++position;
    }
    if (!subcommands.empty()) {
        cases.arguments +=
            "        \"" + node + ":0\") echo \"words " + subcommands + "\"; return ;;\n";
    }
}

// One function for both shells: given the words up to the cursor, it
// prints "files" or "words" and the candidates.
std::string core_function(const CLI::App& app, const std::string& name) {
    Cases cases;
    add_cases(app, "", cases);
    return "_" + name +
           "_candidates() {\n"
           "    local node=\"\" position=0 skip=0 word previous=\"\"\n"
           "    shift\n"
           "    while [ $# -gt 1 ]; do\n"
           "        word=$1\n"
           "        shift\n"
           "        previous=$word\n"
           "        if [ $skip = 1 ]; then\n"
           "            skip=0\n"
           "            continue\n"
           "        fi\n"
           "        case \"$node $word\" in\n" +
           cases.walk +
           "            *) case $word in -*) ;; *) position=$((position + 1)) ;; esac ;;\n"
           "        esac\n"
           "    done\n"
           "    if [ $skip = 1 ]; then\n"
           "        case \"$node $previous\" in\n" +
           cases.values +
           "        esac\n"
           "    fi\n"
           "    case $1 in -*) position=- ;; esac\n"
           "    case \"$node:$position\" in\n" +
           cases.arguments +
           "    esac\n"
           "    echo words\n"
           "}\n";
}

}  // namespace

CLI::Option* complete_with(CLI::Option* option, std::vector<std::string> choices) {
    registry()[option].choices = std::move(choices);
    return option;
}

CLI::Option* complete_files(CLI::Option* option) {
    registry()[option].files = true;
    return option;
}

std::string completion_script(const CLI::App& app, std::string_view shell) {
    const std::string name = app.get_name();
    const std::string core = core_function(app, name);
    if (shell == "bash") {
        return "# bash completion for " + name + "; made by `" + name + " completion bash`.\n" +
               core + "_" + name +
               "() {\n"
               "    local reply current=${COMP_WORDS[COMP_CWORD]}\n"
               "    reply=$(_" +
               name +
               "_candidates \"${COMP_WORDS[@]:0:COMP_CWORD+1}\")\n"
               "    case $reply in\n"
               "        files) COMPREPLY=($(compgen -f -- \"$current\")) ;;\n"
               "        *) COMPREPLY=($(compgen -W \"${reply#words}\" -- \"$current\")) ;;\n"
               "    esac\n"
               "}\n"
               "complete -o filenames -F _" +
               name + " " + name + "\n";
    }
    if (shell == "zsh") {
        return "#compdef " + name + "\n# zsh completion for " + name + "; made by `" + name +
               " completion zsh`.\n" + core + "_" + name +
               "() {\n"
               "    local reply\n"
               "    reply=$(_" +
               name +
               "_candidates \"${(@)words[1,CURRENT]}\")\n"
               "    if [[ $reply == files ]]; then\n"
               "        _files\n"
               "    else\n"
               "        compadd -- ${=${reply#words}}\n"
               "    fi\n"
               "}\n"
               "_" +
               name + " \"$@\"\n";
    }
    return {};
}

}  // namespace vexoctl
