/*
 * Turns a packet message into JSON and back, led by the record schemas instead of code for each
 * message type. toJson() and fromJson() handle the header values themselves and ask the message
 * which body parts it has in the given direction. Each part's address is matched to a schema,
 * whose fields then say where in the raw bytes a value lies and how to read or write it. Records
 * may nest, so the record and value helpers call each other in both directions. Reading is strict:
 * unknown fields, wrong kinds and numbers out of range stop it with an error that names the path.
 */
#include "PacketJson.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "RecordSchema.h"

using Json = nlohmann::ordered_json;

namespace {

// Names by type number; 0 and the unused type have none.
const char* const kTypeNames[] = {
    "",
#define PT_MESSAGE(type, name, ...) #name,
#define PT_UNUSED(type, name) "",
#include "net/MessageTypes.def"
};
// The table is indexed by type number, so the list must give one row for each type, in order. This
// catches a missing or extra row, which would shift the names after it, but not two rows swapped.
static_assert(std::size(kTypeNames) == PCMD_TYPE_MAX + 1);

/// The schema of a body part of message, found by where the part lives.
const RecordSchema* schemaOfPart(const CPMessage& message, const void* data) {
// Compares addresses, not contents, so data must point into this very message. Each line of the
// list expands to one test, and an address that starts no listed member gives null.
#define PT_RECORD(record, member) \
    if (data == &message.member) return RecordSchema::find(#record);
#include "net/MessageRecords.def"
    return nullptr;
}

size_t elementSize(const RecordSchema::Field& field) {
    switch (field.kind) {
        case RecordSchema::Kind::U8:
        case RecordSchema::Kind::I8:
            return 1;
        case RecordSchema::Kind::F64:
            return 8;
        case RecordSchema::Kind::String:
            // For a string, count is its width in bytes, not a number of entries. That is why the
            // callers treat a string as one value whatever its count.
            return field.count;
        case RecordSchema::Kind::Record:
            return field.record->size;
        default:
            return 4;
    }
}

// Copying the bytes avoids a misaligned or wrongly typed read, since a field may start at any
// offset. The value is taken in the machine's own byte order.
template <typename T>
T load(const uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

template <typename T>
void store(uint8_t* at, T value) {
    std::memcpy(at, &value, sizeof(T));
}

// Declared early because a record holds values and a value may be a record.
Json recordToJson(const RecordSchema& schema, const uint8_t* bytes);

Json valueToJson(const RecordSchema::Field& field, const uint8_t* at) {
    switch (field.kind) {
        case RecordSchema::Kind::U8:
            return at[0];
        case RecordSchema::Kind::I8:
            return load<int8_t>(at);
        case RecordSchema::Kind::U32:
            return load<uint32_t>(at);
        case RecordSchema::Kind::I32:
            return load<int32_t>(at);
        case RecordSchema::Kind::F32:
            return load<float>(at);
        case RecordSchema::Kind::F64:
            return load<double>(at);
        case RecordSchema::Kind::String: {
            // The text ends at the first zero byte, or at the field's full width if there is none.
            // In a 4-byte field, "ab", a zero and "x" read as "ab", while "abcd" is read whole.
            const void* end = std::memchr(at, 0, field.count);
            const size_t n = end ? static_cast<const uint8_t*>(end) - at : field.count;
            return std::string(reinterpret_cast<const char*>(at), n);
        }
        case RecordSchema::Kind::Record:
            return recordToJson(*field.record, at);
    }
    return nullptr;
}

Json recordToJson(const RecordSchema& schema, const uint8_t* bytes) {
    Json json = Json::object();
    for (const RecordSchema::Field& field : schema.fields) {
        const uint8_t* at = bytes + field.offset;
        // A single value is written plainly and a repeated one as an array. Three U32 entries at
        // offset 8 are read from 8, 12 and 16.
        if (field.count == 1 || field.kind == RecordSchema::Kind::String) {
            json[field.name] = valueToJson(field, at);
            continue;
        }
        Json array = Json::array();
        for (size_t i = 0; i < field.count; ++i)
            array.push_back(valueToJson(field, at + i * elementSize(field)));
        json[field.name] = array;
    }
    return json;
}

bool recordFromJson(const RecordSchema& schema, const Json& json, uint8_t* bytes, const std::string& path,
                    std::string& error);

/// Reads an integer in [low, high] from json.
bool integer(const Json& json, int64_t low, int64_t high, int64_t& value) {
    // Unsigned numbers are tested first, because the library counts them as integers too and one
    // above the int64_t range would change its value in the conversion. The cast of high needs it
    // to be non-negative, as it is in each call here.
    if (json.is_number_unsigned()) {
        const uint64_t u = json.get<uint64_t>();
        if (u > static_cast<uint64_t>(high)) return false;
        value = static_cast<int64_t>(u);
        return value >= low;
    }
    // Numbers with a fraction part in the JSON, even 3.0, are refused. After a false result value
    // may already have been overwritten, so callers must not use it.
    if (!json.is_number_integer()) return false;
    value = json.get<int64_t>();
    return value >= low && value <= high;
}

bool valueFromJson(const RecordSchema::Field& field, const Json& json, uint8_t* at, const std::string& path,
                   std::string& error) {
    int64_t v = 0;
    // Sets the message and returns false in one go, so that a case can simply return it.
    auto fail = [&](const char* expected) {
        error = path + ": expected " + expected;
        return false;
    };
    switch (field.kind) {
        case RecordSchema::Kind::U8:
            if (!integer(json, 0, 255, v)) return fail("an integer 0..255");
            at[0] = static_cast<uint8_t>(v);
            return true;
        case RecordSchema::Kind::I8:
            if (!integer(json, -128, 127, v)) return fail("an integer -128..127");
            store(at, static_cast<int8_t>(v));
            return true;
        case RecordSchema::Kind::U32:
            if (!integer(json, 0, std::numeric_limits<uint32_t>::max(), v))
                return fail("an integer 0..4294967295");
            store(at, static_cast<uint32_t>(v));
            return true;
        case RecordSchema::Kind::I32:
            if (!integer(json, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
                return fail("a 32-bit signed integer");
            store(at, static_cast<int32_t>(v));
            return true;
        case RecordSchema::Kind::F32:
            if (!json.is_number()) return fail("a number");
            // Whole numbers are accepted as well; a value a float can't hold exactly is rounded.
            store(at, json.get<float>());
            return true;
        case RecordSchema::Kind::F64:
            if (!json.is_number()) return fail("a number");
            store(at, json.get<double>());
            return true;
        case RecordSchema::Kind::String: {
            if (!json.is_string()) return fail("a string");
            const std::string& text = json.get_ref<const std::string&>();
            // The limit is in bytes, so a UTF-8 letter such as "é" counts as two. Text that fills
            // the field exactly is allowed and has no ending zero, which valueToJson() copes with.
            if (text.size() > field.count)
                return fail(("text of at most " + std::to_string(field.count) + " bytes").c_str());
            // Clearing the whole field first leaves zeros behind a shorter text instead of the old
            // bytes.
            std::memset(at, 0, field.count);
            std::memcpy(at, text.data(), text.size());
            return true;
        }
        case RecordSchema::Kind::Record:
            return recordFromJson(*field.record, json, at, path, error);
    }
    return false;
}

// Walks the keys of the JSON, not the fields of the schema, so a field left out keeps the bytes it
// had. On an error the fields already read stay written.
bool recordFromJson(const RecordSchema& schema, const Json& json, uint8_t* bytes, const std::string& path,
                    std::string& error) {
    if (!json.is_object()) {
        error = path + ": expected an object of " + schema.name;
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        const RecordSchema::Field* field = nullptr;
        for (const RecordSchema::Field& f : schema.fields)
            if (f.name == key) field = &f;
        const std::string at = path + "." + key;
        if (field == nullptr) {
            error = at + ": " + schema.name + " has no such field";
            return false;
        }
        if (field->count == 1 || field->kind == RecordSchema::Kind::String) {
            if (!valueFromJson(*field, value, bytes + field->offset, at, error)) return false;
            continue;
        }
        // A shorter array is fine and leaves the later entries untouched; a longer one would write
        // past the field and is refused.
        if (!value.is_array() || value.size() > field->count) {
            error = at + ": expected an array of at most " + std::to_string(field->count) + " entries";
            return false;
        }
        for (size_t i = 0; i < value.size(); ++i) {
            uint8_t* entry = bytes + field->offset + i * elementSize(*field);
            if (!valueFromJson(*field, value[i], entry, at + "[" + std::to_string(i) + "]", error))
                return false;
        }
    }
    return true;
}

}  // namespace

std::string PacketJson::typeName(uint32_t type) {
    // The range test guards the table, as a type from a packet can be any 32-bit number. Too large
    // a number gives the same empty name as 0.
    return type <= PCMD_TYPE_MAX ? kTypeNames[type] : "";
}

Json PacketJson::toJson(CPMessage& message, CPMessage::Direction direction) {
    Json json = Json::object();
    json["head"] = recordToJson(*RecordSchema::find("PCMD_PACKET_HEAD"),
                                reinterpret_cast<const uint8_t*>(&message.packetHead));
    json["type"] = message.cmdHeader.type;
    json["name"] = typeName(message.cmdHeader.type);
    json["reserved"] = message.cmdHeader.reserved;
    Json body = Json::object();
    CPMessage::BodyPart parts[3];
    const int n = message.bodyParts(direction, parts);
    for (int i = 0; i < n; ++i) {
        // The parts hold pointers into message, which is what schemaOfPart() relies on. A part
        // without a schema is left out of the JSON.
        const RecordSchema* schema = schemaOfPart(message, parts[i].data);
        if (schema != nullptr)
            body[schema->name] = recordToJson(*schema, static_cast<const uint8_t*>(parts[i].data));
    }
    json["body"] = body;
    return json;
}

bool PacketJson::fromJson(const Json& json, CPMessage::Direction direction, CPMessage& message,
                          std::string& error) {
    // Cleared first so that nothing from an earlier packet survives in fields the JSON omits. When
    // this method returns false, message may be partly filled.
    message.clear();
    if (!json.is_object()) {
        error = "expected a JSON object for a packet";
        return false;
    }
    int64_t type = 0;
    // A type number wins over a name, and the name is then not checked against it. Keys are tested
    // with contains() because [] on a const object needs the key to exist.
    if (json.contains("type")) {
        if (!integer(json["type"], 1, PCMD_TYPE_MAX, type)) {
            error = "type: expected an integer 1..27";
            return false;
        }
    } else if (json.contains("name") && json["name"].is_string()) {
        for (uint32_t t = 1; t <= PCMD_TYPE_MAX; ++t)
            if (typeName(t) == json["name"].get<std::string>()) type = t;
    }
    // Still zero when neither key was given or the name matched no type.
    if (type == 0) {
        error = "packet needs a type (1..27) or a known type name";
        return false;
    }
    // Must come before bodyParts(), which learns about the packet from nothing but the message and
    // the direction.
    message.cmdHeader.type = static_cast<uint32_t>(type);
    if (json.contains("reserved")) {
        int64_t reserved = 0;
        if (!integer(json["reserved"], 0, std::numeric_limits<uint32_t>::max(), reserved)) {
            error = "reserved: expected an integer 0..4294967295";
            return false;
        }
        message.cmdHeader.reserved = static_cast<uint32_t>(reserved);
    }
    if (json.contains("head") &&
        !recordFromJson(*RecordSchema::find("PCMD_PACKET_HEAD"), json["head"],
                        reinterpret_cast<uint8_t*>(&message.packetHead), "head", error))
        return false;
    CPMessage::BodyPart parts[3];
    const int n = message.bodyParts(direction, parts);
    const Json empty = Json::object();
    // Both choices are const objects, so this binds without a copy, and the named empty object
    // lives as long as the reference. A packet without a body is accepted.
    const Json& body = json.contains("body") ? json["body"] : empty;
    if (!body.is_object()) {
        error = "body: expected an object of records";
        return false;
    }
    for (const auto& [key, value] : body.items()) {
        bool known = false;
        for (int i = 0; i < n; ++i) {
            const RecordSchema* schema = schemaOfPart(message, parts[i].data);
            if (schema == nullptr || schema->name != key) continue;
            known = true;
            if (!recordFromJson(*schema, value, static_cast<uint8_t*>(parts[i].data), "body." + key, error))
                return false;
        }
        // A record that exists but belongs to another type or to the other direction is refused
        // here, so it can't be dropped unnoticed.
        if (!known) {
            error = "body." + key + ": not a record of type " + std::to_string(type) + " in this direction";
            return false;
        }
    }
    return true;
}
