// One enemy's (or one boss attack's) barrage: a node that walks an ordered list of steps, plays
// each with a BarrageFire step player and owns the enemy bullets its steps launch.
//
// Timing:
//   1. The enemy-bullet manager calls updateBarrage once a frame. While the fire state is on the
//      frame time is summed; when the sum reaches the 0.1 s barrage tick one tick runs and the
//      sum restarts at 0 (a long frame gives one tick, never several).
//   2. A tick calls every unfinished step player once; when all have finished they are removed
//      and the list is looked at again (checkBarrageVector).
//   3. An unflagged step waits its delay as an action on this node (running whatever the fire
//      state); a flagged step starts at once. Past the end the index wraps to 0 and the one-loop
//      callback runs.
//   4. Bullets handed back through deleteBullet go back to the manager's pools at the next
//      updateBarrage, never inside deleteBullet.
#pragma once

#include <functional>
#include <vector>

#include "bullet/BarrageStep.h"
#include "engine/2d/Node.h"
#include "engine/armature/Bone.h"

class BarrageFire;
class SingleBullet;

class Barrage : public engine::Node {
public:
    using NodeCallback = std::function<void(engine::Node*)>;

    // Null when the node cannot be initialised.
    static Barrage* create();
    bool init() override;

    // Step lists (BarrageStepTables.cpp). barrageInit restarts the walk with the list of the
    // enemy type; the boss phase builders replace the list.
    void barrageInit(engine::Node* owner, int enemyType);
    void barrageInitWhenChapterThree(engine::Node* owner, int enemyType);
    // Keeps the running step players: the new list begins when they have finished.
    void initBossBarrageWhenHalfLifeLeft(int bossType);
    // Drop the running step players and look at the new list at once.
    void initBossBarrageWhenLessLifeLeft(int bossType);
    void initBossBarrageWhenSevenFiveLifeLeft(int bossType);
    void initBossBarrageWhenSixPerLifeLeft(int bossType);
    void initBossBarrageWhenFourPerLifeLeft(int bossType);
    void initBossBarrageWhenThreePerLifeLeft(int bossType);

    // A copy of the owner's fire bones, in order; steps name them by index.
    void setFirePositionOffset(const std::vector<engine::Bone*>& bones);
    const engine::RefVector<engine::Bone>& getFireBones() const { return fireBones; }
    void setFireState(bool on) { fireState = on; }
    bool getFireState() const { return fireState; }
    void setOneLoopBarrageFinishCallback(const NodeCallback& callback) { oneLoopCallback = callback; }
    // The index of the next step to start (it wraps only when the next step is looked for).
    int getBarrayIndex() const { return stepIndex; }
    engine::Node* getOwner() const { return owner; }
    int getEnemyType() const { return enemyType; }
    const std::vector<barrragePositionAndType>& getSteps() const { return steps; }
    const std::vector<BarrageFire*>& getActivePlayers() const { return activePlayers; }

    // The frame step (see the top of this file).
    virtual void updateBarrage(float dt);
    void checkBarrageVector();
    void addNewBranchBarrage();
    void barrageFire();

    // Launches one enemy bullet of a pattern with that pattern's launch setting
    // (BarrageLaunch.cpp); nothing when the manager hands out no bullet.
    virtual void addSingleBulletWithType(int patternId, int bulletType, const engine::Vec2& position,
                                         const engine::Vec2& velocity);
    // Queues a bullet for hand-back at the next updateBarrage (the queue holds a reference).
    virtual void deleteBullet(SingleBullet* bullet);
    // Hands every live bullet back at once.
    void clearBarrageBullet();
    // Forgets the owner, in the barrage and in every live bullet.
    void clearFireObject();
    void setBulletSpeedScale(float scale);
    float getBulletSpeedScale() const { return bulletSpeedScale; }
    // A copy of the live list; appendAllEnemyBullet adds to a caller's list instead.
    std::vector<SingleBullet*> getAllEnemyBullet() const;
    void appendAllEnemyBullet(std::vector<SingleBullet*>& out) const;
    const engine::RefVector<SingleBullet>& getLiveBullets() const { return liveBullets; }
    const engine::RefVector<SingleBullet>& getRemovalQueue() const { return removalQueue; }

protected:
    Barrage() = default;

private:
    // Empties the list and the index and appends a list from the step tables.
    void fillSteps(const char* list);
    void restartWalk(engine::Node* newOwner, int type, const char* list);
    void replaceForPhase(const char* list);
    void dropActivePlayers();
    void wrapIndex();
    // Hands the queued bullets back, if any (the check in line: most frames queue none).
    void handBackQueued() {
        if (!removalQueue.empty()) handBackQueue();
    }
    void handBackQueue();

    bool fireState = false;
    float tickSum = 0.f;
    engine::Node* owner = nullptr;
    std::vector<barrragePositionAndType> steps;
    int stepIndex = 0;
    engine::RefVector<SingleBullet> liveBullets;
    engine::RefVector<SingleBullet> removalQueue;
    float bulletSpeedScale = 1.f;
    engine::RefVector<engine::Bone> fireBones;
    std::vector<BarrageFire*> activePlayers;
    NodeCallback stepCallback;
    NodeCallback oneLoopCallback;
    int enemyType = 0;
};
