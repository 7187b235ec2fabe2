// The spark a graze leaves: a one-shot particle effect that, once it has finished and taken
// itself off the screen, goes back to the free list of the enemy-bullet manager that placed it,
// so that a fight of many grazes builds each spark once.
#pragma once

#include <string>

#include "bullet/ParticleNoLoop.h"

class BarrageManager;

class GrazeSpark : public ParticleNoLoop {
public:
    // Null when the list cannot be loaded.
    static GrazeSpark* create(const std::string& plist, BarrageManager* home);
    // Plays again from the start (emission restarted, no particle alive).
    void restart() { resetSystem(); }
    // Off the screen (at its end, or taken off): back to its manager's free list.
    void cleanup() override;
    // The manager is going: the spark then goes nowhere.
    void forgetHome() { home = nullptr; }

private:
    explicit GrazeSpark(BarrageManager* manager) : home(manager) {}

    BarrageManager* home;
};
