// An objective's meter in the upper HUD: its face, bar and count, the description behind it, and its celebration.
#pragma once

#include "game_lib/ui/ContainerBase.h"

namespace zqf {
class GenericEaser;
}

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class ChallengeShade;

class ChallengeUI : public ContainerBase {
public:
    // Joins the current board's HUD.
    ChallengeUI(std::string type, const std::string& description);
    ~ChallengeUI() override;

    // An empty text leaves the count as it is.
    void setProgress(double fraction, const std::string& text);
    const std::string& countText() const;
    // The banner, and later the reminder to clear the remaining cards.
    void showChallengeMet();
    virtual void challengeFailed() {}
    virtual void resetChallenge() {}

    void showShade();
    void hideShade();
    void shake();

protected:
    struct BarArt {
        const char* barClip;
        const char* barSlot;
        const char* capClip;
        const char* capSlot;
    };
    static const BarArt PLAIN_BAR;
    static const BarArt FIRE_BAR;

    // A progress bar with the cap that follows its end.
    struct Bar {
        void moveTo(double fraction);

        Ref<QuelImage> image;
        Ref<QuelImage> cap;
        double fullScale = 1;
        Ref<GenericEaser> imageEaser;
        Ref<GenericEaser> capEaser;
    };

    void constructed() override;
    void create() override;
    void display() override;
    void destroy() override { removeChildren(); }
    // What lies between the back and the face.
    virtual void displayMiddle();

    // A fresh copy of the layout at the objective's frame.
    Ref<Clip> createLayout() const;
    Bar createBar(const BarArt& art);

    const std::string type;
    Bar progress;
    Ref<QuelTextRendered> _count;
    Ref<QuelElementContainer> _success;

private:
    void createElements(bool clearMode);
    Ref<QuelImage> createBack(bool clearMode) const;
    Ref<QuelImage> createFore(bool clearMode) const;
    void createSuccess();
    void onClick();
    void startFanfare();
    void showBanner();
    void showClearAllCards();
    void returnAsReminder(double restY);

    Ref<QuelImage> _back;
    Ref<QuelImage> _fore;
    Ref<ChallengeShade> _shade;
    Ref<QuelTextRendered> _successText;
    Ref<QuelImage> _successCheck;
};

} // namespace game_lib
