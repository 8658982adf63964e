// A level's objective.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class LevelChallenge : public EventDispatcher {
public:
    using Params = std::vector<int>;

    static bool requiresParam(const std::string& type) { return type != "clearTab"; }      // PENDING
    static bool isNumericChallenge(const std::string& type) { return type != "clearTab"; } // PENDING
    static std::string getDescription(const std::string&, const Params&) { return ""; }    // PENDING
    static Ref<LevelChallenge> buildChallenge(const std::string&, const Params&) {
        return make<LevelChallenge>();
    } // PENDING
};

} // namespace game_lib
