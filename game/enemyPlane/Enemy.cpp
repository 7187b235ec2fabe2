#include "enemyPlane/Enemy.h"

#include <algorithm>

#include "bullet/SingleBulletStreak.h"
#include "engine/2d/Sprite.h"
#include "engine/armature/Armature.h"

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

void Enemy::setArmature(engine::Armature* node) {
    if (armature != nullptr) removeChild(armature);
    armature = node;
    if (node != nullptr) addChild(node);
}

void Enemy::setBodySprite(engine::Sprite* sprite) {
    if (bodySprite != nullptr) removeChild(bodySprite);
    bodySprite = sprite;
    if (sprite != nullptr) addChild(sprite);
}

bool Enemy::hurt(float damage) {
    if (isDead) return false;
    hp -= static_cast<int>(damage);
    if (hp > 0) return false;
    isDead = true;
    return true;
}
