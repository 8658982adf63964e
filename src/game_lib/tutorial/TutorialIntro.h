// Introduces the limited draw pile: six card backs fly from the dialog into it while its counter climbs.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class GameBoard;

class TutorialIntro : public NewDialogBase {
public:
    // `next` runs when the last card has landed.
    static void showLevel3Intro(Completion<> next);

    explicit TutorialIntro(std::string text);
    void cleanup() override;

protected:
    void createDialogElements() override;
    void onDialogReady() override;

private:
    Ref<QuelImage> makeCardBack(int slot);
    void fillPile();
    void fly(int flight);
    void spin();
    void land(QuelImage* card);

    // A card turns by the same step on each frame of its spin.
    struct Spin {
        Ref<QuelImage> card;
        double step;
        int framesLeft;
    };

    std::string text;
    Weak<GameBoard> board;
    Ref<StretchableButton> okButton;
    std::vector<Ref<QuelImage>> flyingCards;
    std::vector<Spin> spins;
    int landed = 0;
};

} // namespace game_lib
