#include "game_lib/tutorial/NewTutorialDropDown.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/root/GameRoot.h"
#include "runtime/display/Stage.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_slideIn";
constexpr int TEMPLATE_FRAME = 2;

bool takesTaps(const Ref<QuelElement>& element) {
    const auto card = element.as<GameCard>();
    return !card || card->Clickable || card == GameRoot::currentBoard()->DrawButton;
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
    setX(restPosition().x);
    dropTo(lesson.yPosition - _dialogStyle.verticalOffset, std::move(onShow));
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
