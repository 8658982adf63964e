// The coins that new stars scatter over a result. They fly to the top bar when tapped, or soon by themselves.
#pragma once

#include "game_lib/Prelude.h"

namespace quelmar {
class QuelTexture;
}

namespace game_lib {

// The player has the coins already; these only raise the count that the top bar shows. They outlive their dialog.
class StarCoins : public Object {
public:
    explicit StarCoins(Callback<> onAllLanded);
    ~StarCoins() override;

    // `from` is in the top layer.
    void scatter(int star, int granted, Point from);
    // Hurries the coins on screen away, and drops those still to come.
    void collectAll();
    bool isAnimating() const { return tokensToCome > 0 || !_tokensContainer.empty(); }

private:
    class Token;

    void addToken(Point startPoint, Point endPoint, int incrementFactor);
    void scheduleCollection(double delay);
    void collectInTurn();
    void startCollectingTokens(double step);
    void onClickToken(Event& event);
    void flyTokenToBank(const Ref<Token>& token, double delay);
    void removeToken(const Ref<Token>& token);

    Callback<> onAllLanded;
    Ref<QuelTexture> _tokenTexture;
    std::vector<Ref<Token>> _tokensContainer;
    int tokensToCome = 0;
    double lastTokenTime = 0;
};

} // namespace game_lib
