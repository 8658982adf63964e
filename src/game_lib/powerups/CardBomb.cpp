/*
 * Clears the free cards around a point with a circle that widens each frame. go starts the frame
 * listener, and each update enlarges Radius and calls the inherited scan, which comes back through
 * reaches and hitCard.
 */
#include "game_lib/powerups/CardBomb.h"

#include "game_lib/analytics/MiniLog.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/powerups/BonusCard.h"
#include "game_lib/settings/GameSettings.h"
#include "vux/messages/Perks.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr double BURST_TIME = 0.3;

} // namespace

// The cards right under the bomb can be hit, but not those under them.
CardBomb::CardBomb(GameCard* card)
    : CardSweep(card, GameSettings::BombRadius, msg::PerkBuff::PerkBuffType::EXPLOSIVE_SHOT_RADIUS),
      centre(card->position()) {
    // If the bomb lies on A and A lies on B, B becomes safe and A does not.
    for (const Ref<GameCard>& below : card->Covering)
        SafeCards.insert(SafeCards.end(), below->Covering.begin(), below->Covering.end());
}

void CardBomb::go() {
    TimeMan::frameListen(method(this, &CardBomb::onFrameUpdate));
    emitBurst(board->StageEffects, Particles::BombConfig, centre, BURST_TIME, Particles::BombTexture);
    SoundEffects::play("explosion");
    Card->removeFromParent();
}

void CardBomb::onFrameUpdate(const UpdateEvent& event) {
    Radius += Velocity * event.UpdateIdealDelta;
    scan();
    // Tested after the scan, so the last circle may exceed the limit: with 0.02 s frames and a
    // limit of 100, the fifth scan uses 106.
    if (Radius > MaxRadius)
        TimeMan::stopFrameListen(method(this, &CardBomb::onFrameUpdate));
}

bool CardBomb::reaches(const GameCard& target) const {
    // Measured to the card's position, not to its edge.
    return Point::distance(target.position(), centre) <= Radius;
}

void CardBomb::hitCard(GameCard* target) {
    if (!breakThroughOneLayer(target))
        return;
    // A card that stays is not counted.
    BonusCard::countCleared(board->Minilog->NumCardsClearedByExplosiveShot, "ClearedByExplosiveShot_500");
    clear(target, centre.x);
}

} // namespace game_lib
