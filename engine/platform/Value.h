// A dynamically typed value as read from property lists: null, bool, int, float/double,
// string, vector or map.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(double v);
    explicit Value(float v) : Value(static_cast<double>(v)) {}
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    // Copies are deep: a copied vector or map never shares its elements with the original.
    Value(const Value& other);
    Value& operator=(const Value& other);
    // A moved-from value is null.
    Value(Value&& other) noexcept;
    Value& operator=(Value&& other) noexcept;
    ~Value() = default;

    Type getType() const;
    bool isNull() const { return getType() == Type::NONE; }

    // Conversions follow the usual plist reading: numbers from the leading number of a string
    // (as atoi/atof, without the locale), "true" or a nonzero number to bool; reals to int are
    // truncated and clamped to the int range.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // Empty containers when the value is of another type. The non-const forms first turn a
    // value of another type into an empty container of the asked type, so writes are kept.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    static const Value Null;

private:
    using Storage = std::variant<std::monostate, bool, int, double, std::string,
                                 std::shared_ptr<ValueVector>, std::shared_ptr<ValueMap>>;
    Storage _v;
};

}  // namespace engine
