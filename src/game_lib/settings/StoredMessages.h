// Keeps message records in a local store, which holds them in their wire encoding.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/CodecError.h"
#include "vux/Message.h"

namespace game_lib {

// Empty when the stored value is not such a record.
template <class Record>
Ref<Record> loadMessage(const Value& stored) {
    try {
        return stored.isBytes() ? msg::decode<Record>(stored.bytes()) : nullptr;
    } catch (const msg::CodecError&) {
        return nullptr;
    }
}

// Leaves out the entries that cannot be read.
template <class Record>
std::vector<Ref<Record>> loadMessages(const Value& stored) {
    std::vector<Ref<Record>> records;
    for (const Value& entry : stored.items())
        if (auto record = loadMessage<Record>(entry))
            records.push_back(record);
    return records;
}

// Leaves out the records that lack a required field, since those have no encoding.
template <class Record>
Value storeMessages(const std::vector<Ref<Record>>& records) {
    Value stored = Value::list();
    for (const auto& record : records) {
        try {
            stored.push(record->encode());
        } catch (const msg::CodecError& error) {
            trace(error.what());
        }
    }
    return stored;
}

} // namespace game_lib
