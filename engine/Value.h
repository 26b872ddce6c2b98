#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
/// A dictionary of values (a property list's dict).
using ValueMap = std::unordered_map<std::string, Value>;
/// A list of values (a property list's array).
using ValueVector = std::vector<Value>;

/// One property-list value: nothing, a boolean, an integer, a real, a string, a list or a dict.
/// Reading it as another type converts: numbers become strings as they print ("3", "0.5"), and
/// strings become numbers when they start with one.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

    /// The empty value, or a value of the argument's type.
    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(long long v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    /// The stored type.
    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    /// The value converted to the asked type (0, false or "" when it does not convert).
    bool asBool() const;
    int asInt() const;
    long long asInt64() const;
    unsigned asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    /// The list (an empty one for other types).
    const ValueVector& asValueVector() const;
    /// The dict (an empty one for other types).
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    /// Same type and same contents.
    bool operator==(const Value& other) const;

    /// The empty value.
    static const Value Null;

private:
    Type type_ = Type::NONE;
    bool bool_ = false;
    long long int_ = 0;
    double double_ = 0;
    std::string string_;
    ValueVector vector_;
    ValueMap map_;
};

}  // namespace engine
