// The panel of the in-level lessons: one text that drops from the top edge, and a spotlight on what it is about.
#pragma once

#include "game_lib/tutorial/Spotlight.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class NewTutorialDropDown : public NewDialogBase {
public:
    struct Lesson {
        std::string title;
        std::string text;
        // Without a list any tap closes the panel.
        std::optional<ElementList> highlights;
        int yPosition = 0;
        bool closeWhenTapHighlighted = true;
        bool closeOnBackgroundTap = false;
        Completion<> onDone;
    };

    explicit NewTutorialDropDown(Lesson lesson);

    bool hasHighlighted() const { return !highlighted.empty(); }
    void close(Completion<> onHidden = {}) override;

protected:
    void prepareDialogElements() override;
    void animateDialogIn(Completion<> onShow) override;
    void onDialogReady() override;

private:
    void onTap() { close(); }
    void fitBetweenHudPanels();

    Lesson lesson;
    ElementList highlighted;
    Spotlight spotlight;
};

} // namespace game_lib
