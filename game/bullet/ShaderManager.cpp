/*
 * Takes an effect from the pool and sets its node before initShader.
 */
#include "bullet/ShaderManager.h"

Shader* ShaderManager::getShader(engine::Node* node) {
    Shader* shader = pool.NewObj();
    if (shader == nullptr) return nullptr;
    shader->setNode(node);
    shader->initShader();
    return shader;
}
