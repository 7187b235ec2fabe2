// The one holder of the colour effects (Shader): ten built ahead at start-up, so that binding
// an effect to a boss compiles nothing, growing by two whenever all are in use.
#pragma once

#include "bullet/Pool.h"
#include "bullet/Shader.h"
#include "common/Singleton.h"

namespace engine {
class Node;
}

class ShaderManager : public Singleton<ShaderManager> {
public:
    static constexpr int kInitialShaders = 10;
    static constexpr int kShaderGrowStep = 2;

    ShaderManager() { init(); }
    void init() { pool.Init(kInitialShaders, kShaderGrowStep); }

    // An effect bound to the node (the node draws as before until it flashes); never null
    // while the pool can grow.
    Shader* getShader(engine::Node* node);
    void releaseObj(Shader* shader) { pool.ReleaseObj(shader); }
    const Pool<Shader>& getPool() const { return pool; }

private:
    Pool<Shader> pool;
};
