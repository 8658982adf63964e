// Turns a bundle product into its line items, and dresses the picture of its chest.
#pragma once

#include "game_lib/Prelude.h"

namespace runtime {
class Clip;
}

namespace game_lib {

class InAppProduct;

class BundleUtils {
public:
    // Item ids with their counts, in the product's order. 0 stands for lives and 1 for coins.
    using Items = std::vector<std::pair<int, int>>;

    static constexpr int TOKEN_AMT_PER_FRAME = 200;

    BundleUtils() = delete;

    static Items initProducts(const InAppProduct* product);
    static int countOf(const Items& items, int itemId);
    static void setupBundle(Clip* chest, const Items& items);
    // A powerup to each group; the groups left over are hidden.
    static void initCardImages(const std::vector<Clip*>& groups, const Items& items);
    // An item without a picture shows the placeholders as they are drawn.
    static void replaceTempCards(Clip& group, int itemId, int count);
};

} // namespace game_lib
