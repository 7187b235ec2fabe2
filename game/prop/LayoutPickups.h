// The pickups whose look is a looping layout made with the UI editor: the space tear, the blast
// column, the engine fountain and the random one of the three. Each starts its effect node at
// the place it was collected.
#pragma once

#include "prop/Prop.h"

// Carries the layout node (a child of propNode) with the body; places it unclamped.
class LayoutProp : public Prop {
public:
    static constexpr float kBodyRadius = 30.f;

    void setPropPos(const engine::Vec2& p) override;
    engine::Vec2 getPropPos() const override;
    engine::Node* getPropCsbNode() const { return propCsbNode; }

protected:
    // Prop::init, then propNode and the looping layout of `file` with its drifting body.
    bool initLayout(const char* file);

    engine::Node* propCsbNode = nullptr;
};

// Prop type 8: the space tear, with 5 seconds of slow motion.
class SpaceBreak : public LayoutProp {
public:
    ENGINE_CREATE_FUNC(SpaceBreak)
    bool init() override;
    void useProp() override;
};

// Prop type 9: the blast column.
class BlastBoob : public LayoutProp {
public:
    ENGINE_CREATE_FUNC(BlastBoob)
    bool init() override;
    void useProp() override;
};

// Prop type 10: the engine fountain.
class EngineFountain : public LayoutProp {
public:
    ENGINE_CREATE_FUNC(EngineFountain)
    bool init() override;
    void useProp() override;
};

// No prop type: one of the blast column, the space tear (without slow motion) and the fountain.
class RankBoob : public LayoutProp {
public:
    ENGINE_CREATE_FUNC(RankBoob)
    bool init() override;
    void useProp() override;
};
