// The loading screen between choosing a stage (or a challenge run or a bonus stage) and the
// battle: shows a looping animation and one random tip, loads the skeletal animations the
// battle will need one after another across frames, and switches to the battle once they are
// all loaded and at least three seconds have passed.
#pragma once

#include <cstdint>
#include <memory>

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class ResourceLoading : public LayerBase {
public:
    static constexpr float kMinimumSeconds = 3.f;
    // A load that has not completed after this long is counted as done, so that a lost load
    // cannot hold the player on this screen; generous beside the loads of a few hundred
    // milliseconds seen on slow phones.
    static constexpr float kLoadTimeoutSeconds = 10.f;
    static constexpr const char* kFlyInFile = "planeFlyIn/plane_flyIn.ExportJson";

    // A new scene holding a new loading screen.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(ResourceLoading)
    ~ResourceLoading() override;

    bool init() override;
    void loadFinishCallBack() override;
    void update(float dt) override;

    // Completion of the load in flight.
    void exportJsonAsyncCallback(float progress);

    // Index of the next list entry to load.
    int getListPosition() const { return listPosition; }
    bool isAllLoaded() const { return allLoaded; }
    bool isMinimumTimeReached() const { return minimumTimeReached; }

private:
    void startLoad(const char* file);
    void finishLoad(uint64_t load);

    int listPosition = 0;
    bool loadNext = false;
    bool allLoaded = false;
    bool minimumTimeReached = false;
    // Numbers the loads so that a late completion of a load that timed out counts for nothing.
    uint64_t loadsStarted = 0;
    // Lets completions that arrive after this screen is gone find it gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
