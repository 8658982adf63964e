// A popup that presents one item or buff with one action button, and can throw its picture to where the item goes.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class ItemDialogBase_v2 : public NewDialogBase {
public:
    // `linkage` is the template. `onClose` runs when the closing starts.
    ItemDialogBase_v2(int itemId, std::string linkage, Completion<> onClose = {});

    // Above 1 it shows on a badge.
    virtual int quantity() const { return 1; }
    virtual std::string bodyText() const;
    virtual std::string buttonText() const;
    // Whether the button's label is a coin price.
    virtual bool useTokens() const { return false; }
    virtual int buttonTickets() const { return 0; }
    virtual int buttonLives() const { return 0; }
    virtual int itemFrame() const;

    // The flight outlives the dialog. `onItemComplete` runs for each piece that lands.
    void spinArcItems(Completion<> onItemComplete = {}, Completion<> onFinalComplete = {}, double staggerTime = 0,
                      bool burst = false);
    // To a point of the top layer; the scales multiply each piece's own.
    void spinArcItemsTo(double destX, double destY, double destScaleX = 1, double destScaleY = 1, double destAlpha = 1,
                        Completion<> onItemComplete = {}, Completion<> onFinalComplete = {}, double staggerTime = 0,
                        bool burst = false);
    void cleanup() override;

protected:
    void createDialogElements() override;
    virtual void onButtonClicked() { close(); }

    const std::string Linkage;
    const int ItemID;
    const bool IsBuffItem;
    Ref<QuelElementContainer> ItemDistributionContainer;
    Ref<StretchableButton> ActionButton;

private:
    Ref<QuelElementContainer> initDistributionItems2();
    Ref<QuelElementContainer> initPlus5DistributionItems() const;
    void preparePiece(Clip& piece);
    // In the top layer's space.
    Point destination() const;

    bool IsLivesItem = false;
    bool IsCoinsItem = false;
    bool IsStarsItem = false;
};

} // namespace game_lib
