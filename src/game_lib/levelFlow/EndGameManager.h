// Closes the books on a level: records the result, queues it for the server, sends it and applies the reply.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class GameBoard;

class EndGameManager {
public:
    EndGameManager() = delete;

    // `onReply` gets the error of the delivery, or null, once the reply has been applied.
    static void sendEndGameMessage(GameBoard* board, Completion<const ErrorEvent*> onReply = {});

    // Whether the player has come far enough to be granted coins for stars.
    static bool earnsCoins();

    // What the reply granted; kept until clearGrantedItems. The list has an entry for each star.
    static int tokensGrantedCount() { return _tokensGrantedCount; }
    static const std::vector<int>& tokensGrantedArray() { return _tokensGrantedArray; }
    static const Ref<msg::SeasonPointsInfo>& seasonsGrantedInfo() { return _seasonsGrantedInfo; }
    // Coins are due for the game, and the server has not acknowledged it.
    static bool showOfflineMessage() { return _showOfflineMessage; }
    static void clearGrantedItems();

private:
    static Value saveGame(const Ref<msg::GameEnd>& record);
    static void removeGame(const Value& savedGame);
    static void deliver(const Ref<msg::GameEnd>& record, const Value& savedGame,
                        const Completion<const ErrorEvent*>& onReply);
    static void onEndGameReply(const ErrorEvent* error, const Ref<msg::GameEndReply>& reply,
                               const msg::GameEnd& request, const Value& savedGame);
    static void applyReply(msg::GameEndReply& reply);

    static inline bool _showOfflineMessage = false;
    static inline std::vector<int> _tokensGrantedArray;
    static inline int _tokensGrantedCount = 0;
    static inline Ref<msg::SeasonPointsInfo> _seasonsGrantedInfo;
};

} // namespace game_lib
