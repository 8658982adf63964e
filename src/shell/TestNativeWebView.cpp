/*
 * Opens the social page in a native web view over the stage and puts a close button beneath it.
 * mouseClickHandler creates both and loads the address, and closePage removes both, so the page
 * can be opened again. A non-null _webView marks the page as open.
 */
#include "shell/TestNativeWebView.h"

#include "game_lib/settings/ServiceSettings.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/services/WebView.h"

#include <cmath>

namespace shell {

namespace {

constexpr double PAGE_HEIGHT = 0.9;
constexpr WebViewOptions OPTIONS{.inlineMedia = true,
                                 .bounces = false,
                                 .mediaNeedsUserAction = false,
                                 .zooms = true,
                                 .backgroundColor = 0xCED2D0,
                                 .drawsBackground = false};

} // namespace

TestNativeWebView::TestNativeWebView() = default;

void TestNativeWebView::mouseClickHandler(int ww, int hh) {
    // One page at a time: a second request while it is open is ignored.
    if (!WebViewKit::provider || _webView)
        return;
    createWebView(ww, hh);
    _webView->load(ServiceSettings::SocialPageAddress);
}

void TestNativeWebView::createWebView(int ww, int hh) {
    // The page takes the top nine tenths. On a 1024 by 768 stage it is 691 high, and the button
    // sits at (512, 691.2).
    _webView = WebViewKit::provider->create({0, 0, double(ww), std::floor(hh * PAGE_HEIGHT)}, OPTIONS);
    _webView->onNotice = [](const std::string& notice) { trace("web view: " + notice); };
    btn = clips::createStopped("CloseWeb");
    btn->setPosition(ww / 2.0, hh * PAGE_HEIGHT);
    btn->addEventListener(MouseEvent::CLICK, method(this, &TestNativeWebView::closePage));
    stage()->addChild(btn);
}

void TestNativeWebView::closePage() {
    // Notices are cut off before the view is disposed of, so closing it logs none.
    _webView->onNotice = nullptr;
    btn->removeAllEventListeners();
    std::exchange(btn, nullptr)->removeFromParent();
    std::exchange(_webView, nullptr)->dispose();
}

} // namespace shell
