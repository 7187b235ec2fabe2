#include "bullet/Barrage.h"

#include "bullet/SingleBullet.h"

void Barrage::deleteBullet(SingleBullet* bullet) { removalQueue.emplace_back(bullet); }

void Barrage::addSingleBulletWithType(int, int, const engine::Vec2&, const engine::Vec2&) {}
