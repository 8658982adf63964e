/*
 * Keeps track of live objects and deletes the unheld ones. Constructors and destructors maintain a
 * linked list for liveCounts; an object whose last holder lets go is only queued, and collect
 * deletes it later.
 */
#include "runtime/core/Object.h"

#include "runtime/core/Error.h"

#include <fmt/format.h>
#include <limits>
#include <typeinfo>
#include <vector>

namespace runtime {

namespace {

Object* firstLiveObject = nullptr;

// Never destroyed, because static handles still let go of their objects while the program exits.
std::vector<Object*>& unheldObjects() {
    static auto* objects = new std::vector<Object*>;
    return *objects;
}

} // namespace

// The compiler's signature ends in "T = Name]", and the name is cut out from there.
void detail::throwEmptyHandle(const char* signature) {
    const std::string_view text = signature;
    const size_t start = text.find("T = ") + 4;
    throw Error(fmt::format("use of an empty handle to {}", text.substr(start, text.rfind(']') - start)));
}

void detail::abandon(void* memory) {
    struct Abandoned : Object {};
    static_cast<Object*>(new (memory) Abandoned)->holderCount = std::numeric_limits<int>::max() / 2;
}

Object::Object() : nextLiveObject(std::exchange(firstLiveObject, this)) {
    if (nextLiveObject)
        nextLiveObject->previousLiveObject = this;
}

Object::~Object() {
    (previousLiveObject ? previousLiveObject->nextLiveObject : firstLiveObject) = nextLiveObject;
    if (nextLiveObject)
        nextLiveObject->previousLiveObject = previousLiveObject;
    if (weakCell) {
        weakCell->target = nullptr;
        if (--weakCell->holders == 0)
            delete weakCell;
    }
}

std::string Object::className() const {
    const std::string name = demangle(typeid(*this).name());
    // Searching back from the first '<' keeps template arguments whole: a::Box<b::C> gives
    // Box<b::C>.
    const size_t separator = name.rfind("::", name.find('<'));
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

void Object::collect() {
    auto& unheld = unheldObjects();
    // Destructors may release further objects, which join the queue and go in the same call.
    while (!unheld.empty()) {
        Object* object = unheld.back();
        unheld.pop_back();
        // Held again since it was queued; clearing the flag lets a later release queue it anew.
        if (object->holderCount > 0) {
            object->queuedForCollection = false;
            continue;
        }
        // Weak handles must not reach an object whose destructors have begun.
        if (object->weakCell)
            object->weakCell->target = nullptr;
        // The queued flag stays set, so a handle taken briefly during destruction cannot queue the
        // object twice.
        delete object;
    }
}

std::map<std::string, int> Object::liveCounts() {
    std::map<std::string, int> counts;
    for (const Object* object = firstLiveObject; object; object = object->nextLiveObject)
        ++counts[object->className()];
    return counts;
}

void Object::queueForCollection() {
    if (!std::exchange(queuedForCollection, true))
        unheldObjects().push_back(this);
}

detail::WeakCell* Object::acquireWeakCell() {
    // The object counts as one holder itself, so the cell lasts until both it and the last Weak
    // are gone.
    if (!weakCell)
        weakCell = new detail::WeakCell{this, 1};
    ++weakCell->holders;
    return weakCell;
}

} // namespace runtime
