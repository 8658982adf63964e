/*
 * Draws the e-mail and password form and asks the sign-in service whether the two are right.
 * submit() sends them in one request, and onReply() looks for a JSON object in the answer. A reply
 * with a token goes to the owner's callback, which is left to close the window; any other keeps
 * the form open for another try. The field and button helpers above the class serve the form, and
 * makeCancelButton also serves the web page's window.
 */
#include "game_lib/login/ZQIDLoginForm.h"

#include "runtime/core/Json.h"
#include "runtime/display/Clip.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/InputEvents.h"
#include "runtime/text/TextField.h"
#include "zqf/AppBase.h"
#include "zqf/net/RestHelper.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLUE = 0x2A6FD0;
constexpr Rectangle PANEL{0, 60, 520, 260};
constexpr double CORNER_RADIUS = 12;
constexpr double MARGIN = 28;
constexpr double LABEL_WIDTH = 140;
constexpr double ROW_TEXT_SIZE = 20;
constexpr double BUTTONS_TOP = 172;
constexpr double BUTTON_HEIGHT = 58;
constexpr double BUTTON_INSET = 8;
constexpr double CAPTION_SIZE = 28;
constexpr double CAPTION_LIFT = 4;

Ref<TextField> makeField(std::string_view text, double size, double width, uint32_t color = BLACK,
                         TextAlign align = TextAlign::Left) {
    const auto field = make<TextField>();
    field->setDefaultTextFormat({.font = "Berlin Sans FB Bold", .size = size, .color = color, .align = align});
    field->setBoxSize(width, 1.2 * size + 2 * TextField::GUTTER);
    field->setText(text);
    return field;
}

Ref<Sprite> makeButton(std::string_view artName, std::string_view label, uint32_t color, const Listener& onTap) {
    const auto button = make<Sprite>();
    const auto art = ClipLibrary::create("link_ButtonArray")->get<Clip>(artName);
    // The art keeps the place it has within its library clip, so it is moved to the button's left
    // edge.
    art->setX(0);
    button->addChild(art);
    const auto caption = makeField(label, CAPTION_SIZE, ZQIDLoginForm::BUTTON_WIDTH, color, TextAlign::Center);
    caption->setY((BUTTON_HEIGHT - caption->height()) / 2 - CAPTION_LIFT);
    button->addChild(caption);
    // Clicks on the art or the caption then count as clicks on the button itself.
    button->mouseChildren = false;
    button->addEventListener(MouseEvent::CLICK, onTap);
    return button;
}

// The service wraps one flat object in other text. Undefined when there is none.
Value firstObjectIn(const std::string& text) {
    // The object ends at the first closing brace, so one with another object inside would be cut
    // short and fail to parse. For ok{"a":1}x the braces are at 2 and 8, and the 7 characters
    // between and including them are parsed.
    const size_t begin = text.find('{');
    const size_t end = text.find('}');
    // A missing opening brace is covered too, as npos is greater than any position.
    if (end == std::string::npos || begin > end)
        return {};
    try {
        return parseJson(text.substr(begin, end - begin + 1));
    } catch (const Error&) {
        return {};
    }
}

} // namespace

ZQIDLoginForm::ZQIDLoginForm(std::string host, Callback<const Value&> onAccepted, const Listener& onCancel)
    : host(std::move(host)), onAccepted(std::move(onAccepted)) {
    setX((AppBase::ScreenWidth - PANEL.width) / 2);
    setY(PANEL.y);
    graphics.lineStyle(4, BLUE);
    graphics.beginFill(WHITE);
    // The call takes the diameter of the corners, hence twice the radius.
    graphics.drawRoundRect(0, 0, PANEL.width, PANEL.height, 2 * CORNER_RADIUS);
    graphics.endFill();

    email = addRow("EMAIL", 44);
    password = addRow("PASSWORD", 104);
    password->setDisplayAsPassword(true);

    const auto logIn = makeButton("inst_Green_Med", "LOG IN", WHITE, method(this, &ZQIDLoginForm::submit));
    const auto cancel = makeCancelButton(onCancel);
    // The buttons stand 8 to either side of the middle: this one runs from 52 to 252, and the
    // cancel button starts at 268.
    logIn->setX(PANEL.width / 2 - BUTTON_INSET - BUTTON_WIDTH);
    cancel->setX(PANEL.width / 2 + BUTTON_INSET);
    for (const auto& button : {logIn, cancel}) {
        button->setY(BUTTONS_TOP);
        addChild(button);
    }
}

Ref<Sprite> ZQIDLoginForm::makeCancelButton(const Listener& onTap) {
    return makeButton("inst_Orange_Med", "CANCEL", BLACK, onTap);
}

Ref<TextField> ZQIDLoginForm::addRow(std::string_view label, double top) {
    const auto caption = makeField(label, ROW_TEXT_SIZE, LABEL_WIDTH);
    caption->selectable = false;
    caption->setX(MARGIN);
    // The input takes what the label and both margins leave: 520 - 56 - 140 = 324, from 168 to
    // 492.
    const auto input = makeField("", ROW_TEXT_SIZE, PANEL.width - 2 * MARGIN - LABEL_WIDTH);
    input->type = TextFieldType::Input;
    input->setBorder(true);
    input->setX(MARGIN + LABEL_WIDTH);
    for (const auto& field : {caption, input}) {
        field->setY(top);
        addChild(field);
    }
    return input;
}

// The service takes the password in the query, so this address must never reach the log.
void ZQIDLoginForm::submit() {
    // An address without a host would make the path's first name the host, and send the password there.
    if (host.empty())
        return onReply(nullptr);
    // Both values are encoded, or a character such as & or # in a password would end the parameter
    // early.
    RestHelper::get(fmt::format("https://{}/tovrik/signin/post?action=login&persistent=yes&email_login={}&pass={}",
                                host, urlEncode(email->text()), urlEncode(password->text())),
                    method(this, &ZQIDLoginForm::onReply));
}

void ZQIDLoginForm::onReply(const Value& text) {
    // The answer can arrive after the window was closed and the form taken off the display.
    // Without this check a login the player had cancelled would still go through.
    if (!parent())
        return;
    const Value reply = firstObjectIn(text.toString());
    // Success without a token is treated as a failure, which keeps the promise that the callback's
    // reply holds one.
    if (reply["success"].toBool() && reply["usertoken"].toBool()) {
        onAccepted(reply);
        return;
    }
    // The e-mail field doubles as the place for the message, so the player has to type both values
    // again.
    email->setText("Error");
    password->setText("");
}

} // namespace game_lib
