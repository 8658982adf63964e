// The game's social page, in a web view with a close button under it. The game goes on beneath.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class WebView;
}

namespace shell {

class TestNativeWebView : public Sprite {
public:
    TestNativeWebView();

    // Opens the page on a stage of this many pixels.
    void mouseClickHandler(int ww = 0, int hh = 0);

private:
    void createWebView(int ww, int hh);
    void closePage();

    Ref<WebView> _webView;
    Ref<Sprite> btn;
};

} // namespace shell
