// A 3D model node as the headless engine keeps it: the model file it was made from, its 3D
// position (x and y are the node's position, z is kept), its turn about the three axes, its
// scale on three axes, its blend function and its texture. Nothing is loaded or drawn; a model
// with neither a file nor a manifest entry still makes a node (reported as a missing asset), as
// every asset may be missing.
#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/Texture2D.h"

namespace engine {

class Sprite3D : public Node {
public:
    // Null for an empty name only.
    static Sprite3D* create(const std::string& modelFile);
    // The texture is loaded through the texture cache.
    static Sprite3D* create(const std::string& modelFile, const std::string& textureFile);

    const std::string& getModelFile() const { return _modelFile; }
    bool isModelFound() const { return _modelFound; }

    void setPosition3D(const Vec3& position);
    Vec3 getPosition3D() const { return {getPositionX(), getPositionY(), _positionZ}; }
    void setPositionZ(float z) { _positionZ = z; }
    float getPositionZ() const { return _positionZ; }

    using Node::setScale;
    void setScale(float s) override;
    void setScaleZ(float s) { _scaleZ = s; }
    float getScaleZ() const { return _scaleZ; }

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setTexture(const std::string& textureFile);
    void setTexture(Texture2D* texture) { _texture.reset(texture); }
    Texture2D* getTexture() const { return _texture.get(); }

protected:
    Sprite3D() = default;
    using Node::init;
    bool init(const std::string& modelFile);

private:
    std::string _modelFile;
    bool _modelFound = false;
    float _positionZ = 0.f;
    float _scaleZ = 1.f;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    RefPtr<Texture2D> _texture;
};

}  // namespace engine
