// The base of every record generated from proto/, with the binary encoding and the text form that all of them share.
#pragma once

#include "runtime/core/ByteArray.h"
#include "runtime/core/Object.h"
#include "vux/messages/Forward.h"

#include <optional>

namespace msg {

struct Field;
struct MessageKind;

class Message : public runtime::Object {
public:
    const MessageKind& kind() const { return kind_; }

    // Both throw CodecError when a required text or record, or an element of a list, is absent.
    runtime::Bytes encode() const;
    runtime::Bytes encodeDelimited() const;

    // Both fill a new record. After a CodecError it keeps the fields read before the fault.
    void decode(runtime::ByteView input);
    // Moves the position behind the record; a CodecError leaves it where it was.
    void decodeDelimited(runtime::ByteArray& input);

    // One line for the log, without the fields that the schema marks as secret.
    std::string toString() const;

protected:
    explicit Message(const MessageKind& kind) : kind_(kind) {}

    static const std::string& textOf(const std::optional<std::string>& field);

private:
    const MessageKind& kind_;
};

template <class Record>
runtime::Ref<Record> decode(runtime::ByteView input) {
    auto record = runtime::make<Record>();
    record->decode(input);
    return record;
}

} // namespace msg
