// The base of the dialogs that introduce a feature of the map. It closes by flying the feature's icon to the footer,
// and offers a burst of coins that the player taps to collect. The burst credits nothing; it moves the shown counter.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class BezierTranslate;

class NewFeatureDialog : public NewDialogBase {
public:
    using NewDialogBase::NewDialogBase;

    void close(Completion<> onClosed = {}) override;

protected:
    virtual void sendFeatureUnlockedSignal() = 0;
    virtual void onIconArrival() = 0;
    virtual void onTokensCollected() {}
    // Unlike the base's, it does not clean up.
    void animateDialogOut(Completion<> onHidden) override;

    // `endPos` is in the space of the dialog's parent.
    void flyIcon(Point endPos, double animTime = 1, double endRotation = 0, double endScale = 0.5,
                 double bezierProj = 0.5);

    // The direction is in degrees: 0 is right, and 90 down.
    void spawnTokensAt(Point origin, double direction, int numTokens, int maxTokens = 5, double delayStep = 0.5);
    void addToken(double delay, Point startPoint, Point bouncePoint, Point endPoint, int incrementFactor);
    // False when there was no token to send.
    bool startCollectingTokens(double step = 0.1);
    void clearTokens();

    Ref<QuelElement> _icon;
    Ref<StretchableButton> _button;
    Ref<QuelTexture> _tokenTexture;

private:
    class Token;

    void collectAll() { startCollectingTokens(); }
    void onClickToken(Event& event);
    void bank(Token* token);

    std::vector<Ref<Token>> _tokensContainer;
};

} // namespace game_lib
