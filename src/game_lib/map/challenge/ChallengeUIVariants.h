// The meters that add a part or two to the plain one.
#pragma once

#include "game_lib/map/challenge/ChallengeUI.h"

namespace game_lib {

// Its bar turns red while a mistake stands.
class ChallengeUINoMistake : public ChallengeUI {
public:
    using ChallengeUI::ChallengeUI;

    void challengeFailed() override;
    void resetChallenge() override;

protected:
    void create() override;

private:
    void swap(const Ref<QuelImage>& incoming, const Ref<QuelImage>& outgoing);

    Ref<QuelImage> _progressFail;
};

// A bar for each of the two modes that make up fever.
class ChallengeUIFever : public ChallengeUI {
public:
    using ChallengeUI::ChallengeUI;

    void setFlawlessProgress(double fraction) { progress.moveTo(fraction); }
    void setFireProgress(double fraction) { fire.moveTo(fraction); }

protected:
    void create() override;
    void displayMiddle() override;

private:
    Bar fire;
};

// Shows the colours from which the next card must come.
class ChallengeUIAlt : public ChallengeUI {
public:
    using ChallengeUI::ChallengeUI;

    // The suit of the discard.
    void setCardSuit(int suit);

protected:
    void create() override;
    void display() override;

private:
    Ref<QuelImage> createSwatch(int frame) const;

    Ref<QuelTextRendered> _next;
    Ref<QuelImage> _black;
    Ref<QuelImage> _red;
};

} // namespace game_lib
