// The score, the bar that fills towards the level's stars, and the badges of the multipliers in force.
#pragma once

#include "game_lib/ui/ContainerBase.h"
#include "vux/messages/Forward.h"

#include <array>
#include <deque>

namespace runtime {
class Bitmap;
}

namespace zqf {
class GenericEaser;
}

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class LevelDescriptor;

class HudStarMeter : public ContainerBase {
public:
    // Also the index into _bonus and, in the source file, BADGES; BONUSNUM is the count and must
    // stay last.
    enum Badge { FIRE, FLAWLESS, FEVER, BONUSNUM };

    explicit HudStarMeter(const Ref<LevelDescriptor>& level);
    ~HudStarMeter() override;

    // The icons serve the meters that are built after they have arrived.
    static void loadCustomStars(const Ref<msg::GetCustomStarsReply>& reply);
    bool usingCustomStars() const { return customIcon != nullptr; }
    Ref<Bitmap> getCustomStarIcon() const;

    void setScore(int score);
    // Icons that are queued or in flight count.
    int getEarned() const;
    // True from the first earned icon until the last queued one has landed.
    bool getAnimating() const { return _animating; }
    double getWidth() const;
    // From 0 to 1.
    double getFill() const;
    // The index must be that of an existing icon when a board is present. onLanded receives the
    // same index, at once if there is no board.
    void animateIcon(int index, Completion<int> onLanded);

    void enableFire(bool on) { showBar(FIRE_BAR, on); }
    void enableFlawless(bool on) { showBar(FLAWLESS_BAR, on); }
    void enableFever(bool on) { showBar(FEVER_BAR, on); }
    void setBonus(bool fire, bool flawless, bool fever);
    // In global space.
    Point getBonusPosition(int index) const;

protected:
    void create() override;
    void display() override;
    void destroy() override;

private:
    // The values are passed on as frame numbers of the template clip, so their order matters.
    enum TemplateFrame { FRAME_STAR = 1, FRAME_MEDAL, FRAME_NONE };
    enum Bar { BASIC_BAR, GOLD_BAR, FLAWLESS_BAR, FIRE_BAR, FEVER_BAR, BAR_COUNT };

    // The easer is null until the first pulse and then holds the latest leg, so that showBadge can
    // terminate it.
    struct Bonus {
        Ref<QuelElementContainer> container;
        Ref<GenericEaser> easer;
    };

    bool showsProgress() const { return _mcFrame != FRAME_NONE || usingCustomStars(); }
    std::string slotName(int index) const { return _iconPrefix + std::to_string(index + 1); }
    Ref<Clip> freshTemplate() const;
    Ref<QuelImage> cut(std::string_view path, std::string_view placedAt) const;
    Ref<QuelImage> createLayer(std::string_view own, std::string_view other, bool withInsets) const;
    void drawInsets(Clip& layer) const;
    Ref<QuelImage> createIcon(int index) const;
    Ref<QuelImage> createFlyingIcon(const QuelImage& icon) const;
    void createBadges();
    Rectangle barArea() const;

    void showBar(Bar bar, bool on);
    void displayIcon(int index);
    void placedIcon(int index);
    void showBadge(Badge badge, bool on);
    void pulseBadge(Badge badge);

    static inline Ref<Bitmap> _loadedIconTournament;
    static inline Ref<Bitmap> _loadedIconProgression;

    // Weak, so setScore checks that the level still exists before it reads the thresholds.
    Weak<LevelDescriptor> _level;
    // Fixed at construction; when set, it replaces the template's star or medal art.
    Ref<Bitmap> customIcon;
    int _mcFrame = FRAME_NONE;
    std::string _iconPrefix = "inst_medal";
    // The slots found in the template. No more than NUM_STARS_PER_LEVEL of them get an icon.
    int _iconNum = 0;

    Ref<QuelImage> _back;
    Ref<QuelImage> _fore;
    Ref<QuelTextRendered> _score;
    std::array<Ref<QuelImage>, BAR_COUNT> _progressBars;
    Ref<QuelImage> _progressEnd;
    // Built invisible; becoming visible is what marks an icon as earned.
    std::vector<Ref<QuelImage>> _icons;
    // Where each icon sits, as a fraction of the bar's length.
    std::vector<double> _targets;
    // Indices of earned icons whose flight has not begun, in the order they were reached.
    std::deque<int> _queued;
    bool _animating = false;
    std::array<Bonus, BONUSNUM> _bonus;
};

} // namespace game_lib
