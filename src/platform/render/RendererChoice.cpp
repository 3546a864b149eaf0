/*
 * Chooses between SDL's software and accelerated renderers from a requested mode and facts about
 * the machine. Probe gathers the facts from the environment and device nodes, and Decide works
 * from those facts alone, so it can be run with made-up ones. When a decision sets checkGlDriver,
 * IsSoftwareGlRenderer can judge the driver by its renderer string.
 */
#include "platform/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Unset and empty are false, and so are the four negative words in any case; everything else is
// true, so "OFF" is false while "1" and "2" are true.
bool TrueWord(const char* value) {
    if (!value || !*value) return false;
    const std::string word = Lower(value);
    return word != "0" && word != "false" && word != "no" && word != "off";
}

// A device node through which an OpenGL driver reaches a graphics card: the kernel's render
// and card nodes, or those of the one vendor driver that has its own.
bool AnyGraphicsDevice() {
    std::error_code ec;
    for (const char* folder : {"/dev/dri", "/dev"}) {
        // With ec, a folder that cannot be opened gives an empty loop instead of an exception, so
        // a machine without /dev/dri goes on to /dev.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // The kernel's names count only inside /dev/dri: /dev/dri/card0 is a match, /dev/card0
            // is not.
            const bool kernelNode = std::string_view(folder) == "/dev/dri" &&
                                    (name.starts_with("renderD") || name.starts_with("card"));
            if (kernelNode || name.starts_with("nvidia")) return true;
        }
    }
    return false;
}

}  // namespace

std::optional<RendererChoice::Mode> RendererChoice::Parse(std::string_view word) {
    if (word == "auto") return Mode::automatic;
    if (word == "software") return Mode::software;
    if (word == "accelerated") return Mode::accelerated;
    return std::nullopt;
}

const char* RendererChoice::Name(Mode mode) {
    switch (mode) {
        case Mode::software:
            return "software";
        case Mode::accelerated:
            return "accelerated";
        default:
            return "auto";
    }
}

RendererChoice::Facts RendererChoice::Facts::Probe() {
    Facts facts;
    if (const char* driver = std::getenv("SDL_RENDER_DRIVER")) facts.sdlRenderDriver = driver;
    facts.softwareGlForced = TrueWord(std::getenv("LIBGL_ALWAYS_SOFTWARE"));
    facts.graphicsDeviceFound = AnyGraphicsDevice();
    return facts;
}

RendererChoice::Decision RendererChoice::Decide(Mode mode, const Facts& facts) {
    switch (mode) {
        case Mode::software:
            return {true, false, "software, as asked"};
        case Mode::accelerated:
            return {false, false, "accelerated, as asked"};
        case Mode::automatic:
            break;
    }
    // The tests run in order of precedence: a named driver settles the matter before the other
    // facts are looked at. Case is ignored, so "Software" gives the software renderer, and any
    // other name, such as "opengl", gives software = false.
    if (!facts.sdlRenderDriver.empty())
        return {Lower(facts.sdlRenderDriver) == "software", false,
                "SDL_RENDER_DRIVER=" + facts.sdlRenderDriver + " chooses"};
    if (facts.softwareGlForced)
        return {true, false,
                "software: LIBGL_ALWAYS_SOFTWARE makes OpenGL rasterise on the processor, which "
                "costs more than our own software drawing"};
    if (!facts.graphicsDeviceFound)
        return {true, false,
                "software: no graphics device for OpenGL, which could only rasterise on the "
                "processor at more cost than our own software drawing"};
    // The one outcome that asks for the driver check, since a device node alone does not prove
    // that the driver will use it.
    return {false, true, "accelerated: a graphics device is there"};
}

bool RendererChoice::IsSoftwareGlRenderer(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    // These words must stay in lower case because they are searched for in the lowered name; a
    // match anywhere in it is enough.
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}
