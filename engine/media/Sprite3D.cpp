/*
 * Builds model nodes that only remember their state. create() runs init(), which stores the name,
 * looks for the model and turns on colour and opacity cascading, and then hands the node to the
 * autorelease pool. The two-argument form adds a texture afterwards. Only z values are kept here,
 * as x and y stay with Node.
 */
#include "engine/media/Sprite3D.h"

#include "engine/2d/AssetManifest.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Sprite3D* Sprite3D::create(const std::string& modelFile) {
    auto* sprite = new Sprite3D();
    if (!sprite->init(modelFile)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite3D* Sprite3D::create(const std::string& modelFile, const std::string& textureFile) {
    Sprite3D* sprite = create(modelFile);
    if (sprite) sprite->setTexture(textureFile);
    return sprite;
}

bool Sprite3D::init(const std::string& modelFile) {
    if (modelFile.empty()) {
        ENGINE_ASSERT(false, "Sprite3D: empty model name");
        return false;
    }
    if (!Node::init()) return false;
    _modelFile = modelFile;
    Size listed;
    // Either a file or a manifest entry is enough; `listed` only receives the size and is not used
    // further.
    _modelFound = FileUtils::getInstance()->isFileExist(modelFile) ||
                  AssetManifest::getInstance()->modelSize(modelFile, listed);
    if (!_modelFound) reportMissingAsset(AssetKind::MODEL, modelFile);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Sprite3D::setPosition3D(const Vec3& position) {
    setPosition(Vec2{position.x, position.y});
    _positionZ = position.z;
}

void Sprite3D::setScale(float s) {
    Node::setScale(s);
    // Node::setScale() does not know _scaleZ, so a uniform scale has to set it here too.
    _scaleZ = s;
}

void Sprite3D::setTexture(const std::string& textureFile) {
    // An empty name drops the texture without asking the cache.
    _texture.reset(textureFile.empty() ? nullptr : TextureCache::getInstance()->addImage(textureFile));
}

}  // namespace engine
