// The merge game's screens, the layers that show them, and the list of those that are open.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

#include <typeindex>

namespace minimerge {

// Holds screens, and a mask that dims what lies under a modal one.
class Layer : public Sprite {
public:
    explicit Layer(const Rectangle& area);

    void showMask();
    void hideMask() { maskShape->setVisible(false); }

    const Ref<Shape> maskShape;
};

// What the screen manager asks of a screen.
class IScreen {
public:
    virtual ~IScreen() = default;

    virtual DisplayObject* skin() const = 0;
    virtual void setSkin(DisplayObject* skin) = 0;
    virtual const Value& data() const = 0;
    // Runs at every opening, so a screen overrides it to prepare itself.
    virtual void setData(Value data) = 0;
    virtual const Callback<>& callBack() const = 0;
    virtual void setCallBack(const Callback<>& callBack) = 0;
    virtual Layer* parentContainer() const = 0;
    virtual void setParentContainer(Layer* parent) = 0;
    virtual void close() = 0;
};

// A screen whose accessors only store and return. Closing hands it back to the screen manager.
class BaseScreen : public Sprite, public IScreen {
public:
    DisplayObject* skin() const override { return skin_.get(); }
    void setSkin(DisplayObject* skin) override { skin_ = skin; }
    const Value& data() const override { return data_; }
    void setData(Value data) override { data_ = std::move(data); }
    const Callback<>& callBack() const override { return callBack_; }
    void setCallBack(const Callback<>& callBack) override { callBack_ = callBack; }
    Layer* parentContainer() const override { return parentContainer_.get(); }
    void setParentContainer(Layer* parent) override { parentContainer_ = parent; }
    void close() override;

private:
    Ref<DisplayObject> skin_;
    Value data_;
    Weak<Layer> parentContainer_;
    Callback<> callBack_;
};

struct ScreenOptions {
    Value data = nullptr;
    Callback<> returnFunction;
    // What is not given is centred in the layer.
    std::optional<double> x;
    std::optional<double> y;
    bool modal = true;
};

// Each screen is made once and kept for the run; closing only hides it.
class ScreenManager {
public:
    template <class Screen>
    static Ref<Screen> show(Layer* parent, const ScreenOptions& options = {}) {
        if (!getDialogByClass<Screen>())
            dialogs[typeid(Screen)] = make<Screen>();
        open(getDialogByClass<Screen>(), parent, options);
        return getDialogByClass<Screen>();
    }

    template <class Screen>
    static Ref<Screen> getDialogByClass() {
        const auto cached = dialogs.find(typeid(Screen));
        return cached == dialogs.end() ? nullptr : cached->second.template as<Screen>();
    }

    template <class Screen>
    static Ref<Screen> getOpenDialog() {
        return isOpen(getDialogByClass<Screen>()) ? getDialogByClass<Screen>() : nullptr;
    }

    static int getOpenDialogNum() { return static_cast<int>(currentOpenDialog.size()); }
    static void removeDialog(BaseScreen* screen);
    // Oldest first, each through its own close().
    static void removeAllDialog();

private:
    static bool isOpen(const BaseScreen* screen);
    static void open(BaseScreen* screen, Layer* parent, const ScreenOptions& options);

    static inline std::map<std::type_index, Ref<BaseScreen>> dialogs;
    static inline std::vector<Ref<BaseScreen>> currentOpenDialog;
};

} // namespace minimerge
