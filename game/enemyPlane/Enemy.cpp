#include "enemyPlane/Enemy.h"

#include <algorithm>

#include "bullet/SingleBulletStreak.h"

Enemy::~Enemy() { clearTargetToBeTrack(); }

void Enemy::addTargetToTrackList(engine::Node* node) { trackList.push_back(node); }

void Enemy::removeTargetFromTrackList(engine::Node* node) {
    trackList.erase(std::remove(trackList.begin(), trackList.end(), node), trackList.end());
}

void Enemy::clearTargetToBeTrack() {
    // Taken out first: a missile told to forget its target may ask to be removed from the list.
    std::vector<engine::Node*> tracked;
    tracked.swap(trackList);
    for (engine::Node* node : tracked)
        if (auto* missile = dynamic_cast<SingleBulletStreak*>(node)) missile->setIsGotTarget(false);
}
