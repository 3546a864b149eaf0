/*
 * Checks how drawing in software or with acceleration is chosen, with the machine described by
 * plain Facts values. A table of modes and facts goes through Decide, and its rows pin both flags
 * of the decision and a fragment of the reason. Two smaller tests pin which OpenGL renderer names
 * count as software, and that Parse undoes Name.
 */
#include <gtest/gtest.h>

#include "platform/render/RendererChoice.h"

namespace {

using Mode = RendererChoice::Mode;
using Facts = RendererChoice::Facts;

Facts WithGpu() {
    // The defaults must mean a graphics device and nothing forced; the helpers below change only
    // the fields they are about.
    return Facts{};
}
Facts WithoutGpu() {
    Facts f;
    f.graphicsDeviceFound = false;
    return f;
}
Facts SoftwareGlForced() {
    Facts f;
    f.softwareGlForced = true;
    return f;
}
Facts SdlDriver(std::string driver, bool gpu) {
    Facts f;
    f.sdlRenderDriver = std::move(driver);
    f.graphicsDeviceFound = gpu;
    return f;
}

}  // namespace

TEST(RendererChoiceTest, DecidesFromTheModeAndTheMachine) {
    struct Case {
        const char* name;
        Mode mode;
        Facts facts;
        // checkGlDriver is expected only where automatic mode finds a GPU and nothing overrides
        // it; in the other rows the decision is already final.
        bool software, checkGlDriver;
        const char* reasonMentions;
    } cases[] = {
        {"asked for software on a GPU", Mode::software, WithGpu(), true, false, "asked"},
        {"asked for acceleration without a GPU", Mode::accelerated, WithoutGpu(), false, false,
         "asked"},
        {"no device: OpenGL could only be software", Mode::automatic, WithoutGpu(), true, false,
         "no graphics device"},
        {"software OpenGL forced", Mode::automatic, SoftwareGlForced(), true, false,
         "LIBGL_ALWAYS_SOFTWARE"},
        {"a GPU: try it, then look at its driver", Mode::automatic, WithGpu(), false, true,
         "graphics device"},
        // The user's own SDL setting is left to SDL, whatever the machine.
        {"SDL told opengl without a GPU", Mode::automatic, SdlDriver("opengl", false), false, false,
         "SDL_RENDER_DRIVER=opengl"},
        {"SDL told software on a GPU", Mode::automatic, SdlDriver("Software", true), true, false,
         "SDL_RENDER_DRIVER=Software"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RendererChoice::Decision d = RendererChoice::Decide(c.mode, c.facts);
        EXPECT_EQ(d.software, c.software);
        EXPECT_EQ(d.checkGlDriver, c.checkGlDriver);
        EXPECT_NE(d.reason.find(c.reasonMentions), std::string::npos) << d.reason;
    }
}

// The mere word LLVM must not count as software: the navi23 row contains it and is hardware. An
// empty name is not software either.
TEST(RendererChoiceTest, KnowsOpenGlDriversThatRasteriseOnTheProcessor) {
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"DRI swrast", true},
        {"Example Graphics 620 (GT2)", false},
        {"Example GPU (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(RendererChoice::IsSoftwareGlRenderer(c.glRenderer), c.software);
    }
}

TEST(RendererChoiceTest, ParsesTheFlagsWordsAndNothingElse) {
    for (Mode mode : {Mode::automatic, Mode::software, Mode::accelerated})
        EXPECT_EQ(RendererChoice::Parse(RendererChoice::Name(mode)), mode);
    // Matching is exact: a capital, a trailing blank or an empty word gives no mode instead of a
    // default.
    for (const char* word : {"", "Software", "gpu", "auto "})
        EXPECT_FALSE(RendererChoice::Parse(word).has_value()) << word;
}
