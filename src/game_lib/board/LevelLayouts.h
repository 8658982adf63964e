// The layouts of the level in play, which it hands to the board one tableau at a time.
#pragma once

#include "game_lib/board/LevelLayoutsMobile.h"

namespace game_lib {

class LevelDescriptor;

class LevelLayouts {
public:
    using List = std::vector<Ref<LevelLayout>>;

    LevelLayouts() = delete;

    // Always the built-in layout.
    static Ref<LevelLayout> getLayout(int id) { return LevelLayoutsMobile::getTableau(id); }
    // From an id, for which a downloaded file goes first; from a layout, a JSON text or a parsed document; or from a
    // board, which gives the layout of its next tableau.
    static Ref<LevelLayout> makeLayout(const Value& source);
    // The layouts are built in, so this succeeds at once.
    static void load(const LevelDescriptor* /*level*/, const Callback<bool>& onComplete) { onComplete(true); }

    static void setWorlds(const std::vector<int>& layoutIds);
    static const List& getWorlds() { return WorldLayouts; }
    static void resetLayoutIndex() { CurrentLayoutIndex = 0; }
    // Starts over after the last.
    static Ref<LevelLayout> getNextLayout();
    static int getWorldLength() { return static_cast<int>(WorldLayouts.size()); }
    static std::vector<int> getWorldCardCounts();
    static int getTotalWorldCards();

    static std::string generateFilename(int id) { return LevelLayoutsMobile::generateFilename(id); }
    static std::string generatePath(const std::string& fileName) { return LevelLayoutsMobile::generatePath(fileName); }

private:
    static inline List WorldLayouts;
    static inline int CurrentLayoutIndex = 0;
};

} // namespace game_lib
