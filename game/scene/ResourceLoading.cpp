/*
 * Drives a chain of one-at-a-time loads through two flags. A completion or a time-out reaches
 * finishLoad, which raises either loadNext or allLoaded; update, run each frame, acts on them by
 * starting the next file or switching scene. The first file is fixed, and the rest come from the
 * list for the player's game mode and row.
 */
#include "scene/ResourceLoading.h"

#include <vector>

#include "common/File/JsonSave.h"
#include "common/UserInfo.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Seek.h"
#include "engine/ui/Text.h"
#include "scene/ResourceLoadingLists.h"
#include "scene/SceneHolding.h"
#include "scene/SceneManager.h"

namespace {

constexpr const char* kLayoutFile = "loading.csb";
constexpr const char* kTipTextName = "Text_1";
constexpr const char* kMinimumTimeKey = "ResourceLoading.minimumTime";
// Differs from the minimum-time key so that finishLoad can cancel the time-out without stopping
// the other timer.
constexpr const char* kLoadTimeoutKey = "ResourceLoading.loadTimeout";

}  // namespace

engine::Scene* ResourceLoading::scene() { return sceneHolding(ResourceLoading::create()); }

ResourceLoading::~ResourceLoading() { *alive = false; }

bool ResourceLoading::init() {
    if (!LayerBase::init()) return false;
    loadFinishCallBack();
    return true;
}

void ResourceLoading::loadFinishCallBack() {
    listPosition = 0;
    loadNext = false;
    allLoaded = false;
    minimumTimeReached = false;

    engine::LayoutNode* layout = engine::LayoutReader::createNode(kLayoutFile);
    addChild(layout);
    engine::ActionTimeline* timeline = engine::LayoutReader::createTimeline(kLayoutFile);
    layout->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);

    // An empty tip table shows no tip.
    const std::vector<_TipsLoadingInfo> tips = getTipsLoadingInfo();
    engine::ui::Text* tipText = engine::ui::seek<engine::ui::Text>(layout, kTipTextName);
    if (tipText != nullptr) {
        if (tips.empty()) {
            tipText->setString("");
        } else {
            // A draw of exactly 1 would give an index equal to the size, so the next line pulls it
            // back to the last tip.
            size_t index = static_cast<size_t>(engine::random01() * static_cast<float>(tips.size()));
            if (index >= tips.size()) index = tips.size() - 1;
            tipText->setString(tips[index].text);
        }
    }

    startLoad(kFlyInFile);
    scheduleUpdate();
    scheduleOnce([this](float) { minimumTimeReached = true; }, kMinimumSeconds, kMinimumTimeKey);
}

void ResourceLoading::startLoad(const char* file) {
    // If load 3 times out and load 4 starts, a late completion still carries 3 and finishLoad
    // drops it.
    const uint64_t load = ++loadsStarted;
    // The callback holds its own copy of the pointer, so the flag can be read even after the
    // destructor has set it to false.
    std::shared_ptr<bool> stillHere = alive;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(
        file, [this, stillHere, load](float) {
            if (*stillHere) finishLoad(load);
        });
    scheduleOnce(
        [this, load](float) {
            engine::log("ResourceLoading: load %llu timed out; going on without it",
                        static_cast<unsigned long long>(load));
            finishLoad(load);
        },
        kLoadTimeoutSeconds, kLoadTimeoutKey);
}

void ResourceLoading::exportJsonAsyncCallback(float) { finishLoad(loadsStarted); }

void ResourceLoading::finishLoad(uint64_t load) {
    // Only the load in flight counts: a completion after its time-out, or a second one, does not.
    if (load != loadsStarted || loadNext || allLoaded) return;
    unschedule(kLoadTimeoutKey);
    const int mode = UserInfo::getInstance()->getGameMode();
    // Only looks ahead; update starts the file. An empty list ends here right after the fly-in
    // file.
    if (loadingListEntry(mode, loadingListRow(mode), listPosition) == nullptr)
        allLoaded = true;
    else
        loadNext = true;
}

void ResourceLoading::update(float) {
    if (loadNext) {
        loadNext = false;
        const int mode = UserInfo::getInstance()->getGameMode();
        startLoad(loadingListEntry(mode, loadingListRow(mode), listPosition));
        ++listPosition;
    }
    if (allLoaded && minimumTimeReached) SceneManager::shareSceneManager()->runScene(SCENE_MAIN_GAME, -1);
}
