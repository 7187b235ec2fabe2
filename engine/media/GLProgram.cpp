/*
 * Keeps the two source texts of a shader program and learns its uniforms by scanning them, without
 * calling a graphics driver. initWithByteArrays must come first: it stores the texts and collects
 * from the vertex source, then the fragment source, into one list whose index serves as the
 * location. Attribute indices are simply those given to bindAttribLocation.
 */
#include "engine/media/GLProgram.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct TypeName {
    std::string_view name;
    UniformType type;
};

constexpr TypeName kTypes[] = {
    {"float", UniformType::FLOAT},         {"int", UniformType::INT},   {"bool", UniformType::BOOL},
    {"vec2", UniformType::VEC2},           {"vec3", UniformType::VEC3}, {"vec4", UniformType::VEC4},
    {"mat2", UniformType::MAT2},           {"mat3", UniformType::MAT3}, {"mat4", UniformType::MAT4},
    {"sampler2D", UniformType::SAMPLER2D},
};

constexpr std::string_view kPrecisions[] = {"lowp", "mediump", "highp"};
constexpr std::string_view kUniformWord = "uniform";

UniformType typeOf(std::string_view word) {
    for (const TypeName& t : kTypes)
        if (t.name == word) return t.type;
    // A type outside the table, such as samplerCube, is still recorded as a uniform, with type
    // OTHER.
    return UniformType::OTHER;
}

bool isPrecision(std::string_view word) {
    for (std::string_view p : kPrecisions)
        if (p == word) return true;
    return false;
}

bool isWordChar(char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The text with // and /* */ comments blanked out.
std::string withoutComments(const std::string& source) {
    std::string out = source;
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '/' && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out[i] == '/' && out[i + 1] == '*') {
            size_t end = out.find("*/", i + 2);
            size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
            // i already stands on the first character after the comment; the outer loop's step
            // would skip it.
            --i;
        }
    }
    return out;
}

}  // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* program = new GLProgram();
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        // The program is not in the autorelease pool yet, so it is deleted directly.
        delete program;
        return nullptr;
    }
    program->autorelease();
    return program;
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource || !*vertexSource || !*fragmentSource) {
        ENGINE_ASSERT(false, "GLProgram: a program needs two source texts");
        return false;
    }
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    // A repeated init starts afresh, with locations counted from 0 and a new link needed.
    _uniforms.clear();
    _attributes.clear();
    _linked = false;
    collectUniforms(_vertexSource);
    collectUniforms(_fragmentSource);
    return true;
}

void GLProgram::collectUniforms(const std::string& rawSource) {
    const std::string source = withoutComments(rawSource);
    for (size_t at = source.find(kUniformWord); at != std::string::npos;
         at = source.find(kUniformWord, at + kUniformWord.size())) {
        const size_t after = at + kUniformWord.size();
        // Accepts whole words only, so "myuniform" and "uniforms" are passed over.
        if ((at > 0 && isWordChar(source[at - 1])) || (after < source.size() && isWordChar(source[after])))
            continue;
        const size_t end = source.find(';', after);
        // With no semicolon from here on, no later declaration could be complete either.
        if (end == std::string::npos) break;
        std::string statement = source.substr(after, end - after);
        // Commas become spaces so that names split as words: "mediump vec2 a, b[4]" gives mediump
        // (skipped), vec2 (the type), then a and b[4].
        for (char& c : statement)
            if (c == ',') c = ' ';
        std::istringstream words(statement);
        std::string word;
        UniformType type = UniformType::OTHER;
        bool typeSeen = false;
        while (words >> word) {
            if (!typeSeen) {
                if (isPrecision(word)) continue;
                type = typeOf(word);
                typeSeen = true;
                continue;
            }
            Uniform u;
            u.type = type;
            const size_t bracket = word.find('[');
            u.name = word.substr(0, bracket);
            // "b[4]" gives size 4. A size that is not a literal, such as "b[N]", reads as 0 and is
            // raised to 1.
            if (bracket != std::string::npos) u.size = std::max(1, std::atoi(word.c_str() + bracket + 1));
            // A name declared in both sources keeps its first entry and so has one location.
            if (u.name.empty() || getUniform(u.name)) continue;
            // The location must equal the index, since getUniformByLocation uses it as one. An
            // array takes a single location whatever its size.
            u.location = static_cast<int>(_uniforms.size());
            _uniforms.push_back(std::move(u));
        }
    }
}

void GLProgram::bindAttribLocation(const std::string& attributeName, int index) {
    // The name is not checked against the sources; binding it again replaces the index.
    _attributes[attributeName] = index;
}

int GLProgram::getAttribLocation(const std::string& attributeName) const {
    auto it = _attributes.find(attributeName);
    return it == _attributes.end() ? -1 : it->second;
}

bool GLProgram::link() {
    // Succeeds once both texts are stored; nothing is compiled.
    _linked = !_vertexSource.empty() && !_fragmentSource.empty();
    return _linked;
}

int GLProgram::getUniformLocation(const std::string& name) const {
    const Uniform* u = getUniform(name);
    return u ? u->location : -1;
}

const Uniform* GLProgram::getUniform(const std::string& name) const {
    for (const Uniform& u : _uniforms)
        if (u.name == name) return &u;
    return nullptr;
}

const Uniform* GLProgram::getUniformByLocation(int location) const {
    if (location < 0 || location >= static_cast<int>(_uniforms.size())) return nullptr;
    return &_uniforms[static_cast<size_t>(location)];
}

}  // namespace engine
