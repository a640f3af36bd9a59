// 16-bit mono PCM WAV files, for synthesised speech.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

bool write_wav(const std::string& path, const std::vector<int16_t>& samples, int sample_rate,
               std::string* error = nullptr);

}  // namespace platform
