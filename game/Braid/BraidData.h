// The record that carries battle state into and out of the treasure stage; a stage start
// clears it.
#pragma once

class BraidData {
public:
    // The one record, created on first use.
    static BraidData* getInstance();

    // A fresh stage: everything 0, the challenge level 1.
    void resetData();

    int identify = 0;
    int intensifyCount = 0;
    int level = 0;
    int enemyIndex = 0;
    int seconds = 0;
    int challengeLevel = 1;
    int score = 0;

private:
    BraidData() = default;
};
