// Edits to make to a template before it is drawn, each addressed by a dotted instance path.
//
//     NewDialogModList().setText("inst_txt", L("LEVEL")).hideElement("inst_button")
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Clip.h"

#include <optional>

namespace game_lib {

// An edit whose path names nothing is skipped.
class NewDialogModList {
public:
    // The text is centred in the container, or else in the instance `path` + "_bounds" if there is one.
    NewDialogModList& setText(const std::string& path, std::string text, const std::string& container = {},
                              const std::string& group = {});
    // The fields of a group all take the smallest of their font sizes.
    NewDialogModList& setTextGroup(const std::string& group, const std::string& path);
    NewDialogModList& setContainer(const std::string& path, const std::string& container);
    NewDialogModList& setFrame(const std::string& path, const Frame& frame);
    // The replacement takes the instance's name, depth and position. Paths still lead to the instance that left.
    NewDialogModList& setReplacementMC(const std::string& path, const Ref<DisplayObject>& replacement);
    // Fractions are cut off.
    NewDialogModList& setPosition(const std::string& path, double x, double y);
    NewDialogModList& movePosition(const std::string& path, double dx, double dy);
    NewDialogModList& setRotation(const std::string& path, double degrees);
    NewDialogModList& hideElement(const std::string& path);
    void reset() { *this = {}; }
    // A text that names every edit, so that equal texts draw equal pictures. None when a replacement is among them.
    std::optional<std::string> key() const;

    // Frames, replacements, texts, groups, positions, rotations and hides, in that order.
    void apply(Clip& clip) const;
    void applyFrames(Clip& clip) const;

private:
    struct Move {
        bool relative;
        int x;
        int y;
    };

    void applyReplacements(Clip& clip) const;
    void applyTexts(Clip& clip) const;
    void applyTextGroups(Clip& clip) const;
    void applyPlacements(Clip& clip) const;

    std::map<std::string, std::string> _textDictionary;
    std::map<std::string, std::string> _containerDictionary;
    std::map<std::string, std::vector<std::string>> _textGroupDictionary;
    std::vector<std::pair<std::string, Frame>> _framesList;
    std::map<std::string, Ref<DisplayObject>> _replacementMCDictionary;
    std::map<std::string, Move> _positionDictionary;
    std::map<std::string, int> _rotationDictionary;
    std::vector<std::string> _hideList;
};

} // namespace game_lib
