/*
 * Turns a CLI11 command tree into a completion script that already holds the answers, so pressing
 * Tab does not run the program. The complete_* functions first record, by option address, what an
 * option's value may be. completion_script() then flattens the tree into steps and answers and
 * hands them to the writer for the shell. The generated scripts share one walk: follow the
 * finished words from node to node, count positions, then look up the answer for the word at the
 * cursor. What is recorded after completion_script() has run is not in its script.
 */
#include "tools/vexoctl/completion.h"

#include <CLI/CLI.hpp>
#include <map>

namespace vexoctl {

namespace {

// What was recorded for one option. The writers look at `files` first, then at `by_previous`, and
// fall back to `choices` when the argument before has no entry, so an option may have both kinds
// of words.
struct Values {
    bool files = false;
    std::vector<std::string> choices;
    ByPrevious by_previous;
};

// The one store the complete_* functions fill and reply_for() reads. Keys are addresses and
// entries are not removed, so an option must stay where it is from its registration until the
// script is made. The static inside the function is built on first use, whichever caller comes
// first.
std::map<const CLI::Option*, Values>& registry() {
    static std::map<const CLI::Option*, Values> values;
    return values;
}

// The separator goes in only once there is text, so {"on", "off"} with "|" gives "on|off" and an
// empty list gives an empty string.
std::string join(const std::vector<std::string>& words, const std::string& separator = " ") {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : separator) + word;
    return text;
}

// What a place on the command line is completed with: file names, or
// words; `by_previous` chooses the words by the argument before it.
struct Reply {
    bool files = false;
    std::vector<std::string> words;
    ByPrevious by_previous;
};

// An option nobody registered is normal and gets an empty reply: no files and no words.
Reply reply_for(const CLI::Option* option) {
    const auto found = registry().find(option);
    if (found == registry().end()) return {};
    // Filled by position, so the order must match the fields of Reply.
    return {found->second.files, found->second.choices, found->second.by_previous};
}

// The command tree as the completion functions walk it. A node is the path
// of a command ("", "/nighttime/configure").
struct Tree {
    // The word `word` in `node`: a command, to `child`, or an option whose
    // value is the next word (an empty child).
    struct Step {
        std::string node, word, child;
    };
    // The reply at a place of `node`: after the option `place` (values), or
    // at an argument's position (arguments: a number, "-" for an option being
    // typed, "*" for every later position).
    struct Answer {
        std::string node, place;
        Reply reply;
    };
    // The walk's transitions. A subcommand moves to its child node; an option with a value has an
    // empty child, which the writers turn into "skip the next word".
    std::vector<Step> steps;
    // Order matters in `arguments`: the sh and fish scripts take the first match, so within a node
    // "-" and the numbered positions must come before "*", which would match them too.
    std::vector<Answer> values, arguments;
};

// Adds one command's entries, then its subcommands' by recursion. Entries of different nodes may
// be interleaved freely, because each lookup key starts with the full path of its node.
void add_command(const CLI::App& command, const std::string& node, Tree& tree) {
    std::vector<std::string> options, names;
    for (const CLI::Option* option : command.get_options()) {
        // Options without a short or long name are positional; the second loop gives them their
        // positions.
        if (!option->nonpositional()) continue;
        std::vector<std::string> spellings;
        for (const std::string& name : option->get_lnames()) spellings.push_back("--" + name);
        for (const std::string& name : option->get_snames()) spellings.push_back("-" + name);
        options.insert(options.end(), spellings.begin(), spellings.end());
        // A flag takes no value, so it needs no step. The walk meets it as an unknown word with a
        // leading dash and leaves the position alone.
        if (option->get_items_expected_max() == 0) continue;  // a flag
        // Each spelling gets its own step and its own values entry. The scripts look the value up
        // by the spelling that was typed, so a step without its entry would have no answer.
        for (const std::string& spelling : spellings) {
            tree.steps.push_back({node, spelling, ""});
            tree.values.push_back({node, spelling, reply_for(option)});
        }
    }
    // The filter that accepts everything is needed: without one, CLI11 returns the subcommands
    // parsed on this run, not those that are defined.
    for (const CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; })) {
        names.push_back(sub->get_name());
        const std::string child = node + "/" + sub->get_name();
        tree.steps.push_back({node, sub->get_name(), child});
        add_command(*sub, child, tree);
    }
    // Options, then the arguments by position; one that takes many takes
    // every later word. The first position offers the subcommands too.
    tree.arguments.push_back({node, "-", Reply{false, options, {}}});
    // Holds the subcommand names until the first positional argument takes them; what is left
    // after the loop gets a place of its own.
    std::vector<std::string> subcommands = names;
    int position = 0;
    for (const CLI::Option* option : command.get_options()) {
        if (option->nonpositional()) continue;
        Reply reply = reply_for(option);
        // A reply of file names cannot carry words as well, since the writers return on `files`
        // before they look at the words. The subcommands are then not offered at that position.
        if (!reply.files)
            reply.words.insert(reply.words.end(), subcommands.begin(), subcommands.end());
        // Cleared even when they were not added, so that no later position and no extra "0" entry
        // offers them.
        subcommands.clear();
        const bool many = option->get_expected_max() > 1;
        // With one single argument followed by one that takes many, the places are "0" and "*":
        // the second word and all after it fall to "*".
        tree.arguments.push_back({node, many ? "*" : std::to_string(position), reply});
        // Nothing can follow an argument that takes every later word, and an entry after "*" would
        // not be reached in the sh and fish scripts.
        if (many) break;
        ++position;
    }
    // Reached with names left only when the command has no positional argument, so this "0" cannot
    // clash with one from the loop.
    if (!subcommands.empty()) tree.arguments.push_back({node, "0", Reply{false, subcommands, {}}});
}

Tree tree_of(const CLI::App& app) {
    Tree tree;
    // The root's path is empty, so its keys begin with the separator: " nighttime" leads to
    // "/nighttime", and "/nighttime configure" from there to "/nighttime/configure".
    add_command(app, "", tree);
    return tree;
}

// The previous arguments that give the same words, together.
std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> grouped(
    const ByPrevious& by_previous) {
    // Groups keep the order in which their words first appear. If two previous arguments both take
    // {"on", "off"}, they share one group and so one case branch in the script.
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> groups;
    for (const auto& [previous, words] : by_previous) {
        bool placed = false;
        for (auto& [previous_words, group_words] : groups) {
            // Compares the lists in order, so {"on", "off"} and {"off", "on"} stay separate
            // groups. No two groups have equal words, so at most one matches.
            if (group_words == words) {
                previous_words.push_back(previous);
                placed = true;
            }
        }
        if (!placed) groups.push_back({{previous}, words});
    }
    return groups;
}

// POSIX shells (bash, zsh): one function that, given the words up to the
// cursor, prints "files" or "words" and the candidates.
std::string sh_reply(const Reply& reply) {
    // The first word of the output is a tag the bash and zsh wrappers test: "files" asks for the
    // shell's own file completion, "words" is cut off to leave the candidates.
    if (reply.files) return "echo files; return";
    std::string text;
    if (!reply.by_previous.empty()) {
        text += "case $last in ";
        for (const auto& [previous, words] : grouped(reply.by_previous)) {
            text += join(previous, "|") + ") echo \"words " + join(words) + "\"; return ;; ";
        }
        text += "esac; ";
    }
    // For {"remote-wake", {"on", "off"}} and no fixed choices this gives: case $last in
    // remote-wake) echo "words on off"; return ;; esac; echo "words "; return. Words are pasted in
    // as they are and split at spaces later, so a candidate must be a single plain word.
    return text + "echo \"words " + join(reply.words) + "\"; return";
}

// Writes the walk for bash and zsh. The function drops the program name, then consumes words while
// more than one is left, so that $1 ends as the word being completed. A subcommand sets the node
// and restarts the position at 0; another word without a dash raises the position and becomes
// `last`. If `skip` is still set after the loop, the cursor is on an option's value and the values
// table answers. The closing "echo words" covers places without an entry.
std::string sh_function(const Tree& tree, const std::string& name) {
    std::string steps, values, arguments;
    for (const Tree::Step& step : tree.steps) {
        steps += "            \"" + step.node + " " + step.word + "\") " +
                 (step.child.empty() ? "skip=1" : "node=" + step.child + "; position=0") + " ;;\n";
    }
    for (const Tree::Answer& answer : tree.values) {
        values += "        \"" + answer.node + " " + answer.place + "\") " +
                  sh_reply(answer.reply) + " ;;\n";
    }
    for (const Tree::Answer& answer : tree.arguments) {
        // The star must stand outside the quotes to be a pattern. The colon keeps it within its
        // node: "/nighttime:"* does not match "/nighttime/configure:0".
        const std::string place = answer.place == "*"
                                      ? "\"" + answer.node + ":\"*"
                                      : "\"" + answer.node + ":" + answer.place + "\"";
        arguments += "        " + place + ") " + sh_reply(answer.reply) + " ;;\n";
    }
    return "_" + name +
           "_candidates() {\n"
           "    local node=\"\" position=0 skip=0 word previous=\"\" last=\"\"\n"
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
           steps +
           "            *) case $word in -*) ;; *) position=$((position + 1)); last=$word ;; esac "
           ";;\n"
           "        esac\n"
           "    done\n"
           "    if [ $skip = 1 ]; then\n"
           "        case \"$node $previous\" in\n" +
           values +
           "        esac\n"
           "    fi\n"
           "    case $1 in -*) position=- ;; esac\n"
           "    case \"$node:$position\" in\n" +
           arguments +
           "    esac\n"
           "    echo words\n"
           "}\n";
}

// fish: the same walk, printing the candidates one a line.
std::string fish_quoted(const std::string& text) {
    // Nothing is escaped, so the text must hold no single quote or backslash. Command and option
    // names end up here as case labels.
    return "'" + text + "'";
}

// `indent` only lays out the script. Unlike the sh reply there is no tag: candidates are printed
// directly, and file names come from fish's own path helper.
std::string fish_reply(const Reply& reply, const std::string& indent) {
    if (reply.files) return indent + "__fish_complete_path $current\n" + indent + "return\n";
    std::string text;
    if (!reply.by_previous.empty()) {
        text += indent + "switch $last\n";
        for (const auto& [previous, words] : grouped(reply.by_previous)) {
            text += indent + "    case " + join(previous) + "\n" + indent +
                    "        printf '%s\\n' " + join(words) + "\n" + indent + "        return\n";
        }
        text += indent + "end\n";
    }
    // With no arguments, printf would still print one empty line, which fish would take as a
    // candidate.
    if (!reply.words.empty()) text += indent + "printf '%s\\n' " + join(reply.words) + "\n";
    return text + indent + "return\n";
}

// Fish passes the finished words, program name first, and then the current token, so the function
// takes the last argument off and erases the first word. Fish narrows the candidates to what was
// typed. The -f in the last line turns off its default file names, which leaves them to the places
// that ask for them.
std::string fish_script(const Tree& tree, const std::string& name) {
    std::string steps, values, arguments;
    for (const Tree::Step& step : tree.steps) {
        steps += "            case " + fish_quoted(step.node + " " + step.word) + "\n" +
                 (step.child.empty() ? "                set skip 1\n"
                                     : "                set node " + step.child +
                                           "\n                set position 0\n");
    }
    for (const Tree::Answer& answer : tree.values) {
        values += "            case " + fish_quoted(answer.node + " " + answer.place) + "\n" +
                  fish_reply(answer.reply, "                ");
    }
    for (const Tree::Answer& answer : tree.arguments) {
        // The place "*" may stay inside the quotes here: fish's switch still treats it as a
        // wildcard, and the quotes only keep it from expanding to file names.
        arguments += "        case " + fish_quoted(answer.node + ":" + answer.place) + "\n" +
                     fish_reply(answer.reply, "            ");
    }
    return "# fish completion for " + name + "; made by `" + name + " completion fish`.\n" +
           "# The words before the cursor, then the word at it.\n"
           "function __" +
           name +
           "_candidates\n"
           "    set -l current $argv[-1]\n"
           "    set -l words $argv[1..-2]\n"
           "    set -e words[1]\n"
           "    set -l node ''\n"
           "    set -l position 0\n"
           "    set -l skip 0\n"
           "    set -l previous ''\n"
           "    set -l last ''\n"
           "    for word in $words\n"
           "        set previous $word\n"
           "        if test $skip = 1\n"
           "            set skip 0\n"
           "            continue\n"
           "        end\n"
           "        switch \"$node $word\"\n" +
           steps +
           "            case '*'\n"
           "                if not string match -q -- '-*' $word\n"
           "                    set position (math $position + 1)\n"
           "                    set last $word\n"
           "                end\n"
           "        end\n"
           "    end\n"
           "    if test $skip = 1\n"
           "        switch \"$node $previous\"\n" +
           values +
           "        end\n"
           "        return\n"
           "    end\n"
           "    if string match -q -- '-*' $current\n"
           "        set position -\n"
           "    end\n"
           "    switch \"$node:$position\"\n" +
           arguments +
           "    end\n"
           "end\n"
           "complete -c " +
           name + " -f -a '(__" + name +
           "_candidates (commandline -opc) \"$(commandline -ct)\")'\n";
}

// PowerShell: a native argument completer over the same walk.
std::string ps_quoted(const std::string& text) {
    // PowerShell expands nothing inside single quotes, so a dollar sign stays literal, but a
    // single quote in the text would end the string.
    return "'" + text + "'";
}

std::string ps_words(const std::vector<std::string>& words) {
    std::vector<std::string> quoted;
    for (const std::string& word : words) quoted.push_back(ps_quoted(word));
    return "@(" + join(quoted, ", ") + ")";
}

std::string ps_reply(const Reply& reply) {
    // "(files)" is a marker, not a candidate. The argument completer at the end of the script
    // compares against the same text, so the two must change together.
    if (reply.files) return "return ,'(files)'";
    std::string text;
    if (!reply.by_previous.empty()) {
        text += "switch -Exact ($last) { ";
        for (const auto& [previous, words] : grouped(reply.by_previous)) {
            // A clause of an exact switch matches one value, so the words grouped() brought
            // together are written out again as one clause each.
            for (const std::string& word : previous) {
                text += ps_quoted(word) + " { return " + ps_words(words) + " } ";
            }
        }
        text += "}; ";
    }
    return text + "return " + ps_words(reply.words);
}

std::string powershell_script(const Tree& tree, const std::string& name) {
    std::string steps, values, arguments;
    for (const Tree::Step& step : tree.steps) {
        // `$known` tells the walk that the word was a step. Without it a subcommand would also be
        // counted as an argument and move the position on.
        steps += "            " + ps_quoted(step.node + " " + step.word) + " { " +
                 (step.child.empty() ? "$skip = $true"
                                     : "$node = " + ps_quoted(step.child) + "; $position = 0") +
                 "; $known = $true }\n";
    }
    for (const Tree::Answer& answer : tree.values) {
        values += "            " + ps_quoted(answer.node + " " + answer.place) + " { " +
                  ps_reply(answer.reply) + " }\n";
    }
    // The switches match exactly, so "*" is no wildcard here. These answers go into a second
    // switch, looked up by the literal key "node:*" after the numbered places have found nothing.
    std::string many;
    for (const Tree::Answer& answer : tree.arguments) {
        (answer.place == "*" ? many : arguments) += "        " +
                                                    ps_quoted(answer.node + ":" + answer.place) +
                                                    " { " + ps_reply(answer.reply) + " }\n";
    }
    // In the script, ${node} needs its braces before a colon, or PowerShell would read "node:" as
    // a scope or drive. An element that ends right at the cursor counts as finished only when
    // there is no word to complete; otherwise it is the current word. The completer filters by
    // prefix itself, as a native completer has to.
    return "# PowerShell completion for " + name + "; made by `" + name +
           " completion powershell`.\n"
           "# Load it with: " +
           name + " completion powershell | Out-String | Invoke-Expression\n" +
           "# The words before the cursor and the word at it; '(files)' for file names.\n"
           "function _" +
           name +
           "_candidates([string[]] $words, [string] $current) {\n"
           "    $node = ''; $position = 0; $skip = $false; $previous = ''; $last = ''\n"
           "    foreach ($word in ($words | Select-Object -Skip 1)) {\n"
           "        $previous = $word\n"
           "        if ($skip) { $skip = $false; continue }\n"
           "        $known = $false\n"
           "        switch -CaseSensitive -Exact (\"$node $word\") {\n" +
           steps +
           "        }\n"
           "        if (-not $known -and -not $word.StartsWith('-')) { $position++; $last = $word "
           "}\n"
           "    }\n"
           "    if ($skip) {\n"
           "        switch -CaseSensitive -Exact (\"$node $previous\") {\n" +
           values +
           "        }\n"
           "        return @()\n"
           "    }\n"
           "    $place = \"${node}:$position\"\n"
           "    if ($current.StartsWith('-')) { $place = \"${node}:-\" }\n"
           "    switch -CaseSensitive -Exact ($place) {\n" +
           arguments +
           "    }\n"
           "    if (-not $current.StartsWith('-')) {\n"
           "        switch -CaseSensitive -Exact (\"${node}:*\") {\n" +
           many +
           "        }\n"
           "    }\n"
           "    return @()\n"
           "}\n"
           "Register-ArgumentCompleter -Native -CommandName " +
           name + ", " + name +
           ".exe -ScriptBlock {\n"
           "    param($wordToComplete, $commandAst, $cursorPosition)\n"
           "    $words = @($commandAst.CommandElements | Where-Object { $_.Extent.EndOffset -lt "
           "$cursorPosition -or ($_.Extent.EndOffset -eq $cursorPosition -and -not "
           "$wordToComplete) } | ForEach-Object { $_.Extent.Text })\n"
           "    $candidates = @(_" +
           name +
           "_candidates $words $wordToComplete)\n"
           "    if ($candidates.Count -eq 1 -and $candidates[0] -eq '(files)') {\n"
           "        return [System.Management.Automation.CompletionCompleters]::CompleteFilename("
           "$wordToComplete)\n"
           "    }\n"
           "    $candidates | Where-Object { $_ -like \"$wordToComplete*\" } | ForEach-Object {\n"
           "        [System.Management.Automation.CompletionResult]::new($_, $_, 'ParameterValue', "
           "$_)\n"
           "    }\n"
           "}\n";
}

}  // namespace

// Replaces the choices of an earlier call but keeps what the other complete_* functions recorded
// for the option.
CLI::Option* complete_with(CLI::Option* option, std::vector<std::string> choices) {
    registry()[option].choices = std::move(choices);
    return option;
}

// Choices set with complete_with() remain as the answer for a previous argument that is not listed
// here.
CLI::Option* complete_after(CLI::Option* option, ByPrevious by_previous) {
    registry()[option].by_previous = std::move(by_previous);
    return option;
}

// Wins over choices and by_previous words, whatever the order of the calls.
CLI::Option* complete_files(CLI::Option* option) {
    registry()[option].files = true;
    return option;
}

// Must match the names completion_script() compares with: a shell listed here without a branch
// there would get an empty script.
const std::vector<std::string>& completion_shells() {
    static const std::vector<std::string> shells{"bash", "zsh", "fish", "powershell"};
    return shells;
}

std::string completion_script(const CLI::App& app, std::string_view shell) {
    // The name goes into function names as well as into the registration, so it must be valid in
    // both and equal the command people type.
    const std::string name = app.get_name();
    const Tree tree = tree_of(app);
    // The slice of COMP_WORDS ends with the word at the cursor, which is what the walk expects as
    // its last argument. The wrapper strips the "words" tag, and compgen keeps the candidates that
    // begin with the current word.
    if (shell == "bash") {
        // mapfile keeps each candidate whole: file names with spaces stay one.
        return "# bash completion for " + name + "; made by `" + name + " completion bash`.\n" +
               sh_function(tree, name) + "_" + name +
               "() {\n"
               "    local reply current=${COMP_WORDS[COMP_CWORD]}\n"
               "    reply=$(_" +
               name +
               "_candidates \"${COMP_WORDS[@]:0:COMP_CWORD+1}\")\n"
               "    case $reply in\n"
               "        files) mapfile -t COMPREPLY < <(compgen -f -- \"$current\") ;;\n"
               "        *) mapfile -t COMPREPLY < <(compgen -W \"${reply#words}\" -- \"$current\") "
               ";;\n"
               "    esac\n"
               "}\n"
               "complete -o filenames -F _" +
               name + " " + name + "\n";
    }
    // zsh does not split an unquoted variable into words, so ${=...} asks for it; otherwise all
    // candidates would be offered as one. The last line calls the function because zsh loads a
    // #compdef file as the function's body, and the first Tab would otherwise only define it.
    if (shell == "zsh") {
        return "#compdef " + name + "\n# zsh completion for " + name + "; made by `" + name +
               " completion zsh`.\n" + sh_function(tree, name) + "_" + name +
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
    if (shell == "fish") return fish_script(tree, name);
    if (shell == "powershell") return powershell_script(tree, name);
    // An unknown name gives an empty script, not an error, so the caller has to tell the two
    // apart. The comparison is case-sensitive.
    return {};
}

}  // namespace vexoctl
