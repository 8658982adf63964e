/*
 * Turns the SVG tree of a clip into a ClipDefinition. A TimelineReader walks one group: runs of
 * unmarked drawing become pieces of art, marked elements become placements, and a marked element
 * with content of its own gets a new reader and a nested definition. Plain groups on the way leave
 * no object behind; their transform, opacity, paint and frames travel down in Surroundings. Frame
 * lists and keys are only noted in timings during the walk, since each may lengthen the timeline,
 * and resolveFrames settles them at the end.
 */
#include "runtime/display/ClipReader.h"

#include "runtime/core/Numbers.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Art.h"
#include "runtime/display/ClipMarks.h"
#include "runtime/display/Decomposition.h"

#include <algorithm>
#include <fmt/format.h>

namespace runtime {
namespace {

namespace syntax = clip_syntax;
using Node = pugi::xml_node;
using syntax::ClipSyntaxError;
using syntax::Pose;

constexpr const char* DEFAULT_FONT = "M PLUS 1";
constexpr const char* DEFAULT_TEXT_COLOR = "#2b1b17";
constexpr double DEFAULT_TEXT_SIZE = 24;
constexpr double DEFAULT_TEXT_WIDTH = 200;
constexpr double LINE_HEIGHT = 1.2;

const std::set<std::string_view> UNDRAWN = {"defs",   "title",          "desc",           "metadata",  "style",
                                            "symbol", "linearGradient", "radialGradient", "pattern",   "clipPath",
                                            "mask",   "filter",         "marker",         "clip:style"};
// transform and opacity are carried by the matrix and alpha of Surroundings or by the instance's
// pose. Copying them along with the paint would apply them twice.
const std::set<std::string_view> NOT_INHERITED = {"id",      "transform", "opacity",  "display",
                                                  "x",       "y",         "width",    "height",
                                                  "viewBox", "version",   "overflow", "preserveAspectRatio"};
// What an instance takes over from the element that it is made of.
const std::set<std::string_view> INSTANCE_ATTRIBUTES = {"id", "transform", "opacity", "display"};

bool is(const Node& node, std::string_view name) {
    return node.name() == name;
}

bool isClipElement(const Node& node) {
    return std::string_view(node.name()).starts_with(ClipMarks::PREFIX);
}

bool isDrawn(const Node& node) {
    // Text, comments and elements with a prefix other than clip: are passed over.
    return node.type() == pugi::node_element && !UNDRAWN.contains(node.name()) &&
           (isClipElement(node) || !contains(node.name(), ":"));
}

// Whether the element has a clip attribute, other than those listed.
bool hasMarks(const Node& node, std::initializer_list<std::string_view> except = {}) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        std::string_view name = attribute.name();
        if (name.starts_with(ClipMarks::PREFIX) && std::ranges::find(except, name) == except.end())
            return true;
    }
    return false;
}

bool holdsMarks(const Node& node) {
    // find_node looks at what is inside the node and not at the node itself, so callers test its
    // own marks with hasMarks.
    return !node.find_node([](const Node& inner) { return isClipElement(inner) || hasMarks(inner); }).empty();
}

const char* svgEffectOf(const Node& node) {
    for (const char* effect : {"clip-path", "mask", "filter"})
        if (node.attribute(effect))
            return effect;
    return nullptr;
}

// An unseen rectangle that is there for its bounds. It is kept apart from art, whose bounds may be those of its ink.
bool isPadding(const Node& node) {
    const bool unfilled =
        std::string_view(node.attribute("fill").value()) == "none" || node.attribute("fill-opacity").as_double(1) == 0;
    return is(node, "rect") && ((unfilled && !node.attribute("stroke")) || node.attribute("opacity").as_double(1) == 0);
}

// The point of the element's own space that its position attributes name.
Point anchorOf(const Node& node) {
    auto coordinate = [&](const char* name) {
        double value = toNumber(node.attribute(name).value());
        return std::isfinite(value) ? value : 0;
    };
    // A circle with cx 30 and cy 40 gives (30, 40), a rect its x and y. Groups and clip elements
    // give the origin here, because readPose adds their x and y.
    if (is(node, "circle") || is(node, "ellipse"))
        return {coordinate("cx"), coordinate("cy")};
    return isClipElement(node) || is(node, "g") ? Point() : Point{coordinate("x"), coordinate("y")};
}

Matrix translation(Point by) {
    return {1, 0, 0, 1, by.x, by.y};
}

// What the groups round an element pass down to it.
struct Surroundings {
    // From the space of the element to that of the timeline being read. It starts afresh for a
    // nested timeline.
    Matrix matrix;
    double alpha = 1;
    // Opening tags that carry inherited paint, and how many.
    SvgFragment paint;
    int paintDepth = 0;
    // Frame lists, each of which must hold.
    std::vector<std::string> frames;
};

// Reads one timeline: the root's, or that of a group inside it.
class TimelineReader {
public:
    TimelineReader(SvgFile& file, const ClipStyles& styles) : file(file), styles(styles) {}

    // Labels are read before the children because claimFrame looks them up. A marked element that
    // is not a group, such as a single path, becomes one piece of art without the attributes that
    // its instance takes over. A reader serves for one call, since its clip, timings and claimed
    // frames are not reset.
    std::shared_ptr<ClipDefinition> read(const Node& node, ClipMarks& marks, const Surroundings& around) {
        readPlayback(marks);
        readLabels(marks.take("labels").value_or(""));
        std::optional<std::string> switchLabels = marks.take("switch");
        readLabels(switchLabels.value_or(""));
        bool isGroup = is(node, "g") || node == file.root();
        // A group with an SVG effect is not split up for its padding alone, because inside would
        // refuse it; it stays one drawing.
        bool isPadded = node.find_child(isPadding) && !svgEffectOf(node);
        if (isGroup && (switchLabels || holdsMarks(node) || isPadded || node == file.root()))
            readChildren(node, inside(node, around), switchLabels.has_value());
        else if (switchLabels || holdsMarks(node))
            throw ClipSyntaxError(fmt::format("only a <g> can hold instances or frames, not a <{}>", node.name()));
        else
            placeArt({node}, around, INSTANCE_ATTRIBUTES);
        resolveFrames();
        return clip;
    }

    // Gives a syntax error the place of the element that was being read.
    template <class Action>
    void at(const Node& node, Action action) const {
        try {
            action();
        } catch (const ClipSyntaxError& error) {
            file.fail(node, error.what());
        }
    }

private:
    // What can be settled only when all labels and the frame count are known.
    struct Timing {
        // The element whose file and line an error in its frames or keys is reported with.
        Node node;
        std::vector<std::string> frames;
        std::string keys;
        Pose pose;
        // From the plain groups between the element and its timeline; stancesOf applies it after
        // the pose.
        Matrix outer;
        double outerAlpha = 1;
    };

    void readPlayback(ClipMarks& marks) {
        using Playback = ClipDefinition::Playback;
        if (auto count = marks.take("frames"))
            clip->frameCount = syntax::frameNumber(*count);
        if (auto mode = marks.take("play"))
            clip->playback =
                syntax::oneOf<Playback>("way to play", *mode, {{"loop", Playback::Loop}, {"once", Playback::Once}});
        clip->framesPerSecond = marks.number("fps", clip->framesPerSecond);
    }

    // A label without a number takes the frame after the one before it: "idle walk:5 run" gives
    // frames 1, 5 and 6.
    void readLabels(const std::string& text) {
        int frame = 0;
        for (std::string_view word : syntax::words(text)) {
            size_t colon = word.find(':');
            frame = colon == word.npos ? frame + 1 : syntax::frameNumber(word.substr(colon + 1));
            addLabel(std::string(word.substr(0, colon)), frame);
        }
    }

    void addLabel(const std::string& name, int frame) {
        auto& labels = clip->labels;
        if (std::ranges::find(labels, name, &FrameLabel::name) != labels.end())
            throw ClipSyntaxError(fmt::format("the label {} is given twice", name));
        // Keeps the labels in frame order, which Clip::currentLabel relies on; those on one frame
        // stay in the order given.
        labels.insert(std::ranges::upper_bound(labels, frame, {}, &FrameLabel::frame), {name, frame});
        clip->frameCount = std::max(clip->frameCount, frame);
    }

    // The frame of a frame group or of a switch's child: the next one, unless it names its own.
    std::string claimFrame(const std::string& label) {
        // A number or a known label moves the count to that frame, and a new label is added on the
        // next one. Children named nothing, "walk", "6" and nothing get frames 1, 2, 6 and 7.
        // Naming "walk" again would go back to 2, with 3 to follow.
        if (!label.empty() && std::isdigit(static_cast<unsigned char>(label[0])) && !std::isnan(toNumber(label)))
            lastClaimed = syntax::frameNumber(label);
        else if (std::optional<int> known = label.empty() ? std::nullopt : clip->find(label))
            lastClaimed = *known;
        else if (++lastClaimed; !label.empty())
            addLabel(label, lastClaimed);
        clip->frameCount = std::max(clip->frameCount, lastClaimed);
        return std::to_string(lastClaimed);
    }

    Surroundings inside(const Node& group, Surroundings around) {
        // The group's children become separate objects, so there is no single drawing left for the
        // effect to act on.
        if (const char* effect = svgEffectOf(group))
            throw ClipSyntaxError(fmt::format("SVG's {} cannot span instances; use clip:mask or clip:filter", effect));
        // Opens a copy of the group that carries only inherited paint. artOf repeats these tags
        // round each piece and closes them by paintDepth. around is a copy, so the group's
        // siblings do not see the addition.
        around.paint.text += "<g";
        for (pugi::xml_attribute attribute : group.attributes())
            if (!NOT_INHERITED.contains(attribute.name()))
                file.copyAttribute(group, attribute.name(), attribute.value(), around.paint);
        around.paint.text += '>';
        ++around.paintDepth;
        return around;
    }

    void readChildren(const Node& group, const Surroundings& around, bool isSwitch) {
        std::vector<Node> plain;
        for (Node child : group.children()) {
            if (!isDrawn(child))
                continue;
            // Neighbouring plain elements are gathered into one piece of art. In a switch nothing
            // is gathered, since each child is a frame of its own.
            if (!isSwitch && !isClipElement(child) && !hasMarks(child) && !holdsMarks(child) && !isPadding(child)) {
                plain.push_back(child);
                continue;
            }
            // The run so far has to be placed before the marked child, because the order of
            // placements is the stacking order at equal z. Circle, rect, <clip:use>, path give
            // three placements, with the instance in the middle.
            placeArt(std::exchange(plain, {}), around);
            at(child, [&] { readChild(child, around, isSwitch); });
        }
        placeArt(plain, around);
    }

    void readChild(const Node& node, Surroundings around, bool inSwitch) {
        if (is(node, "clip:record"))
            return readRecord(node, around);
        ClipMarks marks(node, styles);
        if (is(node, "clip:motion")) {
            readMotion(marks);
            return marks.requireAllTaken();
        }
        std::optional<std::string> on = marks.take("on");
        // On a clip element the attribute is not a claim: <clip:use> takes it in readUse as the
        // frame to show of the clip that it places.
        std::optional<std::string> frame = isClipElement(node) ? std::nullopt : marks.take("frame");
        // In a switch a child without a frame claims the next one, unless "on" says where it is
        // seen. With both given, the child is seen only where both hold.
        if (frame || (inSwitch && !on))
            around.frames.push_back(claimFrame(frame.value_or("")));
        if (on)
            around.frames.push_back(*on);

        // Marks for frames alone do not make an instance: the element is drawn as art on those
        // frames, or its children are if they hold marks. display is left out, so that a frame
        // hidden in the drawing still shows in its turn.
        if (isClipElement(node) || hasMarks(node, {"clip:on", "clip:frame"}))
            readInstance(node, marks, around);
        else if (!holdsMarks(node))
            placeArt({node}, around, {"display"});
        else
            readPlainGroup(node, around);
        marks.requireAllTaken();
    }

    void readPlainGroup(const Node& node, Surroundings around) {
        if (!is(node, "g"))
            throw ClipSyntaxError(fmt::format("only a <g> can hold instances, not a <{}>", node.name()));
        // The group's effect is folded into each child: opacity 0.5 inside a group of 0.5 reaches
        // the children as 0.25. The group's own transform comes first and that of its surroundings
        // after it.
        around.matrix = chained(syntax::transform(node.attribute("transform").value()), around.matrix);
        around.alpha *= node.attribute("opacity").as_double(1);
        readChildren(node, inside(node, around), false);
    }

    std::shared_ptr<const Art> artOf(const std::vector<Node>& nodes, const Surroundings& around,
                                     const std::set<std::string_view>& without) {
        // The transform is part of the drawing, so that its bounds are those of the turned shapes.
        const auto& [a, b, c, d, tx, ty] = around.matrix;
        SvgFragment drawing = around.paint;
        drawing.text += fmt::format("<g transform=\"matrix({},{},{},{},{},{})\">", a, b, c, d, tx, ty);
        for (const Node& node : nodes)
            file.copyElement(node, drawing, without);
        // One more than paintDepth, for the group with the matrix that was opened above.
        for (int open = around.paintDepth + 1; open > 0; --open)
            drawing.text += "</g>";
        return std::make_shared<Art>(file.standalone(std::move(drawing), Art::GROUP_ID), file.locate(nodes.front()));
    }

    void placeArt(const std::vector<Node>& nodes, const Surroundings& around,
                  const std::set<std::string_view>& without = {}) {
        // An empty group makes no placement, but its frame has been claimed by then, so in a
        // switch it gives a blank frame.
        if (nodes.empty() || (nodes.size() == 1 && is(nodes[0], "g") && !nodes[0].first_child()))
            return;
        clip->placements.push_back({artOf(nodes, around, without)});
        // outer stays the identity because artOf has written the matrix into the drawing, and a
        // second use would move it twice. Each push to placements needs its push to timings, as
        // resolveFrames pairs them by index.
        timings.push_back({.node = nodes.front(), .frames = around.frames, .outerAlpha = around.alpha});
    }

    void readInstance(const Node& node, ClipMarks& marks, const Surroundings& around) {
        Placement placement{.name = marks.take("name").value_or(""), .source = file.locate(node)};
        if (contains(placement.name, "."))
            throw ClipSyntaxError("a name cannot hold a dot, which parts the names of a path");
        // The point about which the instance turns and scales. The content is read shifted by its
        // negative, and the pose moves it back: a circle at (30, 40) is drawn round the origin and
        // placed at 30, 40, so it turns about its centre.
        Point origin = anchorOf(node);
        // Not taken from a clip element, where a pivot is therefore refused by requireAllTaken.
        std::optional<std::string> pivot = isClipElement(node) ? std::nullopt : marks.take("pivot");
        if (pivot) {
            std::vector<double> point = syntax::numbers(*pivot);
            if (point.size() != 2)
                throw ClipSyntaxError("a pivot is two numbers");
            origin = {point[0], point[1]};
        }

        // readText sets origin to the corner of its box, so the pose must be read after the
        // content. In the last case the nested reader gets the paint from outside but a fresh
        // matrix and alpha, since those act on the instance as a whole.
        if (is(node, "clip:text"))
            placement.content = readText(node, marks, origin);
        else if (is(node, "clip:box"))
            placement.content = readBox(marks);
        else if (is(node, "clip:use"))
            placement.content = readUse(marks);
        else if (isClipElement(node))
            syntax::throwUnknown("element", node.name(),
                                 " clip:use clip:text clip:box clip:record clip:motion clip:style");
        else
            placement.content = TimelineReader(file, styles)
                                    .read(node, marks, {translation(origin * -1), 1, around.paint, around.paintDepth});

        readLook(marks, placement);
        clip->placements.push_back(std::move(placement));
        timings.push_back({node, around.frames, marks.take("keys").value_or(""), readPose(node, marks, origin),
                           around.matrix, around.alpha});
    }

    static Pose readPose(const Node& node, ClipMarks& marks, Point origin) {
        // A <g> has no x and y in SVG, but nothing else could be meant by them.
        const bool isGroup = is(node, "g");
        // A clip:x is an offset from the origin: a rect with x 10 and clip:x 5 stands at 15.
        Pose pose{origin.x + marks.number("x", isGroup ? node.attribute("x").as_double() : 0),
                  origin.y + marks.number("y", isGroup ? node.attribute("y").as_double() : 0)};
        const double scale = marks.number("scale", 1);
        pose.scaleX = scale * marks.number("sx", 1);
        pose.scaleY = scale * marks.number("sy", 1);
        pose.rotation = marks.number("rotate", 0);

        // A clip:transform, also one from a style, stands in place of the element's own transform.
        const Matrix outer = syntax::transform(marks.take("transform").value_or(node.attribute("transform").value()));
        // A mere shift is added to the position, which keeps rotation and scale as written. A
        // matrix cannot hold whole turns, so a rotation of 720 would come back from Pose::of as 0.
        if (outer == translation({outer.tx, outer.ty})) {
            pose.x += outer.tx;
            pose.y += outer.ty;
        } else {
            pose = Pose::of(chained(pose.matrix(), outer));
        }
        // The two multiply, so alpha 0.5 with opacity 0.5 gives 0.25. A clip:opacity replaces the
        // element's own opacity.
        pose.alpha = marks.number("alpha", 1) * marks.number("opacity", node.attribute("opacity").as_double(1));
        pose.visible = syntax::flag(marks.take("visible").value_or("1"));
        return pose;
    }

    static void readLook(ClipMarks& marks, Placement& placement) {
        if (auto filters = marks.take("filter"))
            placement.filters = syntax::filters(*filters);
        if (auto tint = marks.take("tint"))
            placement.tint = syntax::tint(*tint);
        using enum BlendMode;
        placement.blendMode = syntax::oneOf<BlendMode>("blend", marks.take("blend").value_or("normal"),
                                                       {{"normal", Normal},
                                                        {"layer", Layer},
                                                        {"alpha", Alpha},
                                                        {"erase", Erase},
                                                        {"add", Add},
                                                        {"multiply", Multiply},
                                                        {"screen", Screen}});
        placement.maskName = marks.take("mask").value_or("");
        placement.isButton = marks.flag("button");
    }

    static Rectangle readArea(ClipMarks& marks, double defaultWidth, double defaultHeight) {
        // The inner call runs first, so both spellings are taken and neither is left for
        // requireAllTaken; w wins over width. readBox passes 0 as default, which makes both sizes
        // compulsory there.
        const double width = marks.number("w", marks.number("width", defaultWidth));
        const double height = marks.number("h", marks.number("height", defaultHeight));
        if (width <= 0 || height <= 0)
            throw ClipSyntaxError("w and h must be above 0");
        const bool centred = syntax::oneOf<bool>("origin", marks.take("origin").value_or("corner"),
                                                 {{"corner", false}, {"center", true}});
        // The area is placed relative to the instance's position: centred, 200 by 40 starts at
        // -100, -20.
        return {centred ? -width / 2 : 0, centred ? -height / 2 : 0, width, height};
    }

    static TextDefinition readText(const Node& node, ClipMarks& marks, Point& origin) {
        // A backslash followed by n in the file's text becomes a line break, which in turn makes
        // the field multiline below.
        TextDefinition field{.text = replaceAll(trim(node.text().get()), "\\n", "\n")};
        TextFormat& format = field.format;
        format.font = marks.take("font").value_or(DEFAULT_FONT);
        format.size = marks.number("size", DEFAULT_TEXT_SIZE);
        format.color = syntax::color(marks.take("color").value_or(DEFAULT_TEXT_COLOR));
        format.align = syntax::oneOf<TextAlign>(
            "align", marks.take("align").value_or("center"),
            {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
        format.leading = marks.number("leading", 0);
        format.letterSpacing = marks.number("spacing", 0);
        format.bold = marks.flag("bold");
        format.italic = marks.flag("italic");

        using enum TextFieldAutoSize;
        field.autoSize =
            syntax::oneOf<TextFieldAutoSize>("autosize", marks.take("autosize").value_or("none"),
                                             {{"none", None}, {"left", Left}, {"center", Center}, {"right", Right}});
        field.wordWrap = marks.flag("wrap");
        field.multiline = marks.flag("multiline") || field.wordWrap || contains(field.text, "\n");
        field.input = marks.flag("input");

        // Needs the size read above. At size 24 the default height is 28.8 rounded up to 29, plus
        // a gutter above and below.
        const Rectangle box =
            readArea(marks, DEFAULT_TEXT_WIDTH, std::ceil(*format.size * LINE_HEIGHT) + 2 * TextField::GUTTER);
        field.width = box.width;
        field.height = box.height;
        // readPose adds x and y to this corner: a centred field 200 wide with x 300 gets a pose
        // whose x is 200.
        origin = box.topLeft();
        return field;
    }

    static std::shared_ptr<const ClipDefinition> readBox(ClipMarks& marks) {
        auto box = std::make_shared<ClipDefinition>();
        box->isPlaceholder = true;
        // No reader settles this definition, so the placement keeps its defaults: it exists on
        // every frame and stands unmoved.
        box->placements.push_back({std::make_shared<const Art>(readArea(marks, 0, 0))});
        return box;
    }

    static LibraryUse readUse(ClipMarks& marks) {
        std::optional<std::string> name = marks.take("clip");
        if (!name)
            throw ClipSyntaxError("<clip:use> needs clip=\"name of a library clip\"");
        std::optional<std::string> frame = marks.take("frame");
        return {*name, frame ? Frame(*frame) : Frame()};
    }

    void readRecord(const Node& node, Surroundings around) {
        // The attributes are read directly and not through ClipMarks, so keys are free to choose
        // and styles do not apply. hp="30" is stored as a number, kind="boss" and an empty value
        // as text.
        ClipRecord record{.entries = Value::record()};
        for (pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view key = attribute.name();
            const std::string_view text = attribute.value();
            if (key == "name")
                record.name = text;
            else if (key == "on")
                around.frames.emplace_back(text);
            else
                record.entries.set(key,
                                   text.empty() || std::isnan(toNumber(text)) ? Value(text) : Value(toNumber(text)));
        }
        if (record.name.empty())
            throw ClipSyntaxError("a record needs a name");
        clip->records.push_back(std::move(record));
        // Without a frame list the record is set on frame 1. The list must not stay empty, because
        // Clip::buildFrame indexes a record's frames without the test for empty that placements
        // have.
        recordTimings.push_back({node, around.frames.empty() ? std::vector<std::string>{"1"} : around.frames});
    }

    void readMotion(ClipMarks& marks) {
        const std::string name = marks.take("name").value_or("");
        const std::string keys = marks.take("keys").value_or("");
        if (name.empty() || keys.empty() || clip->motions.contains(name))
            throw ClipSyntaxError("a motion needs keys and a name of its own");
        // Rotation is turned into radians while skew stays in degrees. alpha is filled in only if
        // the keys mention it, so that users of the motion can tell "not animated" from an alpha
        // of 1.
        for (const Pose& pose : syntax::keyframes(keys, {}, {}))
            clip->motions[name].push_back({pose.x, pose.y, toRadians(pose.rotation), pose.scaleX, pose.scaleY,
                                           pose.skewX, pose.skewY,
                                           contains(keys, "alpha") ? std::optional(pose.alpha) : std::nullopt});
    }

    // Also lengthens the timeline to the last frame mentioned.
    std::vector<bool> framesOf(const Timing& timing) {
        // Keeps the frames on which each list holds: 2 to 5 and 4 to 8 leave 4 and 5. With no list
        // the result is empty, which means every frame.
        std::vector<bool> frames;
        for (const std::string& list : timing.frames) {
            std::vector<bool> listed = syntax::frameSet(list, *clip);
            clip->frameCount = int(listed.size());
            // Counts on frameSet giving no fewer frames than the clip has, a number just raised to
            // this list's length. Frames past the end of the earlier lists are not narrowed yet;
            // once the count is final, in the second round, all the lists are equally long.
            for (size_t index = 0; index < frames.size(); ++index)
                listed[index] = listed[index] && frames[index];
            frames = std::move(listed);
        }
        return frames;
    }

    std::vector<Stance> stancesOf(const Timing& timing) {
        std::vector<Stance> stances;
        for (const Pose& pose : syntax::keyframes(timing.keys, timing.pose, *clip))
            stances.push_back(
                {chained(pose.matrix(), timing.outer), pose.alpha * timing.outerAlpha, pose.visible, pose.z});
        // The last key may lie beyond the frames known so far. The stances themselves may end
        // before the timeline does, as stanceOn repeats the last.
        clip->frameCount = std::max(clip->frameCount, int(stances.size()));
        return stances;
    }

    void resolveFrames() {
        // Stances come first because keys can lengthen the timeline, and the frame lists depend on
        // its length.
        for (size_t index = 0; index < timings.size(); ++index)
            at(timings[index].node, [&] { clip->placements[index].stances = stancesOf(timings[index]); });
        // The first round finds the frame count, up to which open ranges and the last label reach in the second.
        for (int round = 0; round < 2; ++round) {
            for (size_t index = 0; index < timings.size(); ++index)
                at(timings[index].node, [&] { clip->placements[index].frames = framesOf(timings[index]); });
            for (size_t index = 0; index < recordTimings.size(); ++index)
                at(recordTimings[index].node, [&] { clip->records[index].frames = framesOf(recordTimings[index]); });
        }
        for (size_t index = 0; index < timings.size(); ++index)
            at(timings[index].node, [&] { checkNames(index); });
    }

    void checkNames(size_t index) const {
        const auto& all = clip->placements;
        const Placement& placement = all[index];
        // Instances may share a name as long as no frame has both, which is what lets Clip::member
        // give a single answer. Unnamed ones compare with nothing.
        for (const Placement& earlier : std::span(all).first(placement.name.empty() ? 0 : index))
            for (int frame = 1; earlier.name == placement.name && frame <= clip->frameCount; ++frame)
                if (earlier.existsOn(frame) && placement.existsOn(frame))
                    throw ClipSyntaxError(
                        fmt::format("two instances are called {} on frame {}", placement.name, frame));
        const std::string& mask = placement.maskName;
        // The mask need only be among the siblings, not on the same frames; on a frame without it,
        // Clip::member gives null.
        if (!mask.empty() && (mask == placement.name || std::ranges::find(all, mask, &Placement::name) == all.end()))
            throw ClipSyntaxError(fmt::format("the mask {} is not a sibling", mask));
    }

    // Held by reference, so the file and the styles must outlive the reader; nested readers use
    // the same ones.
    SvgFile& file;
    const ClipStyles& styles;
    std::shared_ptr<ClipDefinition> clip = std::make_shared<ClipDefinition>();
    // One for each placement, and for each record.
    std::vector<Timing> timings;
    std::vector<Timing> recordTimings;
    int lastClaimed = 0;
};

} // namespace

std::shared_ptr<ClipDefinition> readClip(SvgFile& file, const ClipStyles& sharedStyles) {
    const Node root = file.root();
    if (!is(root, "svg"))
        file.fail(root, "the outermost element must be <svg>");
    // Styles of this file are found before the shared ones of the same name.
    ClipStyles styles(&sharedStyles);
    // Returning false makes find_node visit the whole tree. All styles are thus known before the
    // timeline is read, and an element may use one that is defined further down.
    root.find_node([&](const Node& node) {
        if (is(node, "clip:style"))
            styles.define(file, node);
        return false;
    });

    std::shared_ptr<ClipDefinition> clip;
    TimelineReader reader(file, styles);
    reader.at(root, [&] {
        ClipMarks marks(root, styles);
        clip = reader.read(root, marks, {});
        // On the root these belong to the definition and so to all its instances; on an inner
        // element readLook puts them in the placement. requireAllTaken has to come after the last
        // take.
        clip->filters = syntax::filters(marks.take("filter").value_or(""));
        clip->isButton = marks.flag("button");
        marks.requireAllTaken();
    });
    return clip;
}

} // namespace runtime
