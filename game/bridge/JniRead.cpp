/*
 * Copies Java strings, objects and object arrays into native values that hold no Java references.
 * A RecordReader looks up its class and field ids once, in the constructor; readArray then passes
 * each element to read, which fills a record field by field and sends text members through text to
 * the UTF-8 conversion. Most JNI functions must not be called while an exception is pending, so
 * lookups and reads are followed by clearException before the next call.
 */
#include "bridge/JniRead.h"

#include <cstring>

#include "bridge/JavaRecords.h"
#include "engine/base/Log.h"

namespace jniread {

namespace {

constexpr const char* kIntSignature = "I";
constexpr const char* kTextSignature = "Ljava/lang/String;";
constexpr const char* kObjectArrayClass = "[Ljava/lang/Object;";
constexpr const char* kStringClass = "java/lang/String";
constexpr char32_t kReplacement = 0xFFFD;

// Splits a code point into six-bit groups behind a lead byte that tells the sequence length.
// U+00E9 takes the two-byte branch: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9. Surrogates are not
// rejected here, so the caller must combine or replace them first.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isHighSurrogate(jchar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(jchar c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::string utf16ToUtf8(const std::vector<jchar>& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const jchar unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            const char32_t high = unit - 0xD800u;
            const char32_t low = units[i + 1] - 0xDC00u;
            // For the pair D83D DE00, high is 0x3D and low is 0x200, so the code point is 0x10000
            // + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
            appendUtf8(out, 0x10000u + ((high << 10) | low));
            // Skips the low half, which would otherwise be read again as unpaired and add a
            // U+FFFD.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// The class as a local reference, or null (logged) with any lookup exception cleared.
jclass findClass(JNIEnv* env, const char* path) {
    jclass found = env->FindClass(path);
    // clearException must stand first: a failed FindClass returns null with an exception pending,
    // and testing for null first would skip the clearing.
    if (clearException(env) || found == nullptr) {
        engine::log("Java class %s not found", path);
        return nullptr;
    }
    return found;
}

}  // namespace

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::optional<std::string> text(JNIEnv* env, jstring value, jsize maxUnits) {
    if (env == nullptr || value == nullptr) return std::nullopt;
    // A Java side that declares the argument as another type can pass any object here.
    jclass stringClass = findClass(env, kStringClass);
    if (stringClass == nullptr) return std::nullopt;
    const bool isString = env->IsInstanceOf(value, stringClass);
    env->DeleteLocalRef(stringClass);
    if (!isString) {
        engine::log("Java argument is not a string");
        return std::nullopt;
    }
    const jsize length = env->GetStringLength(value);
    if (clearException(env) || length < 0) return std::nullopt;
    if (length > maxUnits) {
        engine::log("Java text of %d units is longer than %d: dropped", static_cast<int>(length),
                    static_cast<int>(maxUnits));
        return std::nullopt;
    }
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) {
        // The units are copied into our own buffer, so there is nothing to release. JNI's UTF
        // functions would give modified UTF-8 instead, where a character outside the BMP becomes
        // two three-byte surrogates.
        env->GetStringRegion(value, 0, length, units.data());
        if (clearException(env)) return std::nullopt;
    }
    return utf16ToUtf8(units);
}

std::string textOrEmpty(JNIEnv* env, jstring value) { return text(env, value).value_or(""); }

// Keeps the span, not a copy, so the field table must outlive the reader. _ids runs parallel to
// _fields: a failed lookup leaves null in its own slot, and the remaining fields are still looked
// up.
template <class Record>
RecordReader<Record>::RecordReader(JNIEnv* env, const char* classPath,
                                   std::span<const FieldSpec<Record>> fields)
    : _env(env), _fields(fields), _ids(fields.size(), nullptr) {
    if (_env == nullptr) return;
    _class = findClass(_env, classPath);
    if (_class == nullptr) return;
    for (size_t i = 0; i < _fields.size(); ++i) {
        const FieldSpec<Record>& field = _fields[i];
        const char* signature = field.intMember != nullptr ? kIntSignature : kTextSignature;
        jfieldID id = _env->GetFieldID(_class, field.javaName, signature);
        if (clearException(_env) || id == nullptr) {
            engine::log("Java field %s.%s (%s) not found", classPath, field.javaName, signature);
            continue;
        }
        _ids[i] = id;
    }
}

template <class Record>
RecordReader<Record>::~RecordReader() {
    if (_env != nullptr && _class != nullptr) _env->DeleteLocalRef(_class);
}

template <class Record>
jfieldID RecordReader<Record>::fieldId(const char* javaName) const {
    for (size_t i = 0; i < _fields.size(); ++i) {
        if (std::strcmp(_fields[i].javaName, javaName) == 0) return _ids[i];
    }
    return nullptr;
}

template <class Record>
std::optional<Record> RecordReader<Record>::read(jobject object) const {
    // The null test has to come before IsInstanceOf, which answers true for a null reference
    // whatever the class.
    if (_env == nullptr || _class == nullptr || object == nullptr) return std::nullopt;
    if (!_env->IsInstanceOf(object, _class)) return std::nullopt;
    Record record{};
    for (size_t i = 0; i < _fields.size(); ++i) {
        jfieldID id = _ids[i];
        if (id == nullptr) continue;
        const FieldSpec<Record>& field = _fields[i];
        if (field.intMember != nullptr) {
            const jint value = _env->GetIntField(object, id);
            if (!clearException(_env)) record.*field.intMember = value;
        } else {
            jobject value = _env->GetObjectField(object, id);
            if (clearException(_env)) continue;
            record.*field.textMember = textOrEmpty(_env, static_cast<jstring>(value));
            // Local references otherwise live until the native method returns, and one per text
            // field of up to 1000 elements would pile up.
            if (value != nullptr) _env->DeleteLocalRef(value);
        }
    }
    return record;
}

template <class Record>
std::vector<Record> RecordReader<Record>::readArray(jobjectArray array) const {
    std::vector<Record> records;
    if (_env == nullptr || array == nullptr) return records;
    // An array of any reference type, such as String[], is an instance of Object[], while a
    // primitive array such as int[] is not and must not reach GetObjectArrayElement.
    jclass arrayClass = findClass(_env, kObjectArrayClass);
    if (arrayClass == nullptr) return records;
    const bool isObjectArray = _env->IsInstanceOf(array, arrayClass);
    _env->DeleteLocalRef(arrayClass);
    if (!isObjectArray) {
        engine::log("Java argument is not an object array");
        return records;
    }
    jsize count = _env->GetArrayLength(array);
    if (clearException(_env) || count <= 0) return records;
    if (count > kMaxArrayRecords) {
        engine::log("Java array of %d elements: the %d after the first %d are dropped", static_cast<int>(count),
                    static_cast<int>(count - kMaxArrayRecords), static_cast<int>(kMaxArrayRecords));
        // With 1200 elements the log reports 200 dropped and the loop below stops at 1000.
        count = kMaxArrayRecords;
    }
    records.reserve(static_cast<size_t>(count));
    for (jsize i = 0; i < count; ++i) {
        jobject element = _env->GetObjectArrayElement(array, i);
        // A failed element access ends the loop, but the records read so far are still returned.
        if (clearException(_env)) break;
        std::optional<Record> record = read(element);
        // The record already owns copies of its values, so the element can be released before the
        // record is stored.
        if (element != nullptr) _env->DeleteLocalRef(element);
        if (record) {
            records.push_back(std::move(*record));
        } else {
            engine::log("Java array element %d is not a readable record", static_cast<int>(i));
        }
    }
    return records;
}

// The member templates are defined in this source file, so a RecordReader of another record type
// used elsewhere needs its own instantiation line here, or it will not link.
template class RecordReader<_PlayerInfo>;
template class RecordReader<_UserShowInfo>;
template class RecordReader<_FriendsOfRandomInfo>;

}  // namespace jniread
