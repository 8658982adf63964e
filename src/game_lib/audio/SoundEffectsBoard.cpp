// The effects that are chosen by chance or by the state of the board.
#include "game_lib/audio/SoundEffects.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/GreatShotMeter.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/Settings.h"
#include "runtime/audio/Sound.h"
#include "runtime/host/Random.h"

namespace game_lib {

namespace {

constexpr int SUPER_COMBO_ITEM = 1011;
// With 4 cards in the pile the low-pile sound plays, with 5 the usual one.
constexpr int LOW_PILE_CARDS = 5;

constexpr std::array CARD_HITS = {"playcard1", "playcard2", "playcard3"};
// The repeated entry weights the draw: five of the six places lead to the same sound.
constexpr std::array GrumbletoeSfx = {
    "abandonLevelGrumbletoeA", "abandonLevelGrumbletoeNoLives", "abandonLevelGrumbletoeA",
    "abandonLevelGrumbletoeA", "abandonLevelGrumbletoeA",       "abandonLevelGrumbletoeA",
};

// Scales a random number below 1 to an index: 0.7 with three entries is 2.1, hence entry 2. The
// list must not be empty, as index 0 would already lie outside it.
template <class List>
const auto& anyOf(const List& list) {
    return list[static_cast<std::size_t>(Random::next() * static_cast<double>(list.size()))];
}

Ref<GameBoard> currentBoard() {
    return GameRoot::Singleton ? GameRoot::Singleton->CurrentBoard() : nullptr;
}

bool hasSuperCombos(const Ref<GameBoard>& board) {
    return board && board->Level && GameSettings::GreatShotBonusType() != GameSettings::GREAT_SHOT_NONE &&
           !PremiumItems::isLockedFromLevel(SUPER_COMBO_ITEM, board->Level->id);
}

} // namespace

// Where super combos apply, a combo below the first requirement gives none, without falling back
// to a random hit.
SoundEffects::Effect SoundEffects::playCardHit(int combo) {
    return hasSuperCombos(currentBoard()) ? playComboSound(combo) : playRandomCardHit();
}

SoundEffects::Effect SoundEffects::playRandomCardHit() {
    return play(anyOf(CARD_HITS));
}

void SoundEffects::playCardDrawSound() {
    if (const Ref<GameBoard> board = currentBoard(); board && board->Draw)
        play(board->Draw->length() < LOW_PILE_CARDS ? CardFlip5Cards : "cardflip");
}

void SoundEffects::playRandomGrumbletoeFailSounds() {
    play(anyOf(GrumbletoeSfx));
}

int SoundEffects::ladderStep(int combo, int (*requirement)(int tier)) {
    const int topStep = static_cast<int>(Greatshots.size()) - 1;
    int filledAt = requirement(0);
    int step = 0;
    // With requirements 6, 4 and 3, combos 6 and 10 are fills. Combos 7 to 9 give steps 0 to 2;
    // combo 11 passes the second fill, adds 4 - 1 = 3 and lands on step 3, right after combo 9. A
    // requirement of 0 ends the loop, which would otherwise make no progress.
    for (int tier = 1; combo > filledAt + requirement(tier) && requirement(tier) > 0; ++tier) {
        step += requirement(tier) - 1;
        filledAt += requirement(tier);
    }
    return std::clamp(step + combo - filledAt - 1, 0, topStep);
}

SoundEffects::Effect SoundEffects::playComboSound(int combo) {
    // playOnce() does not check for switched-off sound as play() does, so it is checked here.
    if (isSwitchedOff() || combo < GreatShotMeter::getGreatshotRequirement(0))
        return nullptr;
    if (GreatShotMeter::isComboAFill(combo))
        return playFillSound(GreatShotMeter::comboFills(combo));
    return playOnce(Greatshots[ladderStep(combo, &GreatShotMeter::getGreatshotRequirement)]);
}

SoundEffects::Effect SoundEffects::playFillSound(int fills) {
    // Fills 1, 2 and 3 take groups 0, 1 and 2, and fill 4 starts over at group 0; a count of 0
    // also takes group 0.
    const auto& group = GreatshotBonusSounds[std::max(fills - 1, 0) % GreatshotBonusSounds.size()];
    return playOnce(anyOf(group));
}

// Played without a count, so that a pause of all sounds drops it.
SoundEffects::Effect SoundEffects::playOnce(const Ref<Sound>& sound) {
    const Effect effect = make<PauseableSoundEffect>(sound, make<SoundTransform>(Settings::EffectsVolume));
    keep(effect);
    return effect->play();
}

} // namespace game_lib
