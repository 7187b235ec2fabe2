// One step of a barrage list: which pattern it plays, whether it starts together with the
// previous one, its delay and the two fire bones it fires from. A plain record, built zeroed.
#pragma once

struct barrragePositionAndType {
    int type = 0;             // pattern id, 0-227
    bool isWithNext = false;  // starts at once when reached; its delay is not waited for
    float delayTime = 0.f;    // seconds before an unflagged step starts
    int firePositionA = 0;    // index into the owner's fire bones
    int firePositionB = 0;
};
