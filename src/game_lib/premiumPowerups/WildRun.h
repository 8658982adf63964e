// The mega powerup under which every free card plays, and flies away. It ends by the count of cards, not by time.
#pragma once

#include "game_lib/premiumPowerups/MegaPowerupBase.h"
#include "quelmar/QuelEmitter.h"

namespace game_lib {

class GameBoard;
class GameCard;

class WildRun : public MegaPowerupBase {
public:
    static bool isActive() { return _active; }

    WildRun();

    void start(double scale, Completion<> onEnded = {}, bool preview = false) override;
    void stop() override;
    void cleanup() override;
    // For a card that the board has just played and scored.
    void sendCardToPinata(GameCard* card);

private:
    void dance();
    void startDiscoLights();

    static inline bool _active = false;
    static inline Weak<WildRun> Instance;

    Weak<GameBoard> board;
    Ref<QuelEmitter> _emitter;
    int _numCardsCleared = 0;
};

} // namespace game_lib
