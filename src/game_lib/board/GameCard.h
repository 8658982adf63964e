// Any card that the board shows, with its place in the cover graph, its hazard and the rule by which it plays.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class GameBoard;
class GameCard;
class Shake;

using CardList = std::vector<Ref<GameCard>>;

class GameCard : public QuelElementContainer {
public:
    static constexpr int SUIT_BACK = 0;
    static constexpr int SUIT_CLUBS = 1;
    static constexpr int SUIT_SPADES = 2;
    static constexpr int SUIT_DIAMONDS = 3;
    static constexpr int SUIT_HEARTS = 4;
    static constexpr int SUIT_BONUS = 5;   // the value is the bonus kind
    static constexpr int SUIT_POWERUP = 6; // the value is an item id

    static constexpr int BONUS_SKYBALL = 1;
    static constexpr int BONUS_WORM = 2;
    static constexpr int BONUS_EXPLOSIVE = 3;
    static constexpr int BONUS_CHANCE = 4;
    static constexpr int BONUS_LUCKYBOUNCE = 5;
    static constexpr int BONUS_FIRE = 6;
    static constexpr int BONUS_ZEREDUSWILD = 8; // the joker
    static constexpr int BONUS_PREMIUM_MAX = 8;

    static constexpr int HAZARD_NONE = 0;
    static constexpr int HAZARD_ROUGH = 1;
    static constexpr int HAZARD_WATER = 2;
    static constexpr int HAZARD_SAND_WEDGE = 3;
    static constexpr int HAZARD_CRABGRASS = 4;

    static constexpr int RANKS_PER_SUIT = 13;

    GameCard(int value, int suit);

    static Ref<GameCard> getRandomCard();
    static int randomSuit();
    // A snapshot of the state, with a plain face and no tap handling.
    static Ref<GameCard> cloneCard(const GameCard* card);
    // The rank rule alone: one apart, or the lowest and the highest.
    static bool ranksAreNeighbours(int a, int b);

    // A suit of 0 keeps the present one.
    void setValue(int value, int suit = 0);
    // Rebuilds the display. Call it after changing a field that shows.
    void setCardImage();
    const Ref<QuelImage>& cardImage() const { return baseImage; }
    void setDiscarded(bool isDiscard, bool left = false);
    // A face-down card that is turned on flips up.
    void setClickable(bool flag = true);

    bool isPlayableOn(const GameCard* discard) const;
    bool isOneAway(const GameCard* discard) const;
    bool isBonusCard() const { return Suit == SUIT_BONUS; }
    bool isJoker() const { return isBonusCard() && Value == BONUS_ZEREDUSWILD; }
    bool hasRank() const { return Suit >= SUIT_CLUBS && Suit <= SUIT_HEARTS; }
    bool hasWildRank() const;
    bool isNormalCard() const { return hasRank() && Special_CardType == HAZARD_NONE && !isLocked(); }
    int timeValue() const { return 0; }

    void shake();
    void setOriginalRotation(double degrees);
    int getOriginalRotation() const { return OriginalRotation; }
    bool getRotationSaved() const { return RotationSaved; }
    void setHorseshoe(bool flag);
    bool isHorseshoe() const { return Horseshoe; }

    int getSpecial_Card() const { return Special_CardType; }
    void removeSpecial_Card() { Special_CardType = HAZARD_NONE; }
    void removeSpecial_CardOverlay();
    // Only shows the number.
    void setSpecial_CardTimer(int count);
    void decrementSpecial_CardTimer();
    bool isLocked() const { return LockedBySpecial_Cards && !LockedBySpecial_Cards->empty(); }
    // Answers whether the card is unlocked now.
    bool removeSpecial_CardLock(GameCard* lockCard);
    void restoreSpecial_CardLock(GameCard* lockCard);
    void removeGlow();

    std::string toString() const { return toString(Value, Suit); }
    // The text form of a card of this value and suit, as in the log.
    static std::string toString(int value, int suit);

    int Suit;
    int Value;
    bool Facedown = false;
    bool StartedFacedown = false;
    // How many cards lie on this one, and the cards that this one lies on.
    int CoverCount = 0;
    CardList Covering;
    Weak<GameBoard> MyBoard;
    Weak<Shake> Shaking;
    bool RotationSaved = false;
    int OriginalRotation = 0;
    bool Horseshoe = false;
    bool IsDiscard = false;
    bool IsLeftDiscard = false; // on the second pile
    bool IsPlayed = false;
    // The discard on which the hint found this card playable.
    Weak<GameCard> DiscardCard;
    int Special_CardType = HAZARD_NONE;
    int Special_CardTimer = 0;
    // Only a card that was dealt locked has the list.
    std::optional<CardList> LockedBySpecial_Cards;
    bool IsSandTrap = false;
    bool Shown = false;
    bool Clickable = false;

protected:
    void bind() override;

private:
    void checkValue() const;
    int lockKind() const;
    Ref<QuelTexture> baseTexture() const;
    void addHazardOverlay();
    void addLock();
    void addCounter();
    void addGlow();
    void pulseGlow();
    void onMouseDown();

    Ref<QuelImage> baseImage;
    Ref<QuelImage> overlay;
    Ref<QuelTextRendered> counter;
    Ref<QuelImage> glow;
    Ref<GenericEaser> glowEaser;
};

} // namespace game_lib
