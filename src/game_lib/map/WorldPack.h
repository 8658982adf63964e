// Builds worlds, levels and map types from their JSON documents. A faulty document is logged, and what was built from
// it before the fault stays.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class WorldDescriptor;

class WorldPack {
public:
    static void buildAllWorlds(const std::string& documentText);
    static void buildAllWorldsFromJSON(const Value& document);
    // Empty for a record that is skipped. Throws for one without a name.
    static Ref<WorldDescriptor> buildWorldFromJSON(const Value& record);
    static void buildMapPositionData(const std::string& documentText);
    // One world, from the name of an asset file, the bytes of a document, or a record.
    static void buildWorld(const Value& source);
};

} // namespace game_lib
