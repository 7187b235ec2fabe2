#include "common/OwnClock.h"

#include "engine/2d/Node.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

OwnClock::~OwnClock() {
    if (manager != nullptr) manager->release();
    if (scheduler != nullptr) scheduler->release();
}

void OwnClock::attach(engine::Node* node) {
    auto* newScheduler = new engine::Scheduler();
    auto* newManager = new engine::ActionManager();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(newScheduler, false);
    newScheduler->scheduleUpdate(newManager, false);
    // The node holds the manager and the manager's ticking holds the scheduler: when the node
    // lets the manager go, both are unregistered by the director's scheduler.
    node->setActionManager(newManager);
    if (manager != nullptr) manager->release();
    if (scheduler != nullptr) scheduler->release();
    scheduler = newScheduler;
    manager = newManager;
}

void OwnClock::setTimeScale(float scale) {
    if (scheduler != nullptr) scheduler->setTimeScale(scale);
}

float OwnClock::getTimeScale() const { return scheduler != nullptr ? scheduler->getTimeScale() : 1.f; }
