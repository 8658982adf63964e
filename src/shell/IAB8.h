// The billing client of the coin packs.
#pragma once

#include "game_lib/Prelude.h"

namespace shell {

class IAB8 : public Object {
public:
    void restorePurchases() {} // PENDING
};

} // namespace shell
