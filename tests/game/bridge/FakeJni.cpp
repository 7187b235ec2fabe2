/*
 * Implements the fake JNI function table and the object store behind it. A call coming in through
 * the JNIEnv finds its FakeJni again through the table's reserved slot, passes enter() unless JNI
 * allows it while an exception is pending, checks its handles, and then reads plain Object and
 * Class records. Handles are the addresses of those records cast to JNI types, and the records
 * stay alive as long as the FakeJni does. A failed lookup leaves an exception pending, a wrong
 * handle adds to the misuse count, and references given to the caller are counted so that a test
 * can compare them with the deletions.
 */
#include "FakeJni.h"

#include <cstring>

namespace fakejni {

namespace {

// The names are spelled the way FindClass takes them: an array class by its descriptor with "[L"
// and ";", a plain class without them. The constructor registers both.
constexpr const char* kObjectArrayName = "[Ljava/lang/Object;";
constexpr const char* kStringName = "java/lang/String";

// A class counts as its own subclass. A null cls, as int arrays and class references have, gives
// false.
bool isSubclass(const Class* cls, const Class* of) {
    for (const Class* c = cls; c != nullptr; c = c->super) {
        if (c == of) return true;
    }
    return false;
}

// Each successful lookup makes a new ClassRef object, so two lookups of one class give different
// handles; only their classRef is the same. After a failure the caller has to clear the exception
// before its next lookup.
jclass JNICALL findClassFn(JNIEnv* env, const char* name) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return nullptr;
    const Class* cls = name != nullptr ? jni.findClass(name) : nullptr;
    if (cls == nullptr) {
        jni.raise();  // NoClassDefFoundError
        return nullptr;
    }
    auto ref = std::make_unique<Object>();
    ref->kind = Object::Kind::ClassRef;
    ref->classRef = cls;
    jni.handOut();
    return reinterpret_cast<jclass>(jni.adopt(std::move(ref)));
}

// There is no enter() here, nor in the next two functions: JNI allows these calls while an
// exception is pending, and error handling depends on that.
jboolean JNICALL exceptionCheckFn(JNIEnv* env) {
    return FakeJni::of(env).exceptionPending() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL exceptionClearFn(JNIEnv* env) { FakeJni::of(env).clearPending(); }

// Only the count changes. The object stays in the store, so using a handle after its deletion is
// not noticed here.
void JNICALL deleteLocalRefFn(JNIEnv* env, jobject ref) {
    if (ref != nullptr) FakeJni::of(env).deleted();
}

const Class* classOfHandle(FakeJni& jni, jclass handle) {
    Object* object = asObject(handle);
    if (object == nullptr || object->kind != Object::Kind::ClassRef) {
        jni.misuse();
        return nullptr;
    }
    return object->classRef;
}

jboolean JNICALL isInstanceOfFn(JNIEnv* env, jobject obj, jclass clazz) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return JNI_FALSE;
    const Class* cls = classOfHandle(jni, clazz);
    if (cls == nullptr) return JNI_FALSE;
    if (obj == nullptr) return JNI_TRUE;  // as JNI defines it
    Object* object = asObject(obj);
    // Object[] is matched by kind, so an array with any element class passes and an int array does
    // not.
    if (cls->name == kObjectArrayName) {
        return object->kind == Object::Kind::ReferenceArray ? JNI_TRUE : JNI_FALSE;
    }
    return isSubclass(object->cls, cls) ? JNI_TRUE : JNI_FALSE;
}

// Name and signature must both match, and the class itself is searched before its superclasses.
// The ID is the address of the Field, which stays put because the class holds it by unique_ptr.
// With a wrong class handle the loop is skipped, so the call counts a misuse and raises as well.
jfieldID JNICALL getFieldIdFn(JNIEnv* env, jclass clazz, const char* name, const char* sig) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return nullptr;
    const Class* cls = classOfHandle(jni, clazz);
    for (const Class* c = cls; c != nullptr; c = c->super) {
        for (const auto& field : c->fields) {
            if (field->name == name && field->signature == sig) {
                return reinterpret_cast<jfieldID>(field.get());
            }
        }
    }
    jni.raise();  // NoSuchFieldError
    return nullptr;
}

// A field ID fits an object only if the object's class is the field's owner or derives from it. An
// ID taken from a sibling class is a misuse.
const Field* fieldOf(FakeJni& jni, jobject obj, jfieldID id) {
    Object* object = asObject(obj);
    const Field* field = reinterpret_cast<const Field*>(id);
    if (object == nullptr || field == nullptr || object->kind != Object::Kind::Instance ||
        !isSubclass(object->cls, field->owner)) {
        jni.misuse();
        return nullptr;
    }
    return field;
}

jint JNICALL getIntFieldFn(JNIEnv* env, jobject obj, jfieldID id) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return 0;
    const Field* field = fieldOf(jni, obj, id);
    if (field == nullptr) return 0;
    // A wrong signature is counted, but the read goes on. A field that was never set then reads as
    // 0, Java's default.
    if (field->signature != "I") jni.misuse();
    auto it = asObject(obj)->ints.find(field->name);
    return it == asObject(obj)->ints.end() ? 0 : it->second;
}

jobject JNICALL getObjectFieldFn(JNIEnv* env, jobject obj, jfieldID id) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return nullptr;
    const Field* field = fieldOf(jni, obj, id);
    if (field == nullptr) return nullptr;
    auto it = asObject(obj)->refs.find(field->name);
    // A null reference needs no deletion, so it is returned before handOut(). Reading the same
    // non-null field twice counts two references, though the handle is equal.
    if (it == asObject(obj)->refs.end() || it->second == nullptr) return nullptr;
    jni.handOut();
    return asHandle(it->second);
}

jsize JNICALL getArrayLengthFn(JNIEnv* env, jarray array) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return 0;
    Object* object = asObject(array);
    if (object == nullptr ||
        (object->kind != Object::Kind::ReferenceArray && object->kind != Object::Kind::IntArray)) {
        jni.misuse();
        return 0;
    }
    return static_cast<jsize>(object->elements.size());
}

jobject JNICALL getObjectArrayElementFn(JNIEnv* env, jobjectArray array, jsize index) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return nullptr;
    Object* object = asObject(array);
    if (object == nullptr || object->kind != Object::Kind::ReferenceArray) {
        jni.misuse();
        return nullptr;
    }
    // A bad index is a Java exception and not a misuse. The negative test comes first because the
    // cast to size_t would turn -1 into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= object->elements.size()) {
        jni.raise();  // ArrayIndexOutOfBoundsException
        return nullptr;
    }
    Object* element = object->elements[static_cast<size_t>(index)];
    if (element != nullptr) jni.handOut();
    return asHandle(element);
}

Object* stringOf(FakeJni& jni, jstring str) {
    Object* object = asObject(str);
    if (object == nullptr || object->kind != Object::Kind::String) {
        jni.misuse();
        return nullptr;
    }
    return object;
}

// The length is in UTF-16 units, so a character outside the basic plane counts as 2.
jsize JNICALL getStringLengthFn(JNIEnv* env, jstring str) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return 0;
    Object* object = stringOf(jni, str);
    return object == nullptr ? 0 : static_cast<jsize>(object->text.size());
}

void JNICALL getStringRegionFn(JNIEnv* env, jstring str, jsize start, jsize len, jchar* buf) {
    FakeJni& jni = FakeJni::of(env);
    if (!jni.enter()) return;
    Object* object = stringOf(jni, str);
    if (object == nullptr) return;
    // The sum is taken in size_t so that it cannot overflow jsize. For a text of 5 units, start 3
    // with len 2 passes, start 3 with len 3 raises, and start 5 with len 0 is a valid empty copy.
    if (start < 0 || len < 0 ||
        static_cast<size_t>(start) + static_cast<size_t>(len) > object->text.size()) {
        jni.raise();  // StringIndexOutOfBoundsException
        return;
    }
    // No terminator is written, so the caller must use the length it asked for.
    std::memcpy(buf, object->text.data() + start, static_cast<size_t>(len) * sizeof(jchar));
}

}  // namespace

// Entries not set here stay null, so a bridge that starts using another JNI function needs it
// added to this table first.
FakeJni::FakeJni() {
    _table.reserved0 = this;
    _table.FindClass = findClassFn;
    _table.ExceptionCheck = exceptionCheckFn;
    _table.ExceptionClear = exceptionClearFn;
    _table.DeleteLocalRef = deleteLocalRefFn;
    _table.IsInstanceOf = isInstanceOfFn;
    _table.GetFieldID = getFieldIdFn;
    _table.GetIntField = getIntFieldFn;
    _table.GetObjectField = getObjectFieldFn;
    _table.GetArrayLength = getArrayLengthFn;
    _table.GetObjectArrayElement = getObjectArrayElementFn;
    _table.GetStringLength = getStringLengthFn;
    _table.GetStringRegion = getStringRegionFn;
    _env.functions = &_table;
    defineClass(kStringName, {});
    Class& objectArray = defineClass(kObjectArrayName, {});
    objectArray.referenceArray = true;
}

FakeJni& FakeJni::of(JNIEnv* env) {
    return *static_cast<FakeJni*>(const_cast<void*>(env->functions->reserved0));
}

// A refused call makes its caller return null, 0 or false and leaves the exception pending, so
// every further call is counted too until it is cleared.
bool FakeJni::enter() {
    if (!_pending) return true;
    ++_misuses;
    return false;
}

Class& FakeJni::defineClass(const std::string& name,
                            const std::vector<std::pair<std::string, std::string>>& fields,
                            const Class* super) {
    auto cls = std::make_unique<Class>();
    cls->name = name;
    cls->super = super;
    for (const auto& [fieldName, signature] : fields) {
        // The owner pointer stays valid when the unique_ptr moves into the map below, since the
        // Class itself does not move.
        cls->fields.push_back(std::make_unique<Field>(Field{cls.get(), fieldName, signature}));
    }
    Class& result = *cls;
    // Defining a name again destroys the earlier Class, along with its field IDs and whatever
    // pointed to it, so use each name once per FakeJni.
    _classes[name] = std::move(cls);
    return result;
}

const Class* FakeJni::findClass(const std::string& name) const {
    auto it = _classes.find(name);
    return it == _classes.end() ? nullptr : it->second.get();
}

Object* FakeJni::adopt(std::unique_ptr<Object> object) {
    _objects.push_back(std::move(object));
    return _objects.back().get();
}

jobject FakeJni::newObject(const Class& cls) {
    auto object = std::make_unique<Object>();
    object->cls = &cls;
    return asHandle(adopt(std::move(object)));
}

void FakeJni::setInt(jobject object, const std::string& field, jint value) {
    asObject(object)->ints[field] = value;
}

void FakeJni::setRef(jobject object, const std::string& field, jobject value) {
    asObject(object)->refs[field] = asObject(value);
}

jstring FakeJni::newString(const std::u16string& text) {
    auto object = std::make_unique<Object>();
    object->kind = Object::Kind::String;
    object->cls = findClass(kStringName);
    object->text = text;
    return reinterpret_cast<jstring>(adopt(std::move(object)));
}

// An element class "a/Item" gives the array class "[La/Item;", defined on first use with Object[]
// as its superclass. Null elements are kept as null slots.
jobjectArray FakeJni::newArray(const Class& elementClass, const std::vector<jobject>& elements) {
    const std::string arrayName = "[L" + elementClass.name + ";";
    const Class* arrayClass = findClass(arrayName);
    if (arrayClass == nullptr) {
        Class& defined = defineClass(arrayName, {}, findClass(kObjectArrayName));
        defined.referenceArray = true;
        arrayClass = &defined;
    }
    auto object = std::make_unique<Object>();
    object->kind = Object::Kind::ReferenceArray;
    object->cls = arrayClass;
    for (jobject element : elements) object->elements.push_back(asObject(element));
    return reinterpret_cast<jobjectArray>(adopt(std::move(object)));
}

jobject FakeJni::newIntArray(size_t length) {
    auto object = std::make_unique<Object>();
    object->kind = Object::Kind::IntArray;
    // Only the number of slots matters, for GetArrayLength; the int values are not modelled.
    object->elements.assign(length, nullptr);
    return asHandle(adopt(std::move(object)));
}

}  // namespace fakejni
