// The device's scheduled notifications and the badge on the game's icon. A desktop has no provider.
#pragma once

#include "runtime/core/Core.h"

namespace runtime {

class NotificationKit : public Object {
public:
    static inline Ref<NotificationKit> provider;

    virtual void cancelAll() = 0;
    virtual void setBadge(int number) = 0;
};

} // namespace runtime
