// The share sheet and the platform's screenshots. A provider reports between frames. A desktop has none.
#pragma once

#include "runtime/core/Core.h"

namespace runtime {

class Bitmap;

struct ShareResult {
    // Complete means that the player has confirmed the share.
    enum class Outcome { Complete, Cancelled, Failed, Closed };

    Outcome outcome = Outcome::Closed;
    std::string activityType{};
    std::string error{};
};

class ShareKit : public Object {
public:
    static inline Ref<ShareKit> provider;

    Callback<const ShareResult&> onResult;

    virtual bool canShare() const = 0;
    virtual void share(const std::string& text, const std::string& link) = 0;
};

// Screenshots arrive unasked.
struct ImageKit {
    static inline Callback<const Ref<Bitmap>&> onScreenshot;
    static inline Callback<const std::string&> onScreenshotError;
};

} // namespace runtime
