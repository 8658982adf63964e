/*
 * Counts unbroken plays and turns every full group of them into a combo, until the target is
 * reached. Each play or draw first saves the tally, so that cardZovavezi() can put it back, and
 * then rewrites the text lines. Once isMet() holds, the card events change nothing more.
 */
#include "game_lib/map/challenge/SweeperChallenge.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/locale/TextStyles.h"
#include "quelmar/QuelTextRendered.h"

#include <algorithm>
#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr double TEXT_SIZE = 24;
constexpr double LINE_PITCH = 35;

} // namespace

// The size is raised to at least 1 because cardPlayed() divides by it.
SweeperChallenge::SweeperChallenge(const Params& params)
    : _targetCombos(param(params, 0, DEFAULT_NUM_COMBOS)),
      _comboSize(std::max(1, param(params, 1, DEFAULT_COMBO_SIZE))) {}

void SweeperChallenge::buildUI(const std::string&) {
    const auto panel = board()->NewHUD->addChild(make<QuelElementContainer>());
    panel->setPosition(100, 30);
    panel->setScale(HUDContainer::upperHUDScale());
    for (Ref<QuelTextRendered>& line : lines) {
        line = make<QuelTextRendered>(256, 32, "", TextStyles::getTextFormat(TextStyles::YELLOW_GAME, TEXT_SIZE));
        line->setFilters(TextStyles::getTextFilters(TextStyles::YELLOW_GAME, TEXT_SIZE));
        // The count is read before the line is added, so the three lines sit at 0, 35 and 70.
        line->setY(LINE_PITCH * panel->numChildren());
        panel->addChild(line);
    }
    updatePanel();
}

void SweeperChallenge::cardPlayed(GameCard* card) {
    if (card->isBonusCard() || isMet())
        return;
    previous = current;
    // The streak runs on past a combo: with a size of 10, cards 10 and 20 each add one. The second
    // half is evaluated only on such a card, so combos rises nowhere else.
    if (++current.streak % _comboSize == 0 && ++current.combos == _targetCombos)
        onChallengeObjectiveComplete(true);
    updatePanel();
}

void SweeperChallenge::cardDrawn(bool, GameCard*) {
    if (isMet())
        return;
    previous = current;
    // A draw breaks the streak but keeps the combos already earned.
    current.streak = 0;
    updatePanel();
}

void SweeperChallenge::cardZovavezi(GameCard* card) {
    if ((card && card->isBonusCard()) || isMet())
        return;
    current = previous;
    updatePanel();
}

void SweeperChallenge::updatePanel() {
    lines[0]->setText(fmt::format("MISSION: {} COMBOS OF {}CARDS", _targetCombos, _comboSize));
    lines[1]->setText(fmt::format("COMBOS COMPLETED: {}/{}", current.combos, _targetCombos));
    lines[2]->setText(fmt::format("CURRENT COMBO: {}", current.streak));
}

} // namespace game_lib
