// Introduces collections, with a sample set from the server of which the player gets one sticker.
#pragma once

#include "game_lib/ui/new_dialogs/NewFeatureDialog.h"

namespace game_lib {

class CollectionGoober;
class PlayerCollection;

class NewFeatureCollections : public NewFeatureDialog {
public:
    // Until it closes.
    static inline Weak<NewFeatureCollections> instance;

    explicit NewFeatureCollections(Completion<> onClose = {});

    void show(Completion<> onShow = {}) override;
    void close(Completion<> onClosed = {}) override;
    void cleanup() override;
    // It shows once the dialog has landed.
    void showPlayerCollection(const Ref<PlayerCollection>& set);

protected:
    void createDialogElements() override;
    void sendFeatureUnlockedSignal() override {}
    void onIconArrival() override;

private:
    void showSample();
    void onClickOK();
    void flyIconToFooter();
    void retire();

    bool ready = false;
    Ref<PlayerCollection> sampleSet;
    Ref<CollectionGoober> wonSample;
    std::vector<Ref<CollectionGoober>> dimmedSamples;
};

} // namespace game_lib
