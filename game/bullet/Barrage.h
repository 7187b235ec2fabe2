// One enemy's barrage: the parent of that enemy's bullets. So far it holds only what the bullets
// ask of it: the queue of bullets handed back for recycling and the entry that bursting bullets
// fire their fragments through.
#pragma once

#include <vector>

#include "engine/2d/Node.h"

class SingleBullet;

class Barrage : public engine::Node {
public:
    ENGINE_CREATE_FUNC(Barrage)

    // Queues a bullet for recycling (the queue holds a reference); nothing else happens here.
    virtual void deleteBullet(SingleBullet* bullet);
    // Launches one bullet of a pattern at a position in the barrage's space.
    virtual void addSingleBulletWithType(int patternId, int bulletType, const engine::Vec2& position,
                                         const engine::Vec2& velocity);

    const std::vector<engine::RefPtr<SingleBullet>>& getRemovalQueue() const { return removalQueue; }

private:
    std::vector<engine::RefPtr<SingleBullet>> removalQueue;
};
