/*
 * Builds the bar from a clip and slides it over the bottom edge of the screen and back. instance()
 * makes the bar on first use; show() hangs it on the current stage's base layer and enables it,
 * hide() disables it and sends it down. Both set `enabled`, by which rest() later tells whether a
 * tapped button may come back.
 */
#include "game_lib/hud/PauseHUD.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/locale/L.h"
#include "game_lib/login/SettingsDialog.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "shell/Main_Root.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double SHOW_TIME = 0.3;
constexpr double HIDE_TIME = 0.2;
constexpr double HIDDEN_DEPTH = 80;
constexpr double BUTTON_REST = 1;

} // namespace

PauseHUD::PauseHUD() {
    const Ref<Clip> art = clips::createStopped("link_ingame_HUD_pause_stroke");
    TextField* field = art->get<TextField>("inst_strokeNum");
    StrokeTxt = QuelTextRendered::fromTextField(field);
    StrokeTxt->setX(StrokeTxt->x() + StrokeTxt->OFFFONTX);
    // The text lives on as StrokeTxt. The field is hidden after that copy is made and before the
    // clip is turned into images, so that only the copy shows.
    field->setVisible(false);

    const auto parts =
        QuelUtils::spriteToQuelElement(art, QuelUtils::Names{"inst_bg", "inst_pauseBtn", "inst_capture"}, 256, 128);
    const auto part = [&](std::string_view partName) { return parts->findChildByName(partName).as<QuelImage>(); };
    const Ref<QuelImage> background = part("inst_bg");
    HUDHeight = addChild(background)->texture()->Height();
    PauseButton = addButton(part("inst_pauseBtn"), method(this, &PauseHUD::onPause));
    CaptureButton = addButton(part("inst_capture"), method(this, &PauseHUD::onCapture));
    addChild(StrokeTxt);
    setPosition(AppBase::VisibleOffset, AppBase::ScreenHeight);
}

Ref<PauseHUD> PauseHUD::instance() {
    if (!_instance)
        _instance = make<PauseHUD>();
    return _instance;
}

Ref<ButtonBase> PauseHUD::addButton(const Ref<QuelImage>& art, Listener onClick) {
    const auto button =
        make<ButtonBase>(make<QuelImage>(art->texture()), onClick, ButtonOptions{.disableOnClick = true});
    button->name = art->name;
    // The x is the middle of the art: art at 40 that is 60 wide puts the button at 70. The y is
    // taken as it is.
    button->setPosition(art->x() + art->texture()->Width() / 2, art->y());
    return addChild(button);
}

void PauseHUD::show() {
    visible = true;
    GameRoot::GameStage->getLayerBase()->addChild(this);
    slideTo(AppBase::ScreenHeight - HUDHeight, SHOW_TIME, false);
    enable();
}

void PauseHUD::hide() {
    if (!parent())
        return;
    // Comes before the slide, so that the leaving bar takes no taps.
    disable();
    slideTo(AppBase::ScreenHeight + HIDDEN_DEPTH, HIDE_TIME, true);
}

// A slide under way is ended first, so that two do not pull at the bar. On a screen 640 high, a
// bar of 128 comes to rest at 512 and leaves for 720, which is HIDDEN_DEPTH below the edge.
void PauseHUD::slideTo(double targetY, double seconds, bool leaving) {
    if (slide)
        slide->terminate();
    slide =
        GenericEaser::translateTo(this, x(), targetY, seconds, leaving ? GenericEaser::ACCEL : GenericEaser::DEACCEL,
                                  closure(this, [this, leaving] { visible = !leaving; }), leaving);
}

void PauseHUD::enable() {
    enabled = true;
    PauseButton->enable();
    CaptureButton->enable();
}

void PauseHUD::disable() {
    enabled = false;
    PauseButton->disable();
    CaptureButton->disable();
}

void PauseHUD::setText(const std::string& text) {
    StrokeTxt->setText(text);
}

void PauseHUD::onPause() {
    if (const Ref<GameBoard> board = GameRoot::currentBoard(); board && !board->GameOver)
        make<NewLevelInNOutDialog>(NewLevelInNOutDialog::MODE_PAUSE, board->Level, true)->show();
    else
        make<SettingsDialog>()->show();
    rest(PauseButton);
}

void PauseHUD::onCapture() {
    shell::Main_Root::me->capture_img();
    rest(CaptureButton);
}

// Takes the button out of play for BUTTON_REST seconds. If hide() comes within that time,
// `enabled` is false when the call is due, and the button stays off until the bar is enabled
// again.
void PauseHUD::rest(const Ref<ButtonBase>& button) {
    button->interactive = false;
    TimeMan::callAfter(closure(this,
                               [this, button] {
                                   if (enabled)
                                       button->enable();
                               }),
                       BUTTON_REST);
}

} // namespace game_lib
