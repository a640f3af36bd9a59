/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it to disk
 * in one call. If the write or the close fails, the file is removed.
 */
#include "platform/io/wav_io.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Lowest byte first: 0x01020304 goes out as 04 03 02 01.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_tag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool write_wav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate, std::string* error) {
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // Counts what follows this field, so the header adds 44 - 8 = 36; 100 samples give 236.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    // The length of the format fields below: 2 + 2 + 4 + 4 + 2 + 2.
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<uint32_t>(sample_rate));
    // Bytes per second: 22050 samples of 2 bytes make 44100.
    put_u32(out, static_cast<uint32_t>(sample_rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (int16_t s : samples) put_u16(out, static_cast<uint16_t>(s));  // little-endian whatever the host

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose stands first so that it runs even after a short write; buffered data may fail only
    // here.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(path.c_str());
    }
    return ok;
}

}  // namespace platform
