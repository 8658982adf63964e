#include "shell/ShellWidgets.h"

#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/player/PlayerItems.h"
#include "runtime/display/InputEvents.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

namespace shell {

namespace {

constexpr const char* LATIN_FONT = "Berlin Sans FB Bold";
const std::map<std::string, const char*> DEVICE_FONTS = {
    {"ko-KR", "HY헤드라인B"}, {"zh-CN", "方正琥珀简体"}, {"ja-JP", "TT-JTC江戸文字「風雲」P"}};

} // namespace

void setCaption(const Clip& clip, std::string_view path, std::string_view text) {
    auto* field = clip.get<TextField>(path);
    const auto deviceFont = DEVICE_FONTS.find(LocalizedStrings::Locale);
    const bool embedded = deviceFont == DEVICE_FONTS.end();
    TextFormat format;
    format.font = embedded ? LATIN_FONT : deviceFont->second;
    field->setDefaultTextFormat(format);
    field->setEmbedFonts(embedded);
    Util::setText(field, text, false);
}

void showBalance(const Clip& clip, std::string_view path) {
    setCaption(clip, path, std::to_string(PlayerItems::getTokens()));
}

void onTap(const Clip& clip, std::string_view path, const Listener& listener, const char* type) {
    Clip* button = clip.get(path);
    button->buttonMode = true;
    button->mouseChildren = false;
    button->addEventListener(type, listener);
}

void offTap(const Clip& clip, std::string_view path, const Listener& listener) {
    clip.get(path)->removeEventListener(MouseEvent::CLICK, listener);
}

} // namespace shell
