#include "Platform/Desktop/DesktopWindow.h"

#include "Platform/Desktop/DesktopEvents.h"
#include "Platform/Desktop/DesktopFrames.h"
#include "Platform/Desktop/DesktopWindowCanvas.h"
#include "Platform/Desktop/LinkSheets.h"
#include "Platform/Desktop/WindowFit.h"

#include "Platform/UI/Views/Window.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// A display to show the window on, or a video driver chosen on purpose.
bool hasDisplay()
{
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER");
}

} // namespace

struct DesktopWindow::State {
    ui::Screen screen;
    SDL_Window* window { nullptr };
    SDL_Renderer* renderer { nullptr };
    // The window's pixels, one to one: the screen is painted at the window's scale, not stretched.
    SDL_Texture* texture { nullptr };
    int textureWidth { 0 };
    int textureHeight { 0 };
    DesktopWindowCanvas canvas;
    std::unique_ptr<DesktopEvents> events;
    // A link the app opens shows what the phone would show, not nothing.
    LinkSheets linkSheets;
    bool sdlStarted { false };

    // A texture of the window's size; false when SDL could not make one.
    bool textureOfSize(int width, int height)
    {
        if (texture && textureWidth == width && textureHeight == height)
            return true;
        if (texture)
            SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        textureWidth = texture ? width : 0;
        textureHeight = texture ? height : 0;
        return texture != nullptr;
    }

    // The screen where the input takes it to be, between its bars.
    void paint()
    {
        const render::Surface& frame = canvas.paint(activeWindow(), events->placement());
        if (!textureOfSize(frame.width(), frame.height()))
            return;
        SDL_UpdateTexture(texture, nullptr, frame.row(0), frame.width() * 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }

    ~State()
    {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (sdlStarted) {
            SDL_StopTextInput();
            SDL_Quit();
        }
    }
};

DesktopWindow::DesktopWindow() : m_state(std::make_unique<State>()) {}

DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::open(const std::string& title, std::string& error)
{
    State& s = *m_state;
    s.screen = ui::Screen::main();
    // SDL would otherwise fall back to an off-screen driver and "open" a window nobody sees.
    if (!hasDisplay()) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    s.sdlStarted = true;
    // A 568-point screen at scale 2 is taller than many displays: the window
    // is drawn smaller there rather than running off the display's bottom.
    double scale = s.screen.scale;
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        scale = fittedWindowScale(s.screen, usable.w, usable.h);
    const int width = static_cast<int>(std::lround(s.screen.size.width * scale));
    const int height = static_cast<int>(std::lround(s.screen.size.height * scale));
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    if (!s.window) {
        error = SDL_GetError();
        return false;
    }
    s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer) {
        error = SDL_GetError();
        return false;
    }
    if (!s.textureOfSize(width, height)) {
        error = SDL_GetError();
        return false;
    }
    s.events = std::make_unique<DesktopEvents>(scale);
    SDL_StartTextInput();
    return true;
}

int DesktopWindow::run()
{
    State& s = *m_state;
    if (!s.renderer)
        return 1;
    DesktopFrames frames(
        *s.events, [](SDL_Event& event) { return SDL_PollEvent(&event) == 1; }, [&s] { s.paint(); });
    for (;;)
        if (const auto status = frames.runFrame())
            return *status;
}

} // namespace desktop
