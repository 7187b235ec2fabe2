// The laser fence: glowing posts from a table group that slide across the screen, some joined
// by blinking beams. It has no hit points and counts as one live enemy of the wave director
// until its last post has passed below the screen.
#pragma once

#include <vector>

#include "common/File/JsonReader.h"
#include "engine/2d/Node.h"

namespace engine {
class PhysicsBody;
}

class EnemyLaser : public engine::Node {
public:
    static constexpr int kFirstGroupId = 2001;
    static constexpr int kBeamTag = 250;

    // A fence of the formation id whose posts appear after `delay` seconds; null when the node
    // cannot be initialised.
    static EnemyLaser* create(int groupId, float delay);
    ~EnemyLaser() override;

    void initNodes(int groupId);
    void addSingleLaser(const JsonReader::EnemyLaserData* row);
    void updateSingleNodePos(int index, float dt);
    void update(float dt) override;
    static void setBitmask(engine::PhysicsBody* body, int category, int collision, int contactTest);

    float getSpeedFactor() const { return speedFactor; }
    const std::vector<engine::Node*>& getPosts() const { return posts; }
    const std::vector<float>& getBlinkClocks() const { return blinkClocks; }
    const std::vector<float>& getSwingClocks() const { return swingClocks; }

private:
    bool initWithGroup(int groupId, float delay);
    void placeBeam(engine::Node* beam, const engine::Vec2& d, bool keepEnabled);
    void checkEnd();
    void end();

    std::vector<float> swingClocks;
    std::vector<float> blinkClocks;
    float speedFactor = 1.f;
    std::vector<const JsonReader::EnemyLaserData*> rows;
    std::vector<engine::Node*> posts;  // children of the fence
    bool ended = false;
};
