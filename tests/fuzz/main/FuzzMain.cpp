// The libFuzzer program: STICKFALL_FUZZ_TARGET in the environment names the LoaderFuzz target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "LoaderFuzz.h"

namespace {

// LLVMFuzzerInitialize sets this once and the inputs that follow read it.
const LoaderFuzz::Target* chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("STICKFALL_FUZZ_TARGET");
    chosen = name ? LoaderFuzz::Find(name) : nullptr;
    if (!chosen) {
        std::fprintf(stderr, "set STICKFALL_FUZZ_TARGET to one of:");
        for (const LoaderFuzz::Target& target : LoaderFuzz::Targets())
            std::fprintf(stderr, " %s", target.name.c_str());
        std::fprintf(stderr, "\n");
        // Leaving here keeps a null target from reaching LLVMFuzzerTestOneInput, which calls
        // through it unchecked.
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Whether the input was accepted does not matter to a fuzz run, so the result is dropped.
    chosen->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
