// The battle state carried into and out of the treasure stage: whether a treasure stage runs or
// was just left, the weapon level, the level and wave index, the challenge clock and level, and
// the score. So far it holds only what the stage starts reset.
#pragma once

class BraidData {
public:
    // The one record, created on first use; never destroyed.
    static BraidData* getInstance();

    // A fresh stage: identify, intensify count, level, enemy index and seconds 0, challenge
    // level 1, score 0.
    void resetData();

    int getBraidIdentify() const { return braidIdentify; }
    void setBraidIdentify(int v) { braidIdentify = v; }
    int getIntensifyCount() const { return intensifyCount; }
    void setIntensifyCount(int v) { intensifyCount = v; }
    int getLevel() const { return level; }
    void setLevel(int v) { level = v; }
    int getEnemyIndex() const { return enemyIndex; }
    void setEnemyIndex(int v) { enemyIndex = v; }
    int getChlgeSecond() const { return chlgeSecond; }
    void setChlgeSecond(int v) { chlgeSecond = v; }
    int getChlgeLevel() const { return chlgeLevel; }
    void setChlgeLevel(int v) { chlgeLevel = v; }
    int getScore() const { return score; }
    void setScore(int v) { score = v; }

private:
    BraidData() = default;

    int braidIdentify = 0;
    int intensifyCount = 0;
    int level = 0;
    int enemyIndex = 0;
    int chlgeSecond = 0;
    int chlgeLevel = 1;
    int score = 0;
};
