// The uniform values a program is drawn with: float, int, vector and matrix values and
// draw-time callbacks, stored by uniform and readable back. apply() is the draw: it runs the
// callbacks, and a matrix the callback uploads through glUniformMatrix3fv (GLUniformUpload.h)
// lands in the state being applied.
//
// getOrCreateWithGLProgram hands out one state per program (kept by GLProgramStateCache), so a
// node that gets its program back gets its uniforms back; create() makes a state of its own.
// Setting a uniform the program's texts do not declare logs and changes nothing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/media/GLProgram.h"

namespace engine {

using UniformVec4 = std::array<float, 4>;
using UniformMat3 = std::array<float, 9>;
using UniformMat4 = std::array<float, 16>;

class GLProgramState : public Ref {
public:
    using UniformCallback = std::function<void(GLProgram*, Uniform*)>;
    using Data = std::variant<std::monostate, float, int, Vec2, Vec3, UniformVec4, UniformMat3, UniformMat4>;

    struct UniformValue {
        Uniform uniform;
        Data data;
        UniformCallback callback;
        bool isSet() const { return data.index() != 0 || callback != nullptr; }
    };

    // Null for a null program.
    static GLProgramState* create(GLProgram* program);
    // The program's shared state (made on first use).
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // The shared state of a program of GLProgramCache; null for an unknown name.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& name);

    GLProgram* getGLProgram() const { return _program.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, const UniformVec4& value);
    void setUniformMat3(const std::string& name, const UniformMat3& value);
    void setUniformMat4(const std::string& name, const UniformMat4& value);
    // Replaces any value or earlier callback of the uniform.
    void setUniformCallback(const std::string& name, UniformCallback callback);
    // The same by location (as GLProgram::getUniformLocation gives it).
    void setUniformFloat(int location, float value);
    void setUniformInt(int location, int value);
    void setUniformMat3(int location, const UniformMat3& value);

    // Null when the uniform is unknown or was never set.
    const UniformValue* getUniformValue(const std::string& name) const;
    // Typed readers; null when unset or of another kind.
    const float* getFloat(const std::string& name) const { return getAs<float>(name); }
    const int* getInt(const std::string& name) const { return getAs<int>(name); }
    const Vec2* getVec2(const std::string& name) const { return getAs<Vec2>(name); }
    const Vec3* getVec3(const std::string& name) const { return getAs<Vec3>(name); }
    const UniformVec4* getVec4(const std::string& name) const { return getAs<UniformVec4>(name); }
    const UniformMat3* getMat3(const std::string& name) const { return getAs<UniformMat3>(name); }
    const UniformMat4* getMat4(const std::string& name) const { return getAs<UniformMat4>(name); }
    bool hasUniformCallback(const std::string& name) const;

    // The draw: runs every uniform callback in uniform order.
    void apply();
    int getApplyCount() const { return _applyCount; }

    // Upload from inside a callback of the state now being applied (glUniform* stand-ins).
    static void uploadToCurrent(int location, const Data& data);

private:
    GLProgramState() = default;
    bool init(GLProgram* program);
    UniformValue* slot(const std::string& name);
    UniformValue* slot(int location);
    template <class T>
    const T* getAs(const std::string& name) const {
        const UniformValue* v = getUniformValue(name);
        return v ? std::get_if<T>(&v->data) : nullptr;
    }

    RefPtr<GLProgram> _program;
    std::vector<UniformValue> _values;  // by location
    int _applyCount = 0;
};

}  // namespace engine
