/*
 * Gives popups their captions, tap handling and ownership of the Back key. Captions choose a font
 * by locale. For the Back key, a shared list holds the popups on the stage, newest last; stage
 * listeners send a press to the last one, and a flag holds on to that press until the key is
 * released. Popups enter and leave the list through their own stage events.
 */
#include "shell/ShellWidgets.h"

#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/player/PlayerItems.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

namespace shell {

namespace {

constexpr const char* LATIN_FONT = "Berlin Sans FB Bold";
// A locale missing from this map uses the Latin font as an embedded one; those listed use a device
// font with embedding off.
const std::map<std::string, const char*> DEVICE_FONTS = {
    {"ko-KR", "HY헤드라인B"}, {"zh-CN", "方正琥珀简体"}, {"ja-JP", "TT-JTC江戸文字「風雲」P"}};

// Above the game's own handler of the key.
constexpr int BACK_KEY_PRIORITY = 1;

// The reference is weak, so being listed does not keep a popup alive; onKeyDown drops entries
// whose popup has gone or left the stage.
struct BackKeyTaker {
    Weak<DisplayObject> popup;
    Callback<> onBack;
};

// In the order they came on the stage.
std::vector<BackKeyTaker> backKeyTakers;

// A held key repeats its press; the repeats of a press that a popup took are its too.
bool backHeldForPopup = false;

void onKeyDown(KeyboardEvent& event) {
    // The stage listens in both phases. A key aimed at a focused object is handled while
    // capturing, so its bubbling pass is skipped to avoid handling it twice.
    if (event.keyCode != keys::BACK || event.eventPhase == EventPhase::Bubbling)
        return;
    std::erase_if(backKeyTakers, [](const BackKeyTaker& taker) { return !taker.popup || !taker.popup->stage(); });
    // If the popup closed during the press, the list may be empty while the key is still held. The
    // repeats are then still swallowed, so they do not reach the game's own handler.
    if (backKeyTakers.empty() && !backHeldForPopup)
        return;
    event.preventDefault();
    event.stopImmediatePropagation();
    // Only the first event of a press runs onBack. An empty list gets this far only with the flag
    // already set, so back() is never called on an empty vector.
    if (!std::exchange(backHeldForPopup, true))
        backKeyTakers.back().onBack();
}

void onKeyUp(KeyboardEvent& event) {
    if (event.keyCode == keys::BACK)
        backHeldForPopup = false;
}

void releaseBackKey(const DisplayObject& popup) {
    std::erase_if(backKeyTakers,
                  [&](const BackKeyTaker& taker) { return !taker.popup || taker.popup.get() == &popup; });
}

} // namespace

void setCaption(const Clip& clip, std::string_view path, std::string_view text) {
    auto* field = clip.get<TextField>(path);
    const auto deviceFont = DEVICE_FONTS.find(LocalizedStrings::Locale);
    const bool embedded = deviceFont == DEVICE_FONTS.end();
    TextFormat format;
    format.font = embedded ? LATIN_FONT : deviceFont->second;
    // The default format applies to text set afterwards, so it has to come before setText.
    field->setDefaultTextFormat(format);
    field->setEmbedFonts(embedded);
    Util::setText(field, text, false);
}

void showBalance(const Clip& clip, std::string_view path) {
    setCaption(clip, path, std::to_string(PlayerItems::getTokens()));
}

void onTap(const Clip& clip, std::string_view path, const Listener& listener, const char* type) {
    Clip* button = clip.get(path);
    button->buttonMode = true;
    // Makes the button itself the target of the mouse event, whichever of its children is under
    // the pointer.
    button->mouseChildren = false;
    button->addEventListener(type, listener);
}

// Removes only a click listener; one that onTap attached under another event type stays.
void offTap(const Clip& clip, std::string_view path, const Listener& listener) {
    clip.get(path)->removeEventListener(MouseEvent::CLICK, listener);
}

void takeBackKey(DisplayObject& popup, const Callback<>& onBack) {
    popup.addEventListener(
        Event::ADDED_TO_STAGE, closure(&popup, [&popup, onBack] {
            // Drops an earlier entry first, so a popup shown again is listed once and moves to the
            // newest place.
            releaseBackKey(popup);
            backKeyTakers.push_back({&popup, onBack});
            // Keys go down to the focused object, or reach the stage itself when nothing has it.
            for (const bool capture : {true, false}) {
                popup.stage()->addEventListener(KeyboardEvent::KEY_DOWN, &onKeyDown, capture, BACK_KEY_PRIORITY);
                popup.stage()->addEventListener(KeyboardEvent::KEY_UP, &onKeyUp, capture, BACK_KEY_PRIORITY);
            }
        }));
    popup.addEventListener(Event::REMOVED_FROM_STAGE, closure(&popup, [&popup] { releaseBackKey(popup); }));
}

} // namespace shell
