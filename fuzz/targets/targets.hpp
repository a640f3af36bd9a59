// The fuzz targets: one function for each kind of file the program reads. Each takes any bytes
// and must neither crash nor trip a sanitizer; a broken input is simply refused. libFuzzer
// drives them (fuzz_main.cpp), and a test replays the committed corpora through the same
// functions, so every case found once stays checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

// A scene file: parsed, built and run for two frames.
int scene_file(const uint8_t* data, size_t size);
// A glTF binary mesh file.
int glb(const uint8_t* data, size_t size);
// A PNG picture.
int png(const uint8_t* data, size_t size);
// The preference file, read at start-up, then written and read again.
int preferences(const uint8_t* data, size_t size);
// A runner script over the small demo scene.
int script(const uint8_t* data, size_t size);

// By the names above, or nullptr.
Target find(const std::string& name);

}  // namespace fuzz
