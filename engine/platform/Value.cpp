/*
 * Implements a dynamic value held in a variant, with conversions between its types. The as...
 * readers switch on getType() and fall back to false, zero or empty when the held type has no
 * sensible reading; text goes through locale-independent number helpers. Vectors and maps sit
 * behind shared pointers, yet copying clones them, so each Value owns its own tree. The non-const
 * container accessors are the exception among the readers: they can replace what the value holds.
 */
#include "engine/platform/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Longest shortest-round-trip text of a double ("-1.2345678901234567e-308").
constexpr size_t kNumberTextBytes = 32;

std::string_view skipLeadingSpace(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' ||
                            s[i] == '\f' || s[i] == '\v'))
        ++i;
    return s.substr(i);
}

// The leading number of a text as atof reads it (0 when there is none), without the locale.
double leadingDouble(std::string_view s) {
    s = skipLeadingSpace(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // With the '+' gone, from_chars would read "+-5" as -5; atof finds no number there, so the
        // result is 0.
        if (!s.empty() && s.front() == '-') return 0.0;
    }
    double out = 0.0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) return 0.0;
    return ec == std::errc() ? out : 0.0;
}

// The leading integer of a text as atoi reads it, clamped to the int range.
int leadingInt(std::string_view s) {
    s = skipLeadingSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The sign is already consumed, so a digit must come next. Without this test from_chars would
    // accept the second minus of "--5".
    if (s.empty() || s.front() < '0' || s.front() > '9') return 0;
    long long magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    (void)ptr;
    // Too large even for long long, so the sign alone decides which end of the int range is
    // returned.
    if (ec == std::errc::result_out_of_range) return negative ? INT_MIN : INT_MAX;
    if (ec != std::errc()) return 0;
    // The magnitude is never negative here, so negating it cannot overflow. "-3000000000" fits in
    // long long and is clamped to INT_MIN just below.
    long long v = negative ? -magnitude : magnitude;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int clampToInt(double d) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return 0;
    // The range is tested before the cast because converting an out-of-range double to int is
    // undefined. Values inside it are cut toward zero: -2.9 gives -2.
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

const ValueVector& emptyVector() {
    // Static, so that the const accessors can return a reference that outlives the call.
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

}  // namespace

const Value Value::Null;

Value::Value(bool v) : _v(v) {}
Value::Value(int v) : _v(v) {}
Value::Value(double v) : _v(v) {}
Value::Value(const char* v) : _v(std::string(v ? v : "")) {}
Value::Value(std::string v) : _v(std::move(v)) {}
Value::Value(ValueVector v) : _v(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _v(std::make_shared<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) {
    if (auto* vec = std::get_if<std::shared_ptr<ValueVector>>(&other._v)) {
        // Copying the vector runs this constructor for each element, which makes the copy deep at
        // every level. Copying the shared pointer instead would let a write to one value show up
        // in the other.
        _v = std::make_shared<ValueVector>(*vec ? **vec : ValueVector{});
    } else if (auto* map = std::get_if<std::shared_ptr<ValueMap>>(&other._v)) {
        _v = std::make_shared<ValueMap>(*map ? **map : ValueMap{});
    } else {
        _v = other._v;
    }
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before the old content is released, so assigning a value one of its
        // own elements works, and a failed allocation leaves the target unchanged.
        Value copy(other);
        _v = std::move(copy._v);
    }
    return *this;
}

// Moving a variant alone would leave the source with its old type and an emptied content; the
// exchange resets it to null.
Value::Value(Value&& other) noexcept : _v(std::exchange(other._v, Storage{})) {}

Value& Value::operator=(Value&& other) noexcept {
    // The source is emptied into a temporary before the old content goes, so moving an element of
    // this value into it also works.
    if (this != &other) _v = std::exchange(other._v, Storage{});
    return *this;
}

Value::Type Value::getType() const {
    // The order of Type matches the order of the storage alternatives.
    static constexpr Type kTypeOfIndex[] = {Type::NONE,   Type::BOOLEAN, Type::INTEGER,
                                            Type::DOUBLE, Type::STRING,  Type::VECTOR,
                                            Type::MAP};
    // Catches a storage alternative added without a table entry, but not one in the wrong order.
    static_assert(std::size(kTypeOfIndex) == std::variant_size_v<Storage>);
    return kTypeOfIndex[_v.index()];
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_v);
        case Type::INTEGER: return std::get<int>(_v) != 0;
        case Type::DOUBLE: return std::get<double>(_v) != 0.0;
        case Type::STRING: {
            const std::string& s = std::get<std::string>(_v);
            // Only the exact text "true" counts as a word. "True" has no leading number and gives
            // false, while "0.5" gives true.
            return s == "true" || leadingDouble(s) != 0.0;
        }
        default: return false;
    }
}

int Value::asInt() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_v) ? 1 : 0;
        case Type::INTEGER: return std::get<int>(_v);
        case Type::DOUBLE: return clampToInt(std::get<double>(_v));
        case Type::STRING: return leadingInt(std::get<std::string>(_v));
        default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_v) ? 1.0 : 0.0;
        case Type::INTEGER: return std::get<int>(_v);
        case Type::DOUBLE: return std::get<double>(_v);
        case Type::STRING: return leadingDouble(std::get<std::string>(_v));
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::BOOLEAN: return std::get<bool>(_v) ? "true" : "false";
        case Type::INTEGER: return std::to_string(std::get<int>(_v));
        case Type::DOUBLE: {
            // Shortest text that reads back as the same double: 12.5 -> "12.5", 88.0 -> "88".
            char text[kNumberTextBytes];
            auto [end, ec] = std::to_chars(text, text + sizeof text, std::get<double>(_v));
            // to_chars writes no terminating NUL, so the string is built from the two pointers.
            return ec == std::errc() ? std::string(text, end) : std::string();
        }
        case Type::STRING: return std::get<std::string>(_v);
        default: return std::string();
    }
}

const ValueVector& Value::asValueVector() const {
    auto* vec = std::get_if<std::shared_ptr<ValueVector>>(&_v);
    return vec && *vec ? **vec : emptyVector();
}

const ValueMap& Value::asValueMap() const {
    auto* map = std::get_if<std::shared_ptr<ValueMap>>(&_v);
    return map && *map ? **map : emptyMap();
}

// Asking for a vector from a value holding, say, the string "abc" discards the string. Use a const
// reference when just reading.
ValueVector& Value::asValueVector() {
    auto* vec = std::get_if<std::shared_ptr<ValueVector>>(&_v);
    if (!vec || !*vec)
        return *_v.emplace<std::shared_ptr<ValueVector>>(std::make_shared<ValueVector>());
    return **vec;
}

ValueMap& Value::asValueMap() {
    auto* map = std::get_if<std::shared_ptr<ValueMap>>(&_v);
    // Replaces a held vector too, elements included.
    if (!map || !*map) return *_v.emplace<std::shared_ptr<ValueMap>>(std::make_shared<ValueMap>());
    return **map;
}

}  // namespace engine
