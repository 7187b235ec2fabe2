// The dream-land scene objects of the endless challenge, each built from its row of the scene
// object table: the door, the progress bar and the gift chests. So far they hold what the battle
// asks of them: their row, the door's movement that leads into the treasure stage, and the bar's
// percentage.
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"

class DreamLaneObj : public engine::Node {
public:
    // Named after column 11 of its row (the row id when the table has no row).
    static DreamLaneObj* create(int id);
    int getObjId() const { return objId; }
    // Plays a movement; at the end of "hou" the end callback runs (so far at once).
    void play(const std::string& movement);
    void setEndCallback(std::function<void()> callback) { endCallback = std::move(callback); }

protected:
    bool initWithId(int id);

private:
    int objId = 0;
    std::function<void()> endCallback;
};

class DreamLandObjProcess : public DreamLaneObj {
public:
    static DreamLandObjProcess* create(int id);
    void setPercent(float value) { percent = value; }
    float getPercent() const { return percent; }

private:
    float percent = 0.f;
};

class DreamLandObjAware : public DreamLaneObj {
public:
    static DreamLandObjAware* create(int id);
};
