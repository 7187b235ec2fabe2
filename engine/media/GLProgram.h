// A shader program as the headless engine keeps it: its two source texts, its attribute
// bindings and the uniforms the texts declare ("uniform [precision] type name[, name...];"),
// numbered in order of declaration (vertex text first). Nothing is compiled: link() succeeds
// when both texts are non-empty.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

enum class UniformType { FLOAT, INT, BOOL, VEC2, VEC3, VEC4, MAT2, MAT3, MAT4, SAMPLER2D, OTHER };

struct Uniform {
    int location = -1;
    int size = 1;  // array length
    UniformType type = UniformType::OTHER;
    std::string name;
};

class GLProgram : public Ref {
public:
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    // The uniform through which a node's texture reaches the standard programs (unit 0).
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "u_texture0";
    // Names of the standard programs in GLProgramCache: textured, coloured sprites, with the
    // model-view-projection step and with positions that arrive already transformed.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "PositionTextureColor";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "PositionTextureColor_noMVP";

    // Null when either text is null or empty.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);

    void bindAttribLocation(const std::string& attributeName, int index);
    // -1 for an attribute never bound.
    int getAttribLocation(const std::string& attributeName) const;
    bool link();
    bool isLinked() const { return _linked; }
    // Kept for the calling code's sake; there is nothing to upload.
    void updateUniforms() {}
    void use() {}

    // -1 for a name the texts do not declare.
    int getUniformLocation(const std::string& name) const;
    const Uniform* getUniform(const std::string& name) const;
    const Uniform* getUniformByLocation(int location) const;
    const std::vector<Uniform>& getUniforms() const { return _uniforms; }

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

private:
    GLProgram() = default;
    void collectUniforms(const std::string& source);

    std::string _vertexSource;
    std::string _fragmentSource;
    std::unordered_map<std::string, int> _attributes;
    std::vector<Uniform> _uniforms;
    bool _linked = false;
};

}  // namespace engine
