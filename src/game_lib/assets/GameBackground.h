// What one world shows behind its levels: a picture, and the decorations over it.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelTextureAtlas.h"

namespace game_lib {

struct Decoration {
    std::string name;       // a texture of the foreground atlas
    std::string align = {}; // "left", "right" or neither
    Point scale = {1, 1};
    Point offset = {};
    double rotation = 0;
    uint32_t tint = 0; // 0 is none
};

class GameBackground : public Object {
public:
    explicit GameBackground(Ref<QuelTexture> backgroundTexture, Ref<QuelTextureAtlas> foregroundAtlas = {},
                            std::vector<Decoration> foregroundElements = {}, std::string storeForeground = "foreground")
        : texture(std::move(backgroundTexture)), atlas(std::move(foregroundAtlas)),
          decorations(std::move(foregroundElements)), storeForeground(std::move(storeForeground)) {}

    const Ref<QuelTexture>& backgroundTexture() const { return texture; }
    const Ref<QuelTextureAtlas>& foregroundAtlas() const { return atlas; }
    const std::vector<Decoration>& foregroundElements() const { return decorations; }
    Ref<QuelTexture> storeForegroundTexture() const { return atlas ? atlas->findTexture(storeForeground) : nullptr; }

private:
    Ref<QuelTexture> texture;
    Ref<QuelTextureAtlas> atlas;
    std::vector<Decoration> decorations;
    std::string storeForeground;
};

} // namespace game_lib
