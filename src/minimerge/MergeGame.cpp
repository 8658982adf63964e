/*
 * Sets up the merge game's tab and holds what its screens share. The constructor clears open
 * dialogs, makes the two layers, registers the sounds and only then shows the title, which needs
 * the scene layer. A screen goes back to the title by closing itself and the board first.
 */
#include "minimerge/MergeGame.h"

#include "game_lib/locale/L.h"
#include "minimerge/Main.h"
#include "minimerge/Views.h"
#include "minimerge/kit/SoundManager.h"
#include "runtime/display/ClipLibrary.h"
#include "shell/DrawnOnce.h"
#include "shell/ShellWidgets.h"
#include "shell/zidezaridi.h"

namespace minimerge {

namespace {

constexpr std::pair<const char*, const char*> SOUNDS[] = {
    {Assets::SOUND_SWEEP, "Sound_sweep"}, {Assets::SOUND_OPEN, "Sound_open"},
    {"gameover", "Sound_GameOver"},       {"final", "Sound_final"},
    {"closewindow", "Sound_closewindow"}, {"openwindow", "Sound_openwindow"},
    {"buttonclick", "Sound_buttonclick"}};

void registerSounds() {
    for (const auto& [key, asset] : SOUNDS)
        SoundManager::instance().addSound(key, Sound::named(asset));
    // Main::setMatchScore builds the same names from the exponent of the merged pair, so both
    // formats must stay alike.
    for (int id = 1; id <= MergeGrid::WINNING_ID; ++id) {
        const std::string name = fmt::format("sfx_sing_{}", id);
        SoundManager::instance().addSound(name, Sound::named(name));
    }
}

void showTitle() {
    ScreenManager::show<TitleView>(AppData::sceneLayer, {.x = 0, .y = 0, .modal = false});
}

} // namespace

MergeGame::MergeGame() : HubTab("MergeGame") {
    shell::DrawnOnce::show(*this, "backdrop");
    // Done before the shared layer references are replaced, so that no dialog stays behind on a
    // layer they no longer name.
    ScreenManager::removeAllDialog();
    addChild(AppData::sceneLayer = make<Layer>(AREA));
    addChild(AppData::uiLayer = make<Layer>(AREA));
    registerSounds();
    showTitle();
}

void MergeGame::leave() {
    ScreenManager::removeAllDialog();
    // The board hides this button when a game starts, so leaving the tab has to bring it back.
    shell::zidezaridi::me->close2()->setVisible(true);
}

// The art is made in the initialiser list, so a derived screen can already look up parts of it
// while initialising its own members.
SkinnedScreen::SkinnedScreen(std::string_view clipName) : art(ClipLibrary::create(clipName)) {
    setSkin(art);
    addChild(art);
}

void SkinnedScreen::update_money(const char* amountKey) {
    shell::setCaption(*art, "t3_text", L(amountKey));
    shell::setCaption(*art, "t1_text", L("zidezaridi_t1"));
    shell::showBalance(*art, "bank2");
}

void SkinnedScreen::returnToTitle() {
    close();
    // The board may not be open, for instance when the title was never left.
    if (const auto board = ScreenManager::getOpenDialog<Main>())
        board->close();
    showTitle();
}

} // namespace minimerge
