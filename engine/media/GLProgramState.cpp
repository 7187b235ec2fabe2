/*
 * Stores the uniform values and callbacks one shader program is drawn with. The slots are laid out
 * from the program's uniform list at creation and keep their number and order, so a location is
 * simply an index. Setters go through slot(), which logs a miss; apply() runs the callbacks and
 * marks its state as current, so that uploadToCurrent() knows where a value belongs.
 */
#include "engine/media/GLProgramState.h"

#include "engine/base/Log.h"
#include "engine/media/GLProgramCache.h"
#include "engine/media/GLProgramStateCache.h"

namespace engine {

namespace {

// The state whose callbacks are running (apply() nests safely).
GLProgramState* s_applying = nullptr;

}  // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* state = new GLProgramState();
    if (!state->init(program)) {
        delete state;
        return nullptr;
    }
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    return GLProgramStateCache::getInstance()->getGLProgramState(program);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(name);
    return program ? getOrCreateWithGLProgram(program) : nullptr;
}

// Copies the uniforms in the program's own order, which is the order that numbers their locations.
// slot(int) depends on this match: reordering or skipping an entry here would send values to the
// wrong uniform.
bool GLProgramState::init(GLProgram* program) {
    if (!program) {
        ENGINE_ASSERT(false, "GLProgramState: null program");
        return false;
    }
    _program.reset(program);
    _values.clear();
    _values.reserve(program->getUniforms().size());
    for (const Uniform& u : program->getUniforms()) _values.push_back(UniformValue{u, {}, nullptr});
    return true;
}

// With three uniforms, locations 0 to 2 are accepted, while 3 and the -1 that getUniformLocation()
// gives for an undeclared name are logged and yield null.
GLProgramState::UniformValue* GLProgramState::slot(int location) {
    if (location < 0 || location >= static_cast<int>(_values.size())) {
        log("GLProgramState: no uniform at location %d", location);
        return nullptr;
    }
    return &_values[static_cast<size_t>(location)];
}

GLProgramState::UniformValue* GLProgramState::slot(const std::string& name) {
    for (UniformValue& v : _values)
        if (v.uniform.name == name) return &v;
    log("GLProgramState: the program declares no uniform \"%s\"", name.c_str());
    return nullptr;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
    if (UniformValue* v = slot(name)) v->data = value;
}
void GLProgramState::setUniformInt(const std::string& name, int value) {
    if (UniformValue* v = slot(name)) v->data = value;
}
void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    if (UniformValue* v = slot(name)) v->data = value;
}
void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
    if (UniformValue* v = slot(name)) v->data = value;
}
void GLProgramState::setUniformVec4(const std::string& name, const UniformVec4& value) {
    if (UniformValue* v = slot(name)) v->data = value;
}
void GLProgramState::setUniformMat3(const std::string& name, const UniformMat3& value) {
    if (UniformValue* v = slot(name)) v->data = value;
}
void GLProgramState::setUniformMat4(const std::string& name, const UniformMat4& value) {
    if (UniformValue* v = slot(name)) v->data = value;
}
void GLProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    if (UniformValue* v = slot(name)) v->callback = std::move(callback);
}
void GLProgramState::setUniformFloat(int location, float value) {
    if (UniformValue* v = slot(location)) v->data = value;
}
void GLProgramState::setUniformInt(int location, int value) {
    if (UniformValue* v = slot(location)) v->data = value;
}
void GLProgramState::setUniformMat3(int location, const UniformMat3& value) {
    if (UniformValue* v = slot(location)) v->data = value;
}

// Unlike slot(), a miss is not logged, so callers can probe for a uniform quietly.
const GLProgramState::UniformValue* GLProgramState::getUniformValue(const std::string& name) const {
    for (const UniformValue& v : _values)
        if (v.uniform.name == name) return v.isSet() ? &v : nullptr;
    return nullptr;
}

bool GLProgramState::hasUniformCallback(const std::string& name) const {
    const UniformValue* v = getUniformValue(name);
    return v && v->callback;
}

void GLProgramState::apply() {
    // A callback may drop the last outside reference to this state; this one keeps it alive until
    // the loop is done.
    RefPtr<GLProgramState> keep(this);
    // Remembering the outer state lets applies nest: if a callback of A applies B, uploads go to B
    // until it finishes, then to A again.
    GLProgramState* previous = s_applying;
    s_applying = this;
    ++_applyCount;
    for (UniformValue& value : _values) {
        if (!value.callback) continue;
        // Moved out while it runs (it may replace itself); the uniform list never changes size.
        UniformCallback callback = std::move(value.callback);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
        // test after the call to be reliable. It also means a nested apply() of this same state
        // skips the running callback instead of recursing into it.
        value.callback = nullptr;
        callback(_program.get(), &value.uniform);
        // Still empty means the callback installed no replacement, so it goes back for the next
        // draw.
        if (!value.callback) value.callback = std::move(callback);
    }
    s_applying = previous;
}

// The value goes to the innermost state being applied. A location outside that state's uniforms is
// logged by slot() and dropped.
void GLProgramState::uploadToCurrent(int location, const Data& data) {
    if (!s_applying) {
        log("GLProgramState: a uniform upload outside any draw is lost");
        return;
    }
    if (UniformValue* v = s_applying->slot(location)) v->data = data;
}

}  // namespace engine
