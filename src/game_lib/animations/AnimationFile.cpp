/*
 * Converts animation elements to bytes and back by way of a tree of generic values, which the
 * object serialiser writes and reads. Both directions of a pose walk the same table of member
 * names, so they agree on its fields. An element read back has its name, first frame, layer and
 * poses but no image, so it has to be given one before it can show anything.
 */
#include "game_lib/animations/AnimationFile.h"

#include "runtime/storage/ObjectSerializer.h"

namespace game_lib::animation_file {

namespace {

constexpr const char* ELEMENTS = "animationElements";
constexpr const char* ELEMENT_TYPE = "AnimationElement";
constexpr const char* POSE_TYPE = "AnimationFrameInfo";

// A member added to AnimationFrameInfo needs an entry here, or its value is lost on the way
// through a file.
constexpr std::pair<const char*, double AnimationFrameInfo::*> POSE_MEMBERS[] = {
    {"alpha", &AnimationFrameInfo::alpha}, {"a", &AnimationFrameInfo::a}, {"b", &AnimationFrameInfo::b},
    {"c", &AnimationFrameInfo::c},         {"d", &AnimationFrameInfo::d}, {"tx", &AnimationFrameInfo::tx},
    {"ty", &AnimationFrameInfo::ty},
};

Value writePose(const std::optional<AnimationFrameInfo>& pose) {
    // A null holds the place of a frame without a pose. Leaving it out would move the later poses
    // to lower frame numbers.
    if (!pose)
        return nullptr;
    const Value record = Value::record({}, POSE_TYPE);
    for (const auto& [name, member] : POSE_MEMBERS)
        record.set(name, (*pose).*member);
    return record;
}

std::optional<AnimationFrameInfo> readPose(const Value& record) {
    if (!record.isRecord())
        return std::nullopt;
    // Fields absent from the record keep their defaults: a record with nothing but tx = 12 reads
    // as an opaque, unrotated part moved 12 along x.
    AnimationFrameInfo pose;
    for (const auto& [name, member] : POSE_MEMBERS)
        if (record.has(name))
            pose.*member = record[name].toNumber();
    return pose;
}

Value writeElement(const AnimationElement& element) {
    const Value poses = Value::list({}, POSE_TYPE);
    for (const auto& pose : *element.getFrameInfoArray())
        poses.push(writePose(pose));
    // readElement looks at neither debug nor _image, so their values here do not affect decoding.
    return Value::record({{"debug", false},
                          {"_instanceName", element.getInstanceName()},
                          {"_image", nullptr},
                          {"_firstFrame", element.getFirstFrame()},
                          {"_layer", element.getLayer()},
                          {"_frameInfo", poses}},
                         ELEMENT_TYPE);
}

Ref<AnimationElement> readElement(const Value& record) {
    const auto element = make<AnimationElement>(record["_instanceName"].toString());
    element->setFirstFrame(record["_firstFrame"].toInt());
    element->setLayer(record["_layer"].toInt());
    const Value poses = record["_frameInfo"];
    // The new element's table starts empty, so a pose's position in the list becomes its frame
    // number.
    for (const Value& pose : poses.items())
        element->getFrameInfoArray()->push_back(readPose(pose));
    return element;
}

} // namespace

Bytes encode(const std::vector<Ref<AnimationElement>>& elements) {
    const Value records = Value::list({}, ELEMENT_TYPE);
    // The elements are dereferenced unchecked, so the list must hold no null.
    for (const auto& element : elements)
        records.push(writeElement(*element));
    ByteArray out;
    writeObject(out, Value::record({{ELEMENTS, records}}));
    return std::move(out.bytes);
}

std::vector<Ref<AnimationElement>> decode(const Bytes& content) {
    ByteArray in(content);
    const Value records = readObject(in)[ELEMENTS];
    // An empty list passes and gives an empty result; a missing one, or a value of another type,
    // is refused before any element is built.
    if (!records.isList())
        throw Error("the animation file has no animationElements");
    std::vector<Ref<AnimationElement>> elements;
    for (const Value& record : records.items())
        elements.push_back(readElement(record));
    return elements;
}

} // namespace game_lib::animation_file
