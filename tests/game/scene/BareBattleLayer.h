// A battle layer without its battle build, for tests that put their own actors in it: only the
// per-frame story check runs, as the build would switch it on.
#pragma once

#include "scene/MainGameLayer.h"

class BareBattleLayer : public MainGameLayer {
public:
    ENGINE_CREATE_FUNC(BareBattleLayer)
    void loadFinishCallBack() override { scheduleUpdate(); }
};
