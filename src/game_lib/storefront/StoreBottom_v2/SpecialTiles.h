// The tiles of the store bar that stand for no powerup: a bundle offer, and the buffs that the player owns.
#pragma once

#include "game_lib/storefront/StoreInLevelItemBase.h"

namespace game_lib {

class CountBadge;

// Never locked, and able to slide out of the bar.
class SpecialTile : public StoreInLevelItemBase {
public:
    using StoreInLevelItemBase::StoreInLevelItemBase;
    // Also ends a slide that is still running.
    void cleanup() override;

    bool isLocked() const override { return false; }
    // One and a half tile heights down, e.g. 150 for a tile 100 high, and disabled with it.
    void Hide() override { slideTo(1.5 * ItemHeight, false); }
    void Show() override { slideTo(0, true); }

protected:
    bool mayOpenDialog() const;

private:
    // Moves the icon's base to `y` and sets Enabled to match where it ends.
    void slideTo(double y, bool enabled);

    Ref<GenericEaser> ContainerBaseAnim;
};

class StoreInLevelBottomItemBundle_v2 : public SpecialTile {
public:
    StoreInLevelBottomItemBundle_v2(const Ref<msg::PremiumItem>& item, StoreInLevelBase* store, std::string sku)
        : SpecialTile(item, store), Sku(std::move(sku)) {}

    std::string sku() const override { return Sku; }
    // Ignores `animate`: it only drops the tile from the bar when no bundle offer remains.
    void setDisplay(bool animate = true) override;
    void showDialog(bool tutorial = false) override;

protected:
    void init() override;

private:
    std::string Sku;
};

class StoreInLevelBottomItemBuffs : public SpecialTile {
public:
    using SpecialTile::SpecialTile;
    void cleanup() override;

    std::string sku() const override { return ""; }
    int count() const override;
    // Purchased and free report the same total, so the two must not be added together.
    int purchasedCount() const override { return count(); }
    int freeCount() const override { return count(); }
    bool infiniteCount() const override { return false; }
    void setDisplay(bool animate = true) override;
    void showDialog(bool tutorial = false) override;

protected:
    void init() override;
    // True for any buff, since one tile stands for them all.
    bool follows(int itemId) const override;
    void showQuantityStep(int step) override;

private:
    // Holds the bomb picture drawn in init; cleanup disposes of it.
    Ref<QuelTextureAtlas> BombAtlas;
    Ref<CountBadge> badge;
};

} // namespace game_lib
