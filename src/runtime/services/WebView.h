// A web page shown over the stage. A desktop has no provider.
#pragma once

#include "runtime/core/Core.h"

namespace runtime {

struct WebViewOptions {
    bool inlineMedia = false;
    bool bounces = true;
    bool mediaNeedsUserAction = true;
    bool zooms = false;
    std::uint32_t backgroundColor = 0xFFFFFF;
    bool drawsBackground = true;
};

class WebView : public Object {
public:
    // Describes a change of location, a finished load, an error, a script's answer or message, or a tap.
    Callback<const std::string&> onNotice;
    // Gets each new address. It may dispose of the view.
    Callback<const std::string&> onLocationChange;

    virtual void load(const std::string& address) = 0;
    virtual void dispose() = 0;
};

class WebViewKit : public Object {
public:
    static inline Ref<WebViewKit> provider;

    virtual Ref<WebView> create(const Rectangle& viewport, const WebViewOptions& options) = 0;
};

} // namespace runtime
