// Bytes on the wire: little-endian fields, requests and responses.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vexo_test {

using Bytes = std::vector<uint8_t>;

inline void append_le32(Bytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline uint32_t read_le32(const Bytes& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 0; i < 4 && offset + i < bytes.size(); ++i) {
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return value;
}

inline Bytes le32(uint32_t value) {
    Bytes out;
    append_le32(out, value);
    return out;
}

template <typename T>
Bytes bytes_of(const T& value) {
    Bytes out(sizeof(T));
    std::memcpy(out.data(), &value, sizeof(T));
    return out;
}

// `size` recognisable bytes, different for each seed.
inline Bytes pattern(size_t size, uint8_t seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The size of a message with `payload` bytes after its 12-byte header: a
// 20-byte record holds up to 8 bytes inline. Also what the library's receive
// offers for an answer of that payload.
inline size_t message_size(size_t payload) {
    return payload <= 8 ? 20 : 12 + payload;
}

// A request as the library builds it: header, then the payload inline in a
// 20-byte record (zero beyond the payload) or directly after the header.
inline Bytes request_bytes(int32_t item, int32_t direction, const Bytes& payload = {}) {
    Bytes out;
    append_le32(out, static_cast<uint32_t>(item));
    append_le32(out, static_cast<uint32_t>(direction));
    append_le32(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    out.resize(message_size(payload.size()), 0);
    return out;
}

// A response header followed by the payload, padded to a 20-byte record.
inline Bytes response_bytes(int32_t item, uint32_t status, const Bytes& payload = {},
                            uint32_t reserved = 0) {
    Bytes out;
    append_le32(out, static_cast<uint32_t>(item));
    append_le32(out, status);
    append_le32(out, reserved);
    out.insert(out.end(), payload.begin(), payload.end());
    out.resize(message_size(payload.size()), 0);
    return out;
}

// UTF-16 text with its NUL, as the agent sends texts.
inline Bytes wide_text(const std::u16string& text) {
    Bytes out;
    for (char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

// The wide characters of a text answer's payload, its NUL included.
constexpr size_t kTextChars = 2042;

// A text answer's whole payload: the text, its NUL and zeros after it.
inline Bytes full_text_payload(const std::u16string& text) {
    Bytes payload = wide_text(text);
    payload.resize(kTextChars * 2, 0);
    return payload;
}

}  // namespace vexo_test
