// The battle state carried into and out of the treasure stage. A battle left for the treasure
// stage is rebuilt from scratch on the way back, and reads here where its wave list stood, the
// plane's weapon level, the challenge clock and stage, and the score won in the treasure stage.
//
// Who writes it, in the order of a run: every start screen resets it; entering a portal sets
// the score to 0 and records the battle's place; the treasure stage marks itself running (1),
// and at its end stores the score won and marks the battle as resumed (2); the rebuilt battle
// reads it; winning, giving up and the final death reset it. The identify stays 2 for the rest
// of a run once a portal has been taken.
#pragma once

#include "engine/base/Ref.h"

class BraidData : public engine::Ref {
public:
    // Where the current battle scene stands.
    enum BRAID_STATE : int {
        kBraidNone = 0,     // a fresh battle
        kBraidRunning = 1,  // the treasure stage is running
        kBraidBack = 2,     // a battle resumed after the treasure stage
    };

    // The one record, created on first use; never destroyed.
    static BraidData* getInstance();

    virtual bool init();
    // Every field back to its start value through the setters: all 0, challenge level 1.
    bool resetData();

    virtual int getBraidIdentify() const { return braidIdentify; }
    virtual void setBraidIdentify(BRAID_STATE v) { braidIdentify = v; }
    // The plane's weapon level (0 to 4) when the portal was entered.
    virtual int getIntensifyCount() const { return intensifyCount; }
    virtual void setIntensifyCount(int v) { intensifyCount = v; }
    // The campaign stage index at entry (outside the challenge).
    virtual int getLevel() const { return level; }
    virtual void setLevel(int v) { level = v; }
    // The wave director's group index at entry.
    virtual int getEnemyIndex() const { return enemyIndex; }
    virtual void setEnemyIndex(int v) { enemyIndex = v; }
    // The challenge's battle clock in whole seconds, and its stage number, at entry.
    virtual int getChlgeSecond() const { return chlgeSecond; }
    virtual void setChlgeSecond(int v) { chlgeSecond = v; }
    virtual int getChlgeLevel() const { return chlgeLevel; }
    virtual void setChlgeLevel(int v) { chlgeLevel = v; }
    // The score won in the treasure stage, handed back to the battle.
    virtual int getScore() const { return score; }
    virtual void setScore(int v) { score = v; }

private:
    BraidData() = default;

    int braidIdentify = kBraidNone;
    int intensifyCount = 0;
    int level = 0;
    int enemyIndex = 0;
    int chlgeSecond = 0;
    int chlgeLevel = 1;
    int score = 0;
};
