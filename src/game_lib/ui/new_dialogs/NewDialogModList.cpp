/*
 * Records edits to a template clip by dotted path and later plays them back on a clip. The setters
 * only store and return the list for chaining; the clip is touched in apply, where each step looks
 * its paths up anew. Edits kept in maps hold one value per path, so the last call wins, while
 * frames, group members and hides are lists that keep every call in order. key reads the same
 * containers, so a new kind of edit has to go into both key and apply.
 */
#include "game_lib/ui/new_dialogs/NewDialogModList.h"

#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "runtime/text/TextField.h"
#include "zqf/Util.h"

namespace game_lib {

using clips::getElementFromTagName;

NewDialogModList& NewDialogModList::setText(const std::string& path, std::string text, const std::string& container,
                                            const std::string& group) {
    _textDictionary[path] = std::move(text);
    // An empty container leaves an earlier one for the path in force, so a text can be changed
    // alone.
    if (!container.empty())
        setContainer(path, container);
    return setTextGroup(group, path);
}

NewDialogModList& NewDialogModList::setTextGroup(const std::string& group, const std::string& path) {
    if (!group.empty() && !path.empty())
        _textGroupDictionary[group].push_back(path);
    return *this;
}

NewDialogModList& NewDialogModList::setContainer(const std::string& path, const std::string& container) {
    _containerDictionary[path] = container;
    return *this;
}

NewDialogModList& NewDialogModList::setFrame(const std::string& path, const Frame& frame) {
    _framesList.emplace_back(path, frame);
    return *this;
}

NewDialogModList& NewDialogModList::setReplacementMC(const std::string& path, const Ref<DisplayObject>& replacement) {
    _replacementMCDictionary[path] = replacement;
    return *this;
}

NewDialogModList& NewDialogModList::setPosition(const std::string& path, double x, double y) {
    // Shares its entry with movePosition, so the two replace each other and don't add up:
    // setPosition to 10, 5 and then movePosition by 3, 0 leaves only the move by 3.
    _positionDictionary[path] = {false, toInt(x), toInt(y)};
    return *this;
}

NewDialogModList& NewDialogModList::movePosition(const std::string& path, double dx, double dy) {
    _positionDictionary[path] = {true, toInt(dx), toInt(dy)};
    return *this;
}

NewDialogModList& NewDialogModList::setRotation(const std::string& path, double degrees) {
    _rotationDictionary[path] = toInt(degrees);
    return *this;
}

NewDialogModList& NewDialogModList::hideElement(const std::string& path) {
    _hideList.push_back(path);
    return *this;
}

std::optional<std::string> NewDialogModList::key() const {
    // A replacement is a live object, and its name and path wouldn't tell how it looks.
    if (!_replacementMCDictionary.empty())
        return std::nullopt;
    // Control characters keep the parts apart, since no path or text holds them.
    std::string key;
    // A record is kind, 0x1f, path, 0x1f, value, 0x1e, so hiding inst_button adds hide,
    // inst_button and an empty value.
    const auto add = [&key](std::string_view kind, const std::string& path, std::string_view value = {}) {
        key += fmt::format("{}\x1f{}\x1f{}\x1e", kind, path, value);
    };
    // Maps iterate in sorted order, so the order in which texts were set doesn't alter the key.
    // The order of frames, group members and hides does.
    for (const auto& [path, text] : _textDictionary)
        add("text", path, text);
    for (const auto& [path, container] : _containerDictionary)
        add("in", path, container);
    for (const auto& [group, paths] : _textGroupDictionary)
        for (const std::string& path : paths)
            add("group", group, path);
    // Separate kinds keep frame number 2 apart from a label that reads 2.
    for (const auto& [path, frame] : _framesList)
        add(frame.label.empty() ? "frame" : "label", path, frame.toString());
    for (const auto& [path, move] : _positionDictionary)
        add(move.relative ? "by" : "at", path, fmt::format("{},{}", move.x, move.y));
    for (const auto& [path, degrees] : _rotationDictionary)
        add("turn", path, std::to_string(degrees));
    for (const std::string& path : _hideList)
        add("hide", path);
    return key;
}

void NewDialogModList::apply(Clip& clip) const {
    applyFrames(clip);
    applyReplacements(clip);
    applyTexts(clip);
    applyTextGroups(clip);
    applyPlacements(clip);
    for (const std::string& path : _hideList)
        if (DisplayObject* instance = getElementFromTagName(clip, path))
            instance->setVisible(false);
}

void NewDialogModList::applyFrames(Clip& clip) const {
    for (const auto& [path, frame] : _framesList) {
        DisplayObject* instance = getElementFromTagName(clip, path);
        auto* timeline = dynamic_cast<Clip*>(instance);
        // An instance that isn't a clip is traced just like a missing frame; a path that finds
        // nothing is passed over silently.
        if (instance && !(timeline && clips::tryShowFrame(*timeline, frame)))
            trace("NewDialogBase - frame does not exist " + frame.toString());
    }
}

void NewDialogModList::applyReplacements(Clip& clip) const {
    for (const auto& [path, replacement] : _replacementMCDictionary) {
        DisplayObject* instance = getElementFromTagName(clip, path);
        if (!instance || !instance->parent() || !replacement)
            continue;
        // Inserting at the old instance's index before removing it gives the replacement the same
        // depth. Once removed, the old one has no parent to ask.
        instance->parent()->addChildAt(replacement, instance->parent()->getChildIndex(instance));
        instance->removeFromParent();
        replacement->setName(instance->name());
        replacement->setPosition(instance->x(), instance->y());
    }
}

void NewDialogModList::applyTexts(Clip& clip) const {
    // Only paths with a text are walked, so a container set for a path without one centres
    // nothing.
    for (const auto& [path, text] : _textDictionary) {
        auto* field = dynamic_cast<TextField*>(getElementFromTagName(clip, path));
        Util::setText(field, text);
        const auto container = _containerDictionary.find(path);
        const bool hasContainer = field && container != _containerDictionary.end();
        clips::centerTextInBounds(field,
                                  getElementFromTagName(clip, hasContainer ? container->second : path + "_bounds"));
    }
}

void NewDialogModList::applyTextGroups(Clip& clip) const {
    for (const auto& [group, paths] : _textGroupDictionary) {
        std::vector<TextField*> fields;
        double smallest = INFINITE;
        for (const std::string& path : paths) {
            if (auto* field = dynamic_cast<TextField*>(getElementFromTagName(clip, path))) {
                fields.push_back(field);
                smallest = std::min(smallest, *field->defaultTextFormat().size);
            }
        }
        // With sizes 24, 18 and 20 the group settles on 18, and the field already at 18 is left
        // alone.
        for (TextField* field : fields)
            if (field->defaultTextFormat().size != smallest)
                field->setTextFormat({.size = smallest});
    }
}

void NewDialogModList::applyPlacements(Clip& clip) const {
    // A relative move counts from where the instance stands now, so x 40 moved by 3 gives 43.
    // Applying the list twice to one clip moves it twice.
    for (const auto& [path, move] : _positionDictionary)
        if (DisplayObject* instance = getElementFromTagName(clip, path))
            instance->setPosition(move.x + (move.relative ? instance->x() : 0),
                                  move.y + (move.relative ? instance->y() : 0));
    for (const auto& [path, degrees] : _rotationDictionary)
        if (DisplayObject* instance = getElementFromTagName(clip, path))
            instance->setRotation(degrees);
}

} // namespace game_lib
