// One libFuzzer program per target; FABRICA_FUZZ_TARGET names it (see targets/targets.hpp).
#include <cstddef>
#include <cstdint>

#include "engine/log.hpp"
#include "fuzz/targets/targets.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are what most inputs get; logging each would drown the fuzzer's own lines.
    engine::log::set_sink({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FABRICA_FUZZ_TARGET(data, size);
}
