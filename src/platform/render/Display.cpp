/*
 * Creates the SDL target that frames are drawn to, and feeds window events to Input and
 * Application. A window gets an accelerated or a software renderer according to RendererChoice,
 * while a headless display draws into a surface in memory and never starts SDL's video subsystem.
 * In both cases renderer_ is the one thing drawn with, and the size comes from its output. A
 * windowed frame runs through PumpEvents, drawing, an optional ReadPixels and then Present.
 */
#include "platform/render/Display.h"

#include <string_view>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace {

// The renderer string of the OpenGL context an SDL renderer drew with, or empty when it is
// not an OpenGL one.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix test takes in SDL's OpenGL ES drivers as well, whose names also start with
    // "opengl".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        !std::string_view(info.name).starts_with("opengl"))
        return {};
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    // The function is looked up at run time, so nothing here links to OpenGL. It needs a current
    // context, which is why the caller asks only after SDL has created its renderer.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's software renderer on the window's own surface. Left to itself SDL would show that
// surface through an OpenGL texture, which brings back the driver the software renderer is
// there to avoid; a user's own setting of the hint still wins.
SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // Set before the renderer is created, because SDL reads the hint when it makes the window's
    // surface.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Each early return destroys the partly built display, and the destructor releases just what had
// been started by then. That is why every handle and flag is stored in the object as soon as its
// step succeeds.
std::unique_ptr<Display> Display::OpenWindow(const std::string& title, int width, int height,
                                             std::string* error,
                                             RendererChoice::Mode rendererMode) {
    std::unique_ptr<Display> display(new Display());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot open the game window: ") + SDL_GetError();
        return nullptr;
    }
    display->videoStarted_ = true;
    // Controllers are a bonus: without the subsystem the game plays by mouse and keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    else
        display->controllersStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; a window nobody can see
    // or close would run for ever, so that is only done when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        if (error) *error = "cannot open the game window: there is no display to show it on";
        return nullptr;
    }
    display->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!display->window_) {
        if (error) *error = std::string("cannot open the game window: ") + SDL_GetError();
        return nullptr;
    }
    // The software path is reached in three ways: chosen outright, after an accelerated renderer
    // fails, or after its OpenGL driver turns out to be a software one. `why` is rewritten along
    // the way, so the log gives the reason that finally applied.
    const RendererChoice::Decision choice =
        RendererChoice::Decide(rendererMode, RendererChoice::Facts::Probe());
    std::string why = choice.reason;
    if (!choice.software) {
        display->renderer_ = SDL_CreateRenderer(
            display->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!display->renderer_) {
            why = std::string("software: no accelerated renderer (") + SDL_GetError() + ")";
        } else if (choice.checkGlDriver) {
            // The driver can be named only once a renderer exists, so the accelerated one is made
            // first and thrown away if it fails the test. Clearing the pointer is what sends
            // control to the software fallback below.
            if (std::string gl = GlRendererName(display->renderer_);
                RendererChoice::IsSoftwareGlRenderer(gl)) {
                SDL_DestroyRenderer(display->renderer_);
                display->renderer_ = nullptr;
                why = "software: the OpenGL driver \"" + gl +
                      "\" rasterises on the processor, at more cost than our own software "
                      "drawing";
            }
        }
    }
    if (!display->renderer_) display->renderer_ = CreateSoftwareRenderer(display->window_);
    if (!display->renderer_) {
        if (error) *error = std::string("cannot draw in the game window: ") + SDL_GetError();
        return nullptr;
    }
    // Asks SDL for the renderer it really made, since the flags passed above only narrow the
    // choice.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(display->renderer_, &info);
    Log::Info("Game window on video driver \"" + driver + "\", drawn by the \"" +
              (info.name ? info.name : "?") + "\" renderer (" + why + ")");
    // The size goes out twice: as an event for Input, and straight to Screen so that it is already
    // set when this returns.
    display->QueueScreenSize();
    Screen::SetSize(display->width(), display->height());
    return display;
}

std::unique_ptr<Display> Display::OpenHeadless(int width, int height, std::string* error) {
    std::unique_ptr<Display> display(new Display());
    if (!display->ResizeHeadless(width, height, error)) return nullptr;
    return display;
}

// Also makes the first surface for OpenHeadless, when there is no old one to release. The new
// surface and renderer are both complete before the old pair is touched, so a failure leaves the
// display as it was. Callers must drop textures and fonts made with the old renderer, as it is
// destroyed here. Each side may be 1 to 16384 pixels.
bool Display::ResizeHeadless(int width, int height, std::string* error) {
    if (window_) {
        if (error) *error = "only a headless display is resized this way";
        return false;
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error)
            *error = "cannot draw into " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // A null renderer stands for either failure, so the surface may or may not exist in the branch
    // below.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (error) *error = std::string("cannot make an off-screen target: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    // The renderer goes first because it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    renderer_ = renderer;
    Screen::SetSize(width, height);
    return true;
}

// Releases in the reverse order of creation: the renderer uses the surface or window, and the
// window needs the video subsystem. Subsystems are quit only if this display started them.
Display::~Display() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asks the renderer and not the window, so it works headless too and counts real pixels. Without a
// renderer it is 0, which ReadPixels takes as nothing to read.
int Display::width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Display::height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Display::QueueScreenSize() {
    InputEvent e{};
    e.kind = InputEvent::Kind::screen_size;
    e.width = width();
    e.height = height();
    Input::Queue(e);
}

void Display::PumpEvents() {
    if (!window_) return;
    // A negative value means no request is waiting, 1 asks for fullscreen and 0 for a window.
    // Since the only operation is a toggle, it runs just when the wish differs from the present
    // state.
    if (int wanted = Application::TakeFullscreenRequest();
        wanted >= 0 && (wanted == 1) != fullscreen())
        ToggleFullscreen();
    // Reports the state read back from the window, so a switch that failed is not announced. A
    // toggle by F11 further down is reported at the next call.
    Application::setFullscreenState(fullscreen());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            Application::Quit();
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            // SDL sends this event for every change of size, including those the program causes by
            // switching fullscreen; the plain resized event would miss some.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) QueueScreenSize();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputEvent lost{};
                lost.kind = InputEvent::Kind::focus_lost;
                Input::Queue(lost);
            }
            continue;
        }
        if (event.type == SDL_CONTROLLERDEVICEADDED) {
            // Opened for the life of the game; SDL closes it when the device goes away.
            if (!SDL_GameControllerOpen(event.cdevice.which))
                Log::Warning(std::string("Cannot open the game controller: ") + SDL_GetError());
            continue;
        }
        // Key repeats are ignored, or holding F11 would flip the window back and forth. The key
        // press still goes on to Translate like any other.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
            ToggleFullscreen();
        // SDL gives pointer positions in window coordinates, while the drawing size is in pixels;
        // Translate gets both because the two can differ.
        glm::ivec2 windowSize;
        SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
        if (auto translated = input_.Translate(event, windowSize, {width(), height()}))
            Input::Queue(*translated);
    }
}

void Display::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

// Copies the whole target into a new image in the RGBA byte order that Image stores. It has to run
// before Present, after which SDL does not promise what the back buffer holds.
std::optional<Image> Display::ReadPixels() const {
    int w = width(), h = height();
    if (!renderer_ || w <= 0 || h <= 0) return std::nullopt;
    Image image(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(),
                             image.pitch()) != 0) {
        Log::Error(std::string("Cannot read the frame's pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    // A frame on screen is opaque, whatever alpha the drawing left in the target.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.At(x, y).a = 255;
    return image;
}

// Uses the desktop's own resolution for fullscreen, so no display mode changes. The new size
// arrives later as a window event, not from here.
void Display::ToggleFullscreen() {
    if (!window_) return;
    Uint32 flags = fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, flags) != 0)
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
}

bool Display::fullscreen() const {
    // The desktop flag includes the bit of ordinary fullscreen, so a non-zero result covers both
    // kinds.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
