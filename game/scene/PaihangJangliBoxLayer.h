// The box that shows a paid ranking reward: the place and the three amounts ("X" and the
// number). Its origin is expected at the centre of the screen; its button closes it.
#pragma once

#include "engine/2d/Layer.h"

class PaihangJangliBoxLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "paihangjiangli.csb";
    static constexpr uint8_t kDimOpacity = 120;

    ENGINE_CREATE_FUNC(PaihangJangliBoxLayer)
    bool init() override;

    void getClickEvent(engine::Ref* sender);
    void setTextPaiming(int place);
    void setTextGold(int amount);
    void setTextEnergy(int amount);
    void setTextDiamond(int amount);

    engine::Node* getRoot() const { return root; }

private:
    engine::Node* root = nullptr;
};
