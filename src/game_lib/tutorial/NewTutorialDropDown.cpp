#include "game_lib/tutorial/NewTutorialDropDown.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/map/challenge/ChallengeUI.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelImage.h"
#include "quelmar/QuelTexture.h"
#include "runtime/display/Stage.h"
#include "zqf/AppBase.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_slideIn";
constexpr int TEMPLATE_FRAME = 2;
// Kept free on either side of the panel where it stands between the objective's meter and the score.
constexpr double HUD_MARGIN = 8;

bool takesTaps(const Ref<QuelElement>& element) {
    const auto card = element.as<GameCard>();
    return !card || card->Clickable || card == GameRoot::currentBoard()->DrawButton;
}

// The stretch of the top edge between the objective's meter on the left and the score on the right, or the edges of
// the visible screen where either is missing.
std::pair<double, double> spanBetweenHudPanels(const Ref<QuelElement>& space) {
    std::pair<double, double> span{AppBase::VisibleOffset, AppBase::VisibleOffset + AppBase::VisibleWidth};
    const auto board = GameRoot::currentBoard();
    if (!board || !board->NewHUD || !board->NewHUD->isOnStage())
        return span;
    if (const Rectangle score = shownImageBounds(*board->NewHUD->starMeter, space); !score.isEmpty())
        span.second = score.left();
    if (board->Levelchallenge && board->Levelchallenge->ui)
        if (const Rectangle objective = shownImageBounds(*board->Levelchallenge->ui, space); !objective.isEmpty())
            span.first = objective.right();
    return span;
}

} // namespace

NewTutorialDropDown::NewTutorialDropDown(Lesson taught)
    : NewDialogBase(NewDialogStyle::createDialogStyleFromClip(TEMPLATE, TEMPLATE_FRAME)), lesson(std::move(taught)),
      highlighted(lesson.highlights.value_or(ElementList())) {
    _blurEnabled = false;
    setDialogTitle(lesson.title);
}

// The template is its own background.
void NewTutorialDropDown::prepareDialogElements() {
    NewDialogBase::prepareDialogElements();
    NewDialogModList().setText("inst_text1", lesson.text, "inst_textRect").apply(*_baseClip);
}

void NewTutorialDropDown::animateDialogIn(Completion<> onShow) {
    spotlight.turnOn(highlighted);
    SoundEffects::play("rocket");
    fitBetweenHudPanels();
    dropTo(lesson.yPosition - _dialogStyle.verticalOffset, std::move(onShow));
}

// Centred on the screen where it clears both panels; on a narrower screen as large as fits between them.
void NewTutorialDropDown::fitBetweenHudPanels() {
    const Rectangle art = _dialogBackground->texture()->getBounds();
    const double centredX = restPosition().x;
    const auto [left, right] = spanBetweenHudPanels(parent());
    if (centredX + art.left() >= left + HUD_MARGIN && centredX + art.right() <= right - HUD_MARGIN)
        return setX(centredX);
    const double scale = std::min(1.0, (right - left - 2 * HUD_MARGIN) / art.width);
    setScale(scale);
    setX((left + right) / 2 - (art.x + art.width / 2) * scale);
}

void NewTutorialDropDown::onDialogReady() {
    NewDialogBase::onDialogReady();
    if (lesson.closeOnBackgroundTap || !lesson.highlights)
        GameRoot::Singleton->stage()->addEventListener(Util::TouchClickEvent,
                                                       method(this, &NewTutorialDropDown::onTap));
    if (!lesson.highlights || !lesson.closeWhenTapHighlighted)
        return;
    if (std::none_of(highlighted.begin(), highlighted.end(), takesTaps))
        return close();
    // Before the card's own handler, so that it is played from its own place on the board.
    for (const Ref<QuelElement>& element : highlighted)
        if (takesTaps(element))
            element->addEventListener(Util::TouchClickEvent, method(this, &NewTutorialDropDown::onTap), false, 1);
}

void NewTutorialDropDown::close(Completion<> onHidden) {
    GameRoot::Singleton->stage()->removeEventListener(Util::TouchClickEvent, method(this, &NewTutorialDropDown::onTap));
    for (const Ref<QuelElement>& element : std::exchange(highlighted, {}))
        element->removeEventListener(Util::TouchClickEvent, method(this, &NewTutorialDropDown::onTap));
    spotlight.turnOff();
    lesson.onDone.finish();
    NewDialogBase::close(std::move(onHidden));
}

} // namespace game_lib
