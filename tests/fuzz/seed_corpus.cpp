// Writes the seed corpus: for every probe an OK answer for its item with a
// payload of the size it expects (texts as UTF-16 text with its NUL), the
// same with a payload that holds no NUL at all (texts of high surrogates,
// 8-bit texts of cut-off UTF-8 sequences), and a non-OK answer.
// Usage: vexo_fuzz_seeds DIRECTORY
#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/support/operation_probes.h"

namespace {

using vexo_test::Bytes;

void write(const std::string& path, uint8_t selector, const Bytes& answer) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    std::fputc(selector, file);
    std::fwrite(answer.data(), 1, answer.size(), file);
    std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];
    const auto& probes = vexo_test::all_probes();
    for (size_t i = 0; i < probes.size(); ++i) {
        const vexo_test::Probe& probe = *probes[i];
        const auto selector = static_cast<uint8_t>(i);
        const bool wide = probe.family == vexo_test::Family::TextGet ||
                          probe.family == vexo_test::Family::TextObjectGet;
        Bytes payload(static_cast<size_t>(probe.answer_payload()));
        if (wide) {
            const Bytes text = vexo_test::wide_text(u"Wake \u00e9v\u00e9nement \U0001F50B");
            std::copy(text.begin(), text.end(), payload.begin());
        } else {
            for (size_t k = 0; k < payload.size(); ++k)
                payload[k] = static_cast<uint8_t>(k * 37 + 1);
        }
        const std::string stem = directory + "/" + std::to_string(i);
        write(stem + "-ok", selector, vexo_test::response_bytes(probe.item, 0, payload));
        if (payload.size() > 8) {
            write(stem + "-full", selector,
                  vexo_test::response_bytes(probe.item, 0,
                                            Bytes(payload.size(), wide ? 0xD8 : 0xE2)));
        }
        write(stem + "-status", selector, vexo_test::response_bytes(probe.item, 9));
    }
    return 0;
}
