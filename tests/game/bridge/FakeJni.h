// A small in-process stand-in for a Java VM's JNI environment, enough for the bridge's readers:
// classes with int and String fields (and a superclass), objects, strings, object and int
// arrays, pending exceptions for failed lookups. It counts the misuses a real VM would crash
// or abort on (a JNI call other than ExceptionCheck/ExceptionClear/DeleteLocalRef while an
// exception is pending, a null or wrongly typed handle) and the local references handed out
// and not deleted.
#pragma once

#include <jni.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fakejni {

struct Field;
struct Object;

struct Class {
    std::string name;
    const Class* super = nullptr;
    bool referenceArray = false;  // "[L...;" or "[[..." classes
    std::vector<std::unique_ptr<Field>> fields;
};

struct Field {
    const Class* owner;
    std::string name;
    std::string signature;
};

struct Object {
    enum class Kind { Instance, String, ReferenceArray, IntArray, ClassRef };
    Kind kind = Kind::Instance;
    const Class* cls = nullptr;
    std::map<std::string, jint> ints;
    std::map<std::string, Object*> refs;
    std::u16string text;
    std::vector<Object*> elements;
    const Class* classRef = nullptr;  // for Kind::ClassRef
};

class FakeJni {
public:
    FakeJni();
    FakeJni(const FakeJni&) = delete;
    FakeJni& operator=(const FakeJni&) = delete;

    JNIEnv* env() { return &_env; }

    // A class with fields given as (name, JNI signature); found by FindClass under its name.
    Class& defineClass(const std::string& name,
                       const std::vector<std::pair<std::string, std::string>>& fields,
                       const Class* super = nullptr);
    jobject newObject(const Class& cls);
    void setInt(jobject object, const std::string& field, jint value);
    void setRef(jobject object, const std::string& field, jobject value);
    jstring newString(const std::u16string& text);
    // An array of references of the element class ("[L<name>;").
    jobjectArray newArray(const Class& elementClass, const std::vector<jobject>& elements);
    jobject newIntArray(size_t length);

    int misuses() const { return _misuses; }
    bool exceptionPending() const { return _pending; }
    // Local references handed out by FindClass, GetObjectArrayElement and GetObjectField that
    // were not deleted.
    int outstandingLocalRefs() const { return _handedOut - _deleted; }

    // Used by the function table.
    static FakeJni& of(JNIEnv* env);
    const Class* findClass(const std::string& name) const;
    Object* adopt(std::unique_ptr<Object> object);
    void misuse() { ++_misuses; }
    void raise() { _pending = true; }
    void clearPending() { _pending = false; }
    void handOut() { ++_handedOut; }
    void deleted() { ++_deleted; }
    // Counts a misuse when an exception is pending; true when the call may go on.
    bool enter();

private:
    JNINativeInterface_ _table{};
    JNIEnv _env{};
    std::map<std::string, std::unique_ptr<Class>> _classes;
    std::deque<std::unique_ptr<Object>> _objects;
    bool _pending = false;
    int _misuses = 0;
    int _handedOut = 0;
    int _deleted = 0;
};

inline Object* asObject(jobject handle) { return reinterpret_cast<Object*>(handle); }
inline jobject asHandle(Object* object) { return reinterpret_cast<jobject>(object); }

}  // namespace fakejni
