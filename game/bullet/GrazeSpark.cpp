/*
 * Builds autoreleased sparks and returns each to its manager as part of node clean-up.
 */
#include "bullet/GrazeSpark.h"

#include "bullet/BarrageManager.h"

GrazeSpark* GrazeSpark::create(const std::string& plist, BarrageManager* home) {
    auto* spark = new GrazeSpark(home);
    if (!spark->init(plist)) {
        delete spark;
        return nullptr;
    }
    spark->autorelease();
    return spark;
}

void GrazeSpark::cleanup() {
    ParticleNoLoop::cleanup();
    // Comes last, so the manager receives a spark whose base clean-up is done.
    if (home != nullptr) home->idleGrazeSpark(this);
}
