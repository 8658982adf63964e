// Changes a tableau card before the player's eyes: a bounce, a burst, and a wipe that uncovers the new face.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelImage.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

class GameCard;
class PauseableSoundEffect;

class ConvertCard : public Object {
public:
    // With `flip` the card ends face up.
    static Ref<ConvertCard> convertCard(GameCard* card, int toValue, int toSuit, bool flip = true,
                                        double convertTime = 0.5, double delay = 0, Completion<> onComplete = {});
    // These end early and call back. Without `complete`, a card whose wipe has not begun stays what it was.
    static void stopConvert(GameCard* card, bool complete = false);
    static void stopAll(bool complete = false);
    // Drops every conversion without calling back.
    static void reset();
    static bool isCardConverting(const GameCard* card) { return bool(conversionOf(card)); }

    ConvertCard(GameCard* card, int toValue, int toSuit, bool flip, double convertTime, Completion<> onComplete);

    const Ref<GameCard>& getCard() const { return Card; }
    int toValue() const { return ToValue; }
    int toSuit() const { return ToSuit; }

private:
    static Ref<ConvertCard> conversionOf(const GameCard* card);

    void bounce();
    void burst();
    void reveal();
    void wipeAway(const Ref<QuelTexture>& face);
    void stop(bool complete);
    void finish();
    void release();

    static inline std::vector<Ref<ConvertCard>> CardConversions;

    Ref<GameCard> Card;
    int ToValue;
    int ToSuit;
    bool Flip;
    double ConvertTime;
    Completion<> OnComplete;
    Point scaleAtRest;
    Ref<GenericEaser> BounceAnim;
    Ref<GenericEaser> MaskAnim;
    Ref<GenericEaser> ParticleAnim;
    Ref<QuelImage> oldFace;
    Ref<QuelEmitter> SparkleParticles;
    Ref<PauseableSoundEffect> SoundEffect;
};

} // namespace game_lib
