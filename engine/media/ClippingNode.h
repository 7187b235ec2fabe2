// A node whose children show only where its stencil node would draw (or, inverted, only where
// it would not). The stencil is not a child: it enters, leaves and is cleaned up with the
// clipping node. Nothing is masked here; the settings are kept for the game to read.
#pragma once

#include "engine/2d/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // Alpha threshold 1 (every stencil pixel counts), not inverted.
    static constexpr float kDefaultAlphaThreshold = 1.f;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    // Replaces the stencil (the old one is cleaned up); null leaves none.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    // Stencil pixels with alpha above the threshold count (0..1; values outside are clamped).
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

private:
    Node* _stencil = nullptr;  // retained
    float _alphaThreshold = kDefaultAlphaThreshold;
    bool _inverted = false;
};

}  // namespace engine
