/*
 * Serves shader programs by name from one process-wide cache, made on first use. The first
 * getInstance() call fills it from a constant table of standard programs: each is created, given
 * its attribute indices, linked and stored under its name. The map's RefPtr holds the reference,
 * while lookups hand out plain pointers.
 */
#include "engine/media/GLProgramCache.h"

#include "engine/media/ShaderSources.h"

namespace engine {

namespace {

GLProgramCache* s_instance = nullptr;

struct StandardProgram {
    const char* name;
    const char* vertex;
    const char* fragment;
};

constexpr StandardProgram kStandardPrograms[] = {
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, shaders::kPositionTextureColorVert,
     shaders::kPositionTextureColorFrag},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, shaders::kPositionTextureColorNoMvpVert,
     shaders::kPositionTextureColorFrag},
};

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!s_instance) {
        s_instance = new GLProgramCache();
        s_instance->loadDefaultGLPrograms();
    }
    return s_instance;
}

// The next getInstance() builds a fresh cache holding just the standard programs, so any the game
// added must be added again.
void GLProgramCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
    auto it = _programs.find(name);
    return it == _programs.end() ? nullptr : it->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
    if (!program) {
        _programs.erase(name);
        return;
    }
    _programs[name] = RefPtr<GLProgram>(program);
}

// Running this again creates new program objects, so pointers fetched earlier under the standard
// names no longer match what getGLProgram() returns. Other names are left alone.
void GLProgramCache::loadDefaultGLPrograms() {
    for (const StandardProgram& p : kStandardPrograms) {
        GLProgram* program = GLProgram::createWithByteArrays(p.vertex, p.fragment);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
        program->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
        program->link();
        addGLProgram(program, p.name);
    }
}

}  // namespace engine
