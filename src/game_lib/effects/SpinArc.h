// A card's spinning flight: to a discard pile, where it lands, or to any other point, where it vanishes.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/effects/BallisticArc.h"
#include "quelmar/QuelEmitter.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

class GameBoard;
class GameCard;

class SpinArc : public Object {
public:
    using Trail = Ref<QuelEmitter>;

    // With a negative index the card vanishes on arrival.
    static void spinArcToDiscard(GameCard* card, GameBoard* board, int indexPos, double x, double y,
                                 bool leftDiscard = false, const Trail& trail = {});
    static void spinArcToTimer(GameCard* card, GameBoard* board, const Trail& trail = {});
    // To some point of the bottom edge.
    static void spinArcRandom(GameCard* card, GameBoard* board, const Trail& trail = {});
    static void arcTo(GameCard* card, GameBoard* board, double x, double y, const Trail& trail = {});
    // A swoop, which cannot be stopped.
    static void spinArcToMultiplier(GameCard* card, GameBoard* board);

    // These leave the cards where they are. False when the card is not in flight.
    static bool stopSpinArc(GameCard* card);
    static void reset();

    // In fire mode, sets off a flame burst at the card and answers a trail for its flight; else none.
    static Trail ignite(GameCard* card, GameBoard* board);
    // Offers the card to a discard pile, on which it settles; a refused card drops out of sight.
    static Ref<GenericEaser> landOnPile(GameCard* card, GameBoard* board, int indexPos, bool leftDiscard,
                                        bool atMiddle = false, const Callback<>& onSettled = {});

    SpinArc(GameCard* card, GameBoard* board, Point dest, Trail trail, int indexPos = -1, bool leftDiscard = false,
            bool scale = false);

    const Ref<GameCard>& card() const { return MyCard; }

private:
    void onFrameUpdate(const UpdateEvent& event);
    void dragTrail(Point movement);
    void arrive();
    void stopFlying();
    void unregister();

    static inline std::vector<Ref<SpinArc>> SpinArcs;

    Ref<GameCard> MyCard;
    Weak<GameBoard> Board;
    BallisticArc arc;
    Trail ParticleTrail;
    int IndexPos;
    bool LeftDiscard;
    bool Scale;
    Ref<GenericEaser> FinisherAnim;
};

} // namespace game_lib
