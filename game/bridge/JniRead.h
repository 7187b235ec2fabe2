// Reading the Java side's arguments into native values. Every reader accepts what a careless or
// mismatched Java side may send: a null string, array or object, an array of the wrong kind,
// elements of another class, a record class or field that does not exist. Each of these reads
// as empty (no text, no record, zero) and is never dereferenced; a Java exception raised by a
// failed lookup is cleared before the next JNI call.
#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace jniread {

// No text the Java side sends is longer than this many UTF-16 units (a long exchange-code or
// reward text is a few hundred); a longer one reads as nothing.
constexpr jsize kMaxTextUnits = 65536;

// The Java text as UTF-8 (characters outside the BMP as 4-byte sequences, an unpaired
// surrogate as U+FFFD); nothing for a null reference, a string that cannot be read or one of
// more than `maxUnits` UTF-16 units (logged).
std::optional<std::string> text(JNIEnv* env, jstring value, jsize maxUnits = kMaxTextUnits);
// The same, with the empty text for nothing.
std::string textOrEmpty(JNIEnv* env, jstring value);

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env);

// One field of a record: its Java name, and the record member it fills (exactly one set).
template <class Record>
struct FieldSpec {
    const char* javaName;
    int32_t Record::*intMember = nullptr;
    std::string Record::*textMember = nullptr;
};

// No list the Java side sends (rankings, friends, recommended players) holds more records
// than this; a real list holds tens.
constexpr jsize kMaxArrayRecords = 1000;

// Reads objects of one Java class into records, the class and its fields looked up once.
// A missing class reads every object as no record; a missing field leaves its member at its
// default value.
template <class Record>
class RecordReader {
public:
    RecordReader(JNIEnv* env, const char* classPath, std::span<const FieldSpec<Record>> fields);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // The record of one object; nothing for null or an object of another class.
    std::optional<Record> read(jobject object) const;
    // The records of an object array in array order, skipping elements that read as nothing;
    // empty for null or for a reference that is not an object array. Only the first
    // kMaxArrayRecords elements are read (the rest logged as dropped).
    std::vector<Record> readArray(jobjectArray array) const;

    // The looked-up field identifier of a field (null when missing), for logs.
    jfieldID fieldId(const char* javaName) const;

private:
    JNIEnv* _env;
    jclass _class = nullptr;
    std::span<const FieldSpec<Record>> _fields;
    std::vector<jfieldID> _ids;
};

}  // namespace jniread
