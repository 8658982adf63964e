/*
 * Works out at start-up how large the layout should be and whether the screen counts as small,
 * matches the device model against lists in the settings, and turns the Back key into one step
 * back. The results of init land in the static `current` and in flags that are read elsewhere. The
 * Back key goes first to whatever is open, and to the question about quitting only if nothing took
 * it.
 */
#include "game_lib/root/Platform.h"

#include "com/zerovararivov/VUXLibInterface.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelStage.h"
#include "runtime/display/InputEvents.h"
#include "runtime/host/System.h"
#include "zqf/console/Console.h"

#include <cmath>
#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr double WIDE_LAYOUT_ASPECT = 1.5;
constexpr double WIDE_LAYOUT_SCALE = 1.15;

bool exitDialogOpen = false;

// Upper case on both sides makes the matching in isDeviceInList ignore the case of ASCII letters.
std::string deviceModel() {
    const Value model = zerovararivov::VUXLibInterface::getDeviceProfile()["model"];
    return model.isString() ? asciiUpper(model.toString()) : "";
}

// False when there was nothing to go back from.
bool goBack() {
    // The order decides what a single press closes: the level dialog comes before other dialogs,
    // and a running game is paused only when neither is open.
    if (const auto levelDialog = NewLevelInNOutDialog::instance()) {
        levelDialog->handleBack(true);
    } else if (const auto dialog = DialogBase::currentDialog()) {
        // A dialog without a close button stays open but still uses up the key, so nothing behind
        // it reacts.
        if (dialog->showingCloseButton())
            DialogBase::closeCurrent();
    } else if (GameRoot::isGameInProgress()) {
        make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_PAUSE, GameRoot::currentBoard()->Level, true)->show();
    } else if (SimpleTextDialogBase::isOpen()) {
        SimpleTextDialogBase::closeOpenDialog();
    } else {
        return false;
    }
    return true;
}

void askToQuit() {
    // Set before the dialog is shown and cleared by onClose, so that a second press cannot stack
    // another question on this one.
    exitDialogOpen = true;
    SimpleTextDialogBase::show(NewDialogStyle::Popup_1, {.title = L("EXIT_TITLE"),
                                                         .body = L("EXIT_ARE_YOU_SURE"),
                                                         .button1 = {L("YES"), &System::quit},
                                                         .button2 = {L("NO")},
                                                         .onClose = [] { exitDialogOpen = false; }});
}

} // namespace

Platform Platform::Default{"default"};
Platform Platform::AndroidGoog{"android-google"};
Platform Platform::AndroidAmzn{"android-amazon"};
Platform Platform::Iphone{"iPhone"};
Platform Platform::Ipad{"iPad"};
Platform Platform::Canvas{"canvas"};

Platform& Platform::init() {
    // The server knows the game under this name.
    current = &AndroidGoog;
    const double aspect = GameRoot::StageWidth / GameRoot::StageHeight;
    // A 16:9 stage has an aspect of about 1.78 and gets 1.15 for both scales; a 4:3 stage, at
    // 1.33, keeps 1.
    if (aspect >= WIDE_LAYOUT_ASPECT)
        current->layoutScale = current->mapScale = WIDE_LAYOUT_SCALE;

    // Pixels over dots per inch give inches: 1920 pixels at 320 dpi are 6 inches. Without a known
    // density the size stays not-a-number.
    current->physicalScreenWidth = System::screenDpi > 0 ? System::screenWidth / System::screenDpi : NOT_A_NUMBER;
    current->physicalScreenHeight = current->physicalScreenWidth / aspect;
    // A 6 inch wide 16:9 screen is 3.375 inches high, which gives a diagonal of about 6.9 and
    // counts as small. A size that is not a number fails the comparison, so an unknown screen
    // counts as not small.
    isSmallDevice = std::hypot(current->physicalScreenWidth, current->physicalScreenHeight) <= MAX_SMALL_DEVICE_DIAG;
    QuelImage::isLowEndDevice = isLowEndDevice;

    Console::info(fmt::format("{} {} {}", System::os, System::screenWidth, System::screenHeight));
    Console::info("platform is " + current->name);
    return *current;
}

bool Platform::isDeviceInList(const SettingList& models) const {
    const std::string model = deviceModel();
    // An entry matches anywhere inside the model name. A blank entry would be found in every
    // model, so it is skipped.
    for (const std::string& entry : models.texts())
        if (!entry.empty() && contains(model, asciiUpper(entry)))
            return true;
    return false;
}

bool Platform::useLowFrameRate() const {
    return isDeviceInList(GameSettings::LowFrameRateDevices);
}

bool Platform::shouldSkipIntroVideo() const {
    return isDeviceInList(GameSettings::VideoSkipDevices);
}

bool Platform::useReverseOrientation() const {
    // Amazon models are reversed unless the exclusion list names them; other models are reversed
    // only if their own list does.
    if (!contains(deviceModel(), "AMAZON"))
        return isDeviceInList(GameSettings::ReverseOrientationDevices);
    if (isDeviceInList(GameSettings::AmazonReverseOrientationExclusionList))
        return false;
    Console::info("Using reverse orientation for Amazon Device");
    return true;
}

void Platform::onKeyDown(KeyboardEvent& event) {
    if (event.keyCode != keys::BACK)
        return;
    // The key is claimed before the state is looked at, so its default action is held back even
    // when no step back follows.
    event.preventDefault();
    event.stopImmediatePropagation();
    // The order of the tests matters, since goBack acts as well as answers: it must not run while
    // the stage takes no input.
    if (GameRoot::GameStage->interactive && !goBack() && !exitDialogOpen && NewMapManager::mapShowing())
        askToQuit();
}

} // namespace game_lib
