#pragma once

#include <optional>
#include <string>
#include <string_view>

// Which of SDL's renderers draws the game's window. An OpenGL driver that rasterises on the
// processor itself costs more time and memory than SDL's software renderer, on which our
// drawing has its fast paths (rectangle copies and fills), so the automatic choice takes the
// software renderer wherever OpenGL could only be a software one.
class RendererChoice {
public:
    enum class Mode { automatic, software, accelerated };

    // "auto", "software" or "accelerated"; nothing for any other word.
    static std::optional<Mode> Parse(std::string_view word);
    static const char* Name(Mode mode);

    // What the machine tells about its graphics, gathered before any renderer is made.
    struct Facts {
        std::string sdlRenderDriver;      // SDL_RENDER_DRIVER as set, or empty
        bool softwareGlForced = false;    // LIBGL_ALWAYS_SOFTWARE set to a true value
        bool graphicsDeviceFound = true;  // a GPU device node the OpenGL driver could use
        // The machine's facts (environment and device nodes).
        static Facts Probe();
    };

    struct Decision {
        bool software = false;  // make the software renderer
        // Look at the OpenGL driver an accelerated renderer got, and fall back to software
        // when it rasterises on the processor after all (a display without direct rendering).
        bool checkGlDriver = false;
        std::string reason;  // for the one log line saying which renderer and why
    };
    static Decision Decide(Mode mode, const Facts& facts);

    // Whether an OpenGL renderer string names a driver that rasterises on the processor.
    static bool IsSoftwareGlRenderer(std::string_view glRenderer);
};
