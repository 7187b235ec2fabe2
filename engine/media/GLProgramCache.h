// Shader programs by name. The standard programs (GLProgram::SHADER_NAME_*) are there from the
// start; the game adds its own.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/media/GLProgram.h"

namespace engine {

class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // Null for an unknown name.
    GLProgram* getGLProgram(const std::string& name) const;
    // Replaces a program of the same name; a null program removes the name.
    void addGLProgram(GLProgram* program, const std::string& name);
    // Puts the standard programs back under their names.
    void loadDefaultGLPrograms();
    void reloadDefaultGLPrograms() { loadDefaultGLPrograms(); }
    size_t size() const { return _programs.size(); }

    GLProgramCache(const GLProgramCache&) = delete;
    GLProgramCache& operator=(const GLProgramCache&) = delete;

private:
    GLProgramCache() = default;
    std::unordered_map<std::string, RefPtr<GLProgram>> _programs;
};

}  // namespace engine
