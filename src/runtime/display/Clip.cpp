/*
 * Plays a timeline: for the current frame it holds one object for each placement of the shared
 * definition that exists there. The constructor, jumps and the clock all end in buildFrame, which
 * creates arrivals, moves what stays, discards the rest and then settles masks and stacking.
 * Objects are matched by placement index, so a child that stays from one frame to the next remains
 * the same object. Playing clips enrol in one static list, which advancePlayingClips walks.
 * frameEntered runs only after a frame is built, so it finds the frame's children in place.
 */
#include "runtime/display/Clip.h"

#include "runtime/core/Error.h"
#include "runtime/display/ClipDefinition.h"
#include "runtime/display/ClipLibrary.h"

#include <algorithm>
#include <fmt/format.h>

namespace runtime {
namespace {

std::vector<Weak<Clip>>& playingClips() {
    static std::vector<Weak<Clip>> clips;
    return clips;
}

std::shared_ptr<const ClipDefinition> emptyDefinition() {
    static const auto empty = std::make_shared<const ClipDefinition>();
    return empty;
}

// Only what the timeline itself changes is set, so that what code did to the object lasts.
void changeStance(DisplayObject& object, const Stance& from, const Stance& to) {
    // The timeline's two stances are compared, not the object: if both say alpha 1 and code has
    // set 0.5, the 0.5 stays. A change of z is left to the sort in buildFrame.
    if (to.matrix != from.matrix)
        object.setMatrix(to.matrix);
    if (to.alpha != from.alpha)
        object.setAlpha(to.alpha);
    if (to.visible != from.visible)
        object.setVisible(to.visible);
}

} // namespace

Clip::Clip() : Clip(emptyDefinition()) {}

Clip::Clip(std::string_view libraryName) : Clip(ClipLibrary::definition(libraryName)) {}

// Frame 1 is built here but not announced, because a virtual call from a base constructor would
// not reach a derived class's frameEntered; constructed does that later.
Clip::Clip(std::shared_ptr<const ClipDefinition> source)
    : definition(std::move(source)), placed(definition->placements.size()) {
    setFilters(definition->filters);
    // A placeholder must not take presses meant for what lies under it.
    mouseEnabled = !definition->isPlaceholder;
    hitCountsForParent = definition->isPlaceholder;
    buildFrame(1);
    if (definition->playback != ClipDefinition::Playback::Still)
        play();
}

Clip::~Clip() = default;

// If a derived constructor has already jumped to another frame, showFrame has announced that one,
// and nothing more is due.
void Clip::constructed() {
    if (!frameAnnounced)
        announceFrame();
}

void Clip::announceFrame() {
    frameAnnounced = true;
    frameEntered(currentFrame_);
}

const std::string& Clip::libraryName() const {
    return definition->name;
}

Ref<Clip> Clip::newInstance() const {
    return libraryName().empty() ? make<Clip>(definition) : ClipLibrary::create(libraryName());
}

int Clip::totalFrames() const {
    return definition->frameCount;
}

const std::vector<FrameLabel>& Clip::labels() const {
    return definition->labels;
}

std::optional<std::string> Clip::currentFrameLabel() const {
    auto found = std::ranges::find(labels(), currentFrame_, &FrameLabel::frame);
    return found == labels().end() ? std::nullopt : std::optional(found->name);
}

std::optional<std::string> Clip::currentLabel() const {
    // With labels at frames 1 and 5, frame 7 gives the one at 5. The search needs the labels in
    // frame order.
    auto after = std::ranges::upper_bound(labels(), currentFrame_, {}, &FrameLabel::frame);
    return after == labels().begin() ? std::nullopt : std::optional(std::prev(after)->name);
}

bool Clip::hasLabel(std::string_view label) const {
    return std::ranges::find(labels(), label, &FrameLabel::name) != labels().end();
}

int Clip::frameNumber(const Frame& frame) const {
    std::optional<int> number = definition->find(frame);
    if (!number)
        throw Error(fmt::format("clip {} has no frame {}", describedName(), frame.label));
    return std::clamp(*number, 1, totalFrames());
}

void Clip::gotoAndStop(const Frame& frame) {
    // Resolved first, so that an unknown label throws before the clip is stopped or moved. stop
    // comes before showFrame so that a frameEntered which calls play has the last word.
    int number = frameNumber(frame);
    stop();
    showFrame(number);
}

void Clip::gotoAndPlay(const Frame& frame) {
    int number = frameNumber(frame);
    play();
    // Drops the fraction saved up so far, so that the new frame lasts its full time.
    framesDue = 0;
    showFrame(number);
}

void Clip::play() {
    playing = totalFrames() > 1;
    // The enrolled flag outlives stop, so stopping and playing again between two ticks does not
    // list the clip twice.
    if (playing && !std::exchange(enrolled, true))
        playingClips().emplace_back(this);
}

void Clip::advancePlayingClips(double seconds) {
    // The assignment inside the test is intended: a clip that no longer plays loses its enrolment
    // along with its entry, so that a later play can list it again.
    std::erase_if(playingClips(), [](const Weak<Clip>& clip) { return !clip || !(clip->enrolled = clip->playing); });
    // Walks a copy, because code run by a frame may call play and grow the list. Clips enrolled
    // that way first advance on the next tick, and each pointer is tested again in case its clip
    // has died meanwhile.
    for (const auto& clip : std::vector(playingClips()))
        if (clip)
            guarded([&] { clip->advance(seconds); });
}

void Clip::advance(double seconds) {
    constexpr double ROUNDING_ERROR = 1e-9;
    // At 24 frames a second, a tick of 1/60 s adds 0.4: the third tick reaches 1.2, shows a frame
    // and keeps 0.2. The tolerance is for sums such as ten times 0.1, which end just below 1. A
    // long tick shows each frame in turn, so none misses its frameEntered.
    framesDue += seconds * definition->framesPerSecond;
    while (playing && framesDue >= 1 - ROUNDING_ERROR) {
        framesDue -= 1;
        bool playsOnce = definition->playback == ClipDefinition::Playback::Once;
        int next = playsOnce ? std::min(currentFrame_ + 1, totalFrames()) : currentFrame_ % totalFrames() + 1;
        // Stopped before the last frame is shown, so that its frameEntered can start the clip
        // again.
        if (playsOnce && next == totalFrames())
            stop();
        showFrame(next);
    }
    if (!playing)
        framesDue = 0;
}

void Clip::showFrame(int frame) {
    if (frame == currentFrame_)
        return;
    buildFrame(frame);
    announceFrame();
}

void Clip::buildFrame(int frame) {
    const auto& placements = definition->placements;
    const int previous = std::exchange(currentFrame_, frame);
    // Only the frame landed on sets its records, not those a jump passes over. An entry lasts
    // until another frame sets the same name. Keys and values point into the definition, which the
    // clip keeps alive.
    for (const ClipRecord& record : definition->records)
        if (record.frames[frame - 1])
            records[record.name] = &record.entries;

    std::vector<size_t> order;
    std::vector<size_t> arrivals;
    for (size_t index = 0; index < placements.size(); ++index) {
        const Placement& placement = placements[index];
        if (!placement.existsOn(frame)) {
            discard(index);
            continue;
        }
        order.push_back(index);
        if (placed[index]) {
            changeStance(*placed[index], placement.stanceOn(previous), placement.stanceOn(frame));
        } else {
            placed[index] = instantiate(placement, frame);
            arrivals.push_back(index);
        }
    }
    // Stable, so placements of equal z keep their order in the definition.
    std::ranges::stable_sort(order, {}, [&](size_t index) { return placements[index].stanceOn(frame).z; });
    attachMasks(order, arrivals);
    restack(order, arrivals);
}

void Clip::discard(size_t index) {
    if (Ref<DisplayObject> gone = std::exchange(placed[index], nullptr)) {
        gone->setMask(nullptr);
        removeChild(gone);
    }
}

// Runs once all the frame's objects exist, since a mask may come later in the definition than what
// it masks. A pair is joined only when one of the two has just arrived, which leaves a mask that
// code has set on a staying object alone.
void Clip::attachMasks(const std::vector<size_t>& order, const std::vector<size_t>& arrivals) {
    for (size_t index : order) {
        const std::string& maskName = definition->placements[index].maskName;
        if (maskName.empty())
            continue;
        DisplayObject* mask = member(maskName);
        if (std::ranges::any_of(arrivals, [&](size_t arrival) { return arrival == index || placed[arrival] == mask; }))
            placed[index]->setMask(mask);
    }
}

// Children that code has added, removed or reordered are left as they are unless the timeline reorders its own.
void Clip::restack(const std::vector<size_t>& order, const std::vector<size_t>& arrivals) {
    // arrivals was filled in rising index order, which the binary search needs.
    auto isArrival = [&](size_t index) { return std::ranges::binary_search(arrivals, index); };
    std::vector<size_t> staying = order;
    std::erase_if(staying, isArrival);
    // Leaves the old order of those that stay. If it was 0, 1, 2 and the new order is 0, 3, 2,
    // both sides reduce to 0, 2 and nothing but the arrival is moved.
    std::erase_if(stacking, [&](size_t index) { return !placed[index]; });
    const bool reordered = std::exchange(stacking, order) != staying;

    // A listener of an arriving child may send the clip to yet another frame, which then has the last word.
    const int frame = currentFrame_;
    DisplayObject* below = nullptr;
    // An arrival is added even after a listener has jumped, because the nested build found it
    // already placed and did not count it as arriving. If the jump discarded it, placed[index] is
    // null by now and it is passed over.
    for (size_t index : order) {
        DisplayObject* object = placed[index];
        if (object && (isArrival(index) || (reordered && object->parent() == this && frame == currentFrame_))) {
            // Taking out a child that lies lower shifts the rest down by one. With the object at 1
            // and the one below it at 3, position is 4, and the object has to go in at 3.
            int position = getChildIndex(below) + 1;
            bool rises = object->parent() == this && getChildIndex(object) < position;
            addChildAt(object, position - rises);
        }
        if (object && object->parent() == this)
            below = object;
    }
}

// Goes by the placement's name. Several placements may share one on different frames, and only the
// one now placed is found.
DisplayObject* Clip::member(std::string_view name) const {
    for (size_t index = 0; index < placed.size() && !name.empty(); ++index)
        if (placed[index] && definition->placements[index].name == name)
            return placed[index];
    return nullptr;
}

DisplayObject* Clip::memberAt(std::string_view path) const {
    const size_t dot = path.find('.');
    DisplayObject* first = member(path.substr(0, dot));
    if (dot == path.npos)
        return first;
    auto* nested = dynamic_cast<Clip*>(first);
    return nested ? nested->memberAt(path.substr(dot + 1)) : nullptr;
}

const std::string& Clip::describedName() const {
    return libraryName().empty() ? name() : libraryName();
}

void Clip::throwMissing(std::string_view path) const {
    if (DisplayObject* other = memberAt(path))
        throw Error(fmt::format("instance {} of clip {} is a {}, not the kind asked for", path, describedName(),
                                other->className()));
    throw Error(fmt::format("clip {} has no instance {} on frame {}", describedName(), path, currentFrame_));
}

const Value* Clip::record(std::string_view name) const {
    auto found = records.find(name);
    return found == records.end() ? nullptr : found->second;
}

const Motion* Clip::motion(std::string_view name) const {
    auto found = definition->motions.find(name);
    return found == definition->motions.end() ? nullptr : &found->second;
}

} // namespace runtime
