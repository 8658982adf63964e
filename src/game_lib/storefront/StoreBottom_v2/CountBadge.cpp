/*
 * Shows a number that can fade and pop. The fade acts on the badge itself and the pop on the
 * container inside it, so the two can run at once without touching the same property. A new badge
 * is transparent until fade(true).
 */
#include "game_lib/storefront/StoreBottom_v2/CountBadge.h"

#include "game_lib/locale/TextStyles.h"
#include "game_lib/storefront/StoreInLevelItemBase.h"
#include "game_lib/storefront/StoreMotion.h"
#include "quelmar/QuelTextRendered.h"

namespace game_lib {

namespace {

constexpr double TEXT_SIZE = 30;
constexpr double FADE_TIME = 0.3;

} // namespace

CountBadge::CountBadge() {
    alpha = 0;
    QuantityText = make<QuelTextRendered>(
        110, 80, "0", TextStyles::getTextFormat(TextStyles::GENERIC_BUTTON, TEXT_SIZE, TextAlign::Left));
    QuantityText->setFilters(TextStyles::getTextFilters(TextStyles::GENERIC_BUTTON, TEXT_SIZE));
    // Half the text's height is used as the offset, to centre the number vertically on its origin.
    QuantityText->setOffsetY(QuantityText->textHeight() / 2);
    addChild(QuantityContainer)->addChild(QuantityText);
}

void CountBadge::setText(std::string_view text) {
    QuantityText->setText(text);
}

void CountBadge::fade(bool in) {
    // The running fade is ended first, so two never drive alpha together. A badge already at the
    // wanted end starts no new one.
    store_motion::end(ShowQuantityAnim);
    if (in ? alpha < 1 : alpha > 0)
        ShowQuantityAnim = GenericEaser::ease(this, FADE_TIME)->addProp("alpha", in ? 0 : alpha, in ? 1 : 0);
}

void CountBadge::pop(int step, const Callback<>& onDone) {
    const double scale = step > 0 ? 1.3 : 0.7;
    // Back to full size first, or a pop that cuts another short would start from a half-swollen
    // number.
    QuantityContainer->setScale(1);
    GenericEaser::scaleTo(QuantityContainer, scale, scale, StoreInLevelItemBase::QUANTITY_ANIM_CHANGE_TIME,
                          GenericEaser::WAVE, onDone)
        ->Reset = true;
}

} // namespace game_lib
