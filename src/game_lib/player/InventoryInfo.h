// What the player holds of one item.
#pragma once

namespace game_lib {

class InventoryInfo {
public:
    explicit InventoryInfo(int itemID) : itemID(itemID) {}

    // While a perk makes the item infinite, one more is always free and the free counts stand still.
    bool infinite() const;
    int numFree() const;
    void setNumFree(int count);
    int usedFree() const { return usedFreeInternal; }
    void setUsedFree(int count);

    int itemID;
    int numPurchased = 0;
    int numEscrow = 0;     // bought on the device and not yet settled
    int usedPurchased = 0; // since the last settlement

private:
    int numFreeInternal = 0;
    int usedFreeInternal = 0;
};

} // namespace game_lib
