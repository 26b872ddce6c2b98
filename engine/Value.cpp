/*
 * Stores one property-list value with a type tag and converts it on reading. The tag picks which
 * member counts; the others keep their defaults. Integer reads go through asInt64 and real reads
 * through asDouble, so the narrower getters share their rules.
 */
#include "engine/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {
// The const list and dict getters return references, so a value of another type needs an empty
// object that outlives the call.
const ValueVector emptyVector;
const ValueMap emptyMap;

// The shortest text that reads back as the same number ("0.5", "3", "1e+20").
std::string numberText(double v) {
    // The shortest form of a double takes at most 24 characters, so 32 suffice. to_chars writes no
    // terminator, hence the end pointer below.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// The whole part of `v`, held to the range of long long (0 for NaN): converting a real
// beyond it is undefined.
long long wholePart(double v) {
    if (std::isnan(v)) return 0;
    // The largest long long is 2^63 - 1, so 2^63 itself is already too big, while -2^63 still
    // fits; that is why one test includes its bound and the other does not.
    if (v >= 0x1p63) return std::numeric_limits<long long>::max();
    if (v < -0x1p63) return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}
}  // namespace

const Value Value::Null;

Value::Value(bool v) : type_(Type::BOOLEAN), bool_(v) {}
Value::Value(int v) : type_(Type::INTEGER), int_(v) {}
Value::Value(long long v) : type_(Type::INTEGER), int_(v) {}
Value::Value(double v) : type_(Type::DOUBLE), double_(v) {}
// A null pointer becomes the empty string, still of type STRING.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::move(v)) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::move(v)) {}

// Strings other than "", "0" and "false" are true, so "no" is true; lists and dicts are false even
// when filled.
bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_;
        case Type::INTEGER:
            return int_ != 0;
        case Type::DOUBLE:
            return double_ != 0;
        case Type::STRING:
            return !(string_.empty() || string_ == "0" || string_ == "false");
        default:
            return false;
    }
}

long long Value::asInt64() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? 1 : 0;
        case Type::INTEGER:
            return int_;
        case Type::DOUBLE:
            return wholePart(double_);
        case Type::STRING:
            // Reads the leading digits and ignores the rest: "12px" gives 12, "px" gives 0.
            return std::strtoll(string_.c_str(), nullptr, 10);
        default:
            return 0;
    }
}

int Value::asInt() const {
    return static_cast<int>(asInt64());
}

unsigned Value::asUnsignedInt() const {
    return static_cast<unsigned>(asInt64());
}

// Text is parsed as a real here, since going through asInt64 would turn "0.5" into 0.
double Value::asDouble() const {
    switch (type_) {
        case Type::DOUBLE:
            return double_;
        case Type::STRING:
            return std::strtod(string_.c_str(), nullptr);
        default:
            return static_cast<double>(asInt64());
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN:
            return bool_ ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(int_);
        case Type::DOUBLE:
            return numberText(double_);
        case Type::STRING:
            return string_;
        default:
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    return type_ == Type::VECTOR ? vector_ : emptyVector;
}

const ValueMap& Value::asValueMap() const {
    return type_ == Type::MAP ? map_ : emptyMap;
}

// A value of another type is replaced by an empty list first, losing its old contents, so that the
// caller can fill it in place.
ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) *this = Value(ValueVector{});
    return vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) *this = Value(ValueMap{});
    return map_;
}

// Types are compared before contents without conversion: the integer 1 differs from the real 1.0.
// Lists and dicts compare their elements by this same operator.
bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::BOOLEAN:
            return bool_ == o.bool_;
        case Type::INTEGER:
            return int_ == o.int_;
        case Type::DOUBLE:
            return double_ == o.double_;
        case Type::STRING:
            return string_ == o.string_;
        case Type::VECTOR:
            return vector_ == o.vector_;
        case Type::MAP:
            return map_ == o.map_;
    }
    return false;
}

}  // namespace engine
