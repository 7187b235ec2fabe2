// Keeps the one shared program state of each program, so that a node given a program again
// finds the uniforms it set on it (GLProgramState::getOrCreateWithGLProgram).
#pragma once

#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/media/GLProgramState.h"

namespace engine {

class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    static void destroyInstance();

    // Null for a null program.
    GLProgramState* getGLProgramState(GLProgram* program);
    // Drops the states nothing but the cache holds.
    void removeUnusedGLProgramState();
    void removeAllGLProgramState() { _states.clear(); }
    size_t size() const { return _states.size(); }

    GLProgramStateCache(const GLProgramStateCache&) = delete;
    GLProgramStateCache& operator=(const GLProgramStateCache&) = delete;

private:
    GLProgramStateCache() = default;
    std::unordered_map<const GLProgram*, RefPtr<GLProgramState>> _states;
};

}  // namespace engine
