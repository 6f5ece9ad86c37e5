/*
 * Looks up enumeration members by value or by typed text, and words the hints for mistyped input.
 * Lookups are linear scans of the tables in the header, with name_of serving both bit sets and
 * statuses. For hints, did_you_mean formats what closest selects, and closest ranks candidates by
 * edit distance. Nothing here keeps state between calls.
 */
#include "tools/common/names.h"

#include <algorithm>
#include <cctype>

#include "tools/common/numbers.h"

namespace vexo_tools {

namespace {

// std::toupper is undefined for negative values, which a plain char can hold, hence the cast to
// unsigned char.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Edits (insertions, deletions, substitutions, swaps of neighbours) from a
// to b, ignoring case.
size_t edit_distance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b; the extra
    // row and column stand for the empty prefix.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = upper(a[i - 1]) == upper(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of neighbours counts as one edit: "sttaus" is 1 away from "status", where two
            // substitutions would make 2.
            if (i > 1 && j > 1 && upper(a[i - 1]) == upper(b[j - 2]) &&
                upper(a[i - 2]) == upper(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

uint32_t BitSetNames::mask() const {
    uint32_t all = 0;
    for (const NamedValue& bit : bits) all |= static_cast<uint32_t>(bit.value);
    return all;
}

std::optional<std::string_view> name_of(NameTable table, int32_t value) {
    for (const NamedValue& entry : table) {
        if (entry.value == value) return entry.name;
    }
    return std::nullopt;
}

std::vector<std::string_view> bit_names(const BitSetNames& set, uint32_t value) {
    // The loop finds no bits in 0, so the zero member is answered here. A value with unnamed bits
    // alone gives an empty list.
    if (value == 0) return {set.none};
    std::vector<std::string_view> names;
    // The unsigned shift drops the top bit after 32 rounds, which leaves 0 and ends the loop.
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
        if ((value & bit) == 0) continue;
        if (const auto name = name_of(set.bits, static_cast<int32_t>(bit))) names.push_back(*name);
    }
    return names;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

std::optional<int32_t> parse_member(NameTable table, std::string_view text,
                                    std::string_view prefix) {
    std::string problem;
    // Numbers are tried first, and the problem text is dropped because failure only means that the
    // text may be a name.
    if (const auto number = parse_decimal(text, kInt32Range, problem)) {
        return static_cast<int32_t>(*number);
    }
    for (const NamedValue& entry : table) {
        if (equal_ignoring_case(entry.name, text)) return entry.value;
        // The prefix must match before the name is cut, since substr throws when a name is shorter
        // than the prefix.
        if (!prefix.empty() && entry.name.substr(0, prefix.size()) == prefix &&
            equal_ignoring_case(entry.name.substr(prefix.size()), text)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::string status_text(uint32_t status) {
    const std::optional<std::string_view> name =
        name_of(kStatusNames, static_cast<int32_t>(status));
    if (!name) return "status " + std::to_string(status);
    return std::string(*name) + " (" + std::to_string(status) + ")";
}

std::vector<std::string> closest(std::string_view word,
                                 const std::vector<std::string>& candidates) {
    std::vector<std::pair<size_t, std::string>> ranked;
    for (const std::string& candidate : candidates) {
        const size_t distance = edit_distance(word, candidate);
        // A beginning of two or more letters counts even when many are missing: "st" is 4 edits
        // from "status" but is ranked 3, behind any real near miss.
        const bool starts_with = word.size() >= 2 && candidate.size() > word.size() &&
                                 equal_ignoring_case(candidate.substr(0, word.size()), word);
        // The distance must stay below the candidate's length, or a two-letter candidate would
        // match any two-letter word.
        if (distance <= 2 && distance < candidate.size()) {
            ranked.emplace_back(distance, candidate);
        } else if (starts_with) {
            ranked.emplace_back(3, candidate);
        }
    }
    // Stable, so equally close candidates keep the caller's order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> best;
    for (const auto& [distance, candidate] : ranked) {
        if (distance == ranked.front().first) best.push_back(candidate);
    }
    return best;
}

std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates) {
    const std::vector<std::string> best = closest(word, candidates);
    if (best.empty()) return {};
    std::string text = " (did you mean ";
    for (size_t i = 0; i < best.size(); ++i) {
        if (i > 0) text += i + 1 == best.size() ? " or " : ", ";
        text += "'" + best[i] + "'";
    }
    return text + "?)";
}

}  // namespace vexo_tools
