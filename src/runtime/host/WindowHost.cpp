/*
 * Opens the game in a desktop window, turns SDL events into stage input and paces the frames
 * itself. run() checks for data, a display and sole use of the database before it makes the host,
 * then hands the stage to the caller's start function and loops until quitting is requested. When
 * the window and stage differ in size, the picture is scaled through a framebuffer of the stage's
 * size; pictureArea() places it, and toStage() uses the same area to map the pointer back.
 */
#include "runtime/host/WindowHost.h"

#include "runtime/audio/AudioDevice.h"
#include "runtime/gpu/GpuSlot.h"
#include "runtime/host/System.h"
#include "runtime/storage/Files.h"
#include "runtime/storage/LocalStore.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <thread>

namespace runtime {

namespace {

using FrameClock = std::chrono::steady_clock;

constexpr double SCREEN_SHARE = 0.9;
constexpr double NARROWEST_SHAPE = 4.0 / 3;
constexpr double WIDEST_SHAPE = 21.0 / 9;
constexpr int BACKGROUND_WAIT_MS = 100;
constexpr double WHEEL_STEP = 40;
constexpr const char* ICON = "icon.png";

// Keys for which the character rule in keyCodeOf() would give 0, so they are looked up before it.
const std::map<SDL_Keycode, int> NAMED_KEYS = {
    {SDLK_ESCAPE, keys::BACK},        {SDLK_AC_BACK, keys::BACK}, {SDLK_KP_ENTER, keys::ENTER},
    {SDLK_HOME, keys::HOME},          {SDLK_END, keys::END},      {SDLK_PAGEUP, keys::PAGE_UP},
    {SDLK_PAGEDOWN, keys::PAGE_DOWN}, {SDLK_LEFT, keys::LEFT},    {SDLK_UP, keys::UP},
    {SDLK_RIGHT, keys::RIGHT},        {SDLK_DOWN, keys::DOWN},    {SDLK_DELETE, keys::DELETE},
    {SDLK_BACKQUOTE, keys::BACKQUOTE}};

// SDL gives keys that have an ASCII character that character as their code, and other keys, such
// as F1, codes far above SDLK_DELETE (127), which become 0 here. Shift is not applied: Shift+A
// still gives 'a', and typed text arrives through SDL_TEXTINPUT instead.
int charCodeOf(SDL_Keycode key) {
    return key < SDLK_DELETE && key != SDLK_ESCAPE ? key : 0;
}

int keyCodeOf(SDL_Keycode key) {
    if (const auto named = NAMED_KEYS.find(key); named != NAMED_KEYS.end())
        return named->second;
    const int character = charCodeOf(key);
    // 'a' (97) becomes 65, while Tab, Backspace, Return and Space keep their own codes.
    // Punctuation such as a comma gives 0, so only its character code tells it apart.
    return SDL_isalnum(character) || character <= SDLK_SPACE ? SDL_toupper(character) : 0;
}

// The hints come before SDL_Init because some are read while video starts. The first lets the
// click that focuses the window also reach the game. The other two undo SDL's defaults of holding
// off the screensaver and asking X11 to bypass the desktop's compositor.
void startVideo() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // With no display SDL falls back to a driver that shows nothing.
    const std::string_view driver = SDL_Init(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : "dummy";
    if (driver == "offscreen" || driver == "dummy")
        throw Error("there is no display to open a window on");
}

// The first variable that is set and not empty wins, in gettext's order. LANGUAGE may be a list
// such as "de:en", of which languageId() keeps the first entry.
std::string deviceLanguage() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return System::languageId(value);
    return System::language;
}

} // namespace

int WindowHost::run(const std::function<void(Stage&)>& start) {
    try {
        if (files::dataFolder().empty())
            throw Error("the data folder is missing; it belongs beside the program, and ./play builds it");
        startVideo();
        // Claimed before the host is made, so a second copy stops with a message and never opens a
        // window.
        if (!LocalStore::claimDatabase())
            throw Error("another copy of the game is using " + files::saveFolder());
        WindowHost host;
        start(host.stage());
        host.loop();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tamblo: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

WindowHost::WindowHost() {
    describeSystem();
    // A 1920x1080 screen has shape 1.78, giving a height of 0.9 * 1080 = 972 and a width of 1728.
    // An upright 1080x1920 screen is clamped to 4:3, so its width sets the limit: 1080 / (4/3) =
    // 810, giving 972x729.
    const double shape = std::clamp(double(System::screenWidth) / System::screenHeight, NARROWEST_SHAPE, WIDEST_SHAPE);
    const double height = SCREEN_SHARE * std::min<double>(System::screenHeight, System::screenWidth / shape);
    // Taking off 1e-6 keeps a tiny rounding error above a whole number from adding a column.
    openWindow(toInt(std::ceil(toInt(height) * shape - 1e-6)), toInt(height), SDL_WINDOW_RESIZABLE);
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_GL_SetSwapInterval(0); // the loop paces itself, whatever the display's rate
    // Text input may be on once video starts; showPointerAndKeyboard() turns it on only while
    // something has the focus.
    SDL_StopTextInput();
    setIcon();
    handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    windowHasAlpha = alphaBits > 0;
    AudioDevice::open();
}

void WindowHost::describeSystem() const {
    // If the query fails, the screen size already in System stands.
    if (SDL_DisplayMode mode{}; SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        System::screenWidth = mode.w;
        System::screenHeight = mode.h;
    }
    System::language = deviceLanguage();
    System::setClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    System::openUrl = [](const std::string& url) {
        // Other addresses, such as file: ones, return false without reaching SDL.
        return (url.starts_with("http://") || url.starts_with("https://")) && SDL_OpenURL(url.c_str()) == 0;
    };
}

void WindowHost::setIcon() const {
    // A missing or unreadable icon is not an error. SDL copies the pixels, so the surface can be
    // freed at once.
    if (SDL_Surface* icon = IMG_Load(files::dataPath(ICON).c_str())) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

void WindowHost::loop() {
    auto nextFrame = FrameClock::now();
    while (!System::quitRequested) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            guarded([&] { handle(event); });
        serviceBetweenFrames();
        if (!active()) {
            // With a null event SDL leaves what arrived in the queue for the next poll. The wait
            // ends early on an event, and after 100 ms at the latest, so timers and loads go on in
            // the background.
            SDL_WaitEventTimeout(nullptr, BACKGROUND_WAIT_MS);
            continue;
        }
        showFrame();
        showPointerAndKeyboard();

        // A late frame is not made up for: game time is counted in frames, and would be seen to rush.
        const std::chrono::nanoseconds interval(toInt64(1e9 / std::max(stage().frameRate, 1.0)));
        // Also restarts the schedule after a spell in the background, when nextFrame has fallen
        // far behind.
        nextFrame = std::max(nextFrame + interval, FrameClock::now());
        std::this_thread::sleep_until(nextFrame);
    }
    // Lets listeners hear DEACTIVATE on quitting too, unless the game is already in the
    // background.
    setActive(false);
}

void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return System::quit();
    case SDL_WINDOWEVENT: return handleWindowEvent(event.window.event);
    // One wheel notch pans by 40, and a smooth wheel's quarter notch by 10.
    case SDL_MOUSEWHEEL: return stage().pan(event.wheel.preciseX * WHEEL_STEP, event.wheel.preciseY * WHEEL_STEP);
    case SDL_TEXTINPUT: return stage().textInput(event.text.text);
    case SDL_KEYDOWN: stage().keyDown(keyCodeOf(event.key.keysym.sym), charCodeOf(event.key.keysym.sym)); return;
    case SDL_KEYUP: stage().keyUp(keyCodeOf(event.key.keysym.sym), charCodeOf(event.key.keysym.sym)); return;
    case SDL_MOUSEMOTION: {
        const Point at = toStage(event.motion.x, event.motion.y);
        return stage().pointerMove(at.x, at.y);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT)
            return;
        const Point at = toStage(event.button.x, event.button.y);
        return event.button.state == SDL_PRESSED ? stage().pointerDown(at.x, at.y, event.button.clicks)
                                                 : stage().pointerUp(at.x, at.y);
    }
    }
}

// Losing the focus does not count as going to the background; only minimising does. Restoring can
// bring several of these events, but setActive() ignores the repeats.
void WindowHost::handleWindowEvent(int kind) {
    if (kind == SDL_WINDOWEVENT_MINIMIZED)
        setActive(false);
    else if (kind == SDL_WINDOWEVENT_RESTORED || kind == SDL_WINDOWEVENT_MAXIMIZED ||
             kind == SDL_WINDOWEVENT_FOCUS_GAINED)
        setActive(true);
}

void WindowHost::showFrame() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    if (width == stage().stageWidth() && height == stage().stageHeight())
        renderFrame(0);
    else
        showScaledFrame();
    // A desktop may blend the window by its alpha, so alpha alone is set to 1. The mask must be
    // opened again afterwards, or later drawing would lose its colours.
    if (windowHasAlpha) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    SDL_GL_SwapWindow(window);
}

void WindowHost::showScaledFrame() {
    const int width = stage().stageWidth();
    const int height = stage().stageHeight();
    // Made on first need and kept for later frames. The bindings made here bypass GpuSlot, so its
    // record of GL state is dropped before the frame runs.
    if (!scalingFramebuffer) {
        GLuint pixels = 0;
        glGenRenderbuffers(1, &pixels);
        glBindRenderbuffer(GL_RENDERBUFFER, pixels);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &scalingFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, scalingFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pixels);
        GpuSlot::invalidateState();
    }
    renderFrame(scalingFramebuffer);

    const Rectangle area = pictureArea();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Blackens the bars that the blit does not reach when the shapes differ.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, width, height, toInt(area.x), toInt(area.y), toInt(area.right()), toInt(area.bottom()),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void WindowHost::showPointerAndKeyboard() {
    SDL_Cursor* cursor = stage().wantsHandCursor() ? handCursor : SDL_GetDefaultCursor();
    if (cursor != SDL_GetCursor())
        SDL_SetCursor(cursor);
    const bool typing = stage().focus() != nullptr;
    // This runs every frame, so text input is switched only when the state has to change.
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE))
        typing ? SDL_StartTextInput() : SDL_StopTextInput();
}

Rectangle WindowHost::pictureArea() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The smaller ratio fits the whole stage in: 1200x900 in a 1920x1080 window scales by 1.2 to
    // 1440x1080, with bars of 240 at the left and right.
    const double scale = std::min(double(width) / stage().stageWidth(), double(height) / stage().stageHeight());
    const Point size{stage().stageWidth() * scale, stage().stageHeight() * scale};
    return {(width - size.x) / 2, (height - size.y) / 2, size.x, size.y};
}

Point WindowHost::toStage(int windowX, int windowY) const {
    const Rectangle area = pictureArea();
    // In that window, (960, 540) becomes (720, 540) * 1200 / 1440 = (600, 450), the stage's
    // centre. A point on a bar falls outside the stage: x = 0 gives -200.
    return Point{windowX - area.x, windowY - area.y} * (stage().stageWidth() / area.width);
}

} // namespace runtime
