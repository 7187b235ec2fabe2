/*
 * Maps each program pointer to its shared state, created on first request. The state holds a
 * reference to its program, so a key's address cannot be reused by another program while its entry
 * exists.
 */
#include "engine/media/GLProgramStateCache.h"

namespace engine {

namespace {
GLProgramStateCache* s_instance = nullptr;
}  // namespace

GLProgramStateCache* GLProgramStateCache::getInstance() {
    if (!s_instance) s_instance = new GLProgramStateCache();
    return s_instance;
}

void GLProgramStateCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
    if (!program) return nullptr;
    auto it = _states.find(program);
    if (it != _states.end()) return it->second.get();
    GLProgramState* state = GLProgramState::create(program);
    if (state) _states.emplace(program, state);
    return state;
}

// A count of 1 is the map's own reference.
void GLProgramStateCache::removeUnusedGLProgramState() {
    std::erase_if(_states, [](const auto& kv) { return kv.second->getReferenceCount() == 1; });
}

}  // namespace engine
