/*
 * Keeps parsed armature data in two linked maps: one from a file to the armature name it gave, one
 * from that name to the data and the file that owns it. Direct and asynchronous loads end in the
 * same synchronous load; the asynchronous ones first pass through the scheduler's main-thread
 * queue. The store is made on first use, and a counter that outlives it ties each queued request
 * to the store it was asked of.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <cstdint>

#include "engine/armature/ArmatureDescription.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MissingAssets.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

ArmatureDataManager* s_instance = nullptr;
// Bumped by destroyInstance so that loads asked of a destroyed store are dropped.
uint64_t s_epoch = 0;

}  // namespace

struct ArmatureDataManager::AsyncRequest {
    std::string file;
    AsyncCallback callback;
    // A request made between frames has no running frame to wait out, so it loads the first time
    // it is run.
    bool askedInFrame;
    uint64_t askedFrame;
    uint64_t epoch;
};

void ArmatureDataManager::runAsyncRequest(const std::shared_ptr<AsyncRequest>& request) {
    // Without this check, a request queued before destroyInstance would create a new store through
    // getInstance and load into it.
    if (request->epoch != s_epoch) return;
    Director* director = Director::getInstance();
    // A function posted during a frame may still run within that frame; such a request waits
    // for the frame counter to move on.
    if (request->askedInFrame && director->getTotalFrames() == request->askedFrame) {
        director->getScheduler()->performFunctionInMainThread([request] { runAsyncRequest(request); });
        return;
    }
    getInstance()->finishAsync(request->file, request->callback);
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!s_instance) s_instance = new ArmatureDataManager();
    return s_instance;
}

void ArmatureDataManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
    ++s_epoch;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (file.empty()) {
        ENGINE_ASSERT(false, "ArmatureDataManager: empty file name");
        return;
    }
    // Dropping the old entry first means that a reload which finds no usable description leaves no
    // stale armature behind.
    removeArmatureFileInfo(file);
    FileUtils* files = FileUtils::getInstance();
    const std::string description = armature_description::descriptionFileFor(file);
    const std::string defaultName = armature_description::baseNameOf(file);
    const std::string full = files->fullPathForFilename(description);

    // This entry stands when the description is missing or does not parse: the file still counts
    // as loaded, under its base name.
    FileEntry entry{defaultName, false};
    if (full.empty()) {
        reportMissingAsset(AssetKind::ARMATURE, defaultName);
    } else {
        auto data = std::make_shared<ArmatureData>();
        if (armature_description::parse(files->getStringFromFile(full), defaultName, *data)) {
            // Copied out because the move below empties `data`, and the name is still needed as
            // the map key.
            const std::string name = data->name;
            entry = FileEntry{name, true};
            _armatures[name] = ArmatureEntry{std::move(data), file};
        }
    }
    _files[file] = std::move(entry);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, AsyncCallback callback) {
    Director* director = Director::getInstance();
    ++_asyncAsked;
    auto request = std::make_shared<AsyncRequest>(
        AsyncRequest{file, std::move(callback), director->isInFrame(), director->getTotalFrames(), s_epoch});
    director->getScheduler()->performFunctionInMainThread([request] { runAsyncRequest(request); });
}

void ArmatureDataManager::finishAsync(const std::string& file, const AsyncCallback& callback) {
    addArmatureFileInfo(file);
    ++_asyncDone;
    // With three loads asked together, the callbacks get 1/3, 2/3 and then 1.
    float percent = _asyncAsked > 0 ? static_cast<float>(_asyncDone) / static_cast<float>(_asyncAsked) : 1.f;
    // Reset before the callback, so a load asked from inside it starts a new count.
    if (_asyncDone >= _asyncAsked) _asyncDone = _asyncAsked = 0;
    if (callback) callback(percent);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = _files.find(file);
    if (it == _files.end()) return;
    auto armature = _armatures.find(it->second.armatureName);
    // Two files may describe the same name, and the later load takes it over. If a and b both
    // describe "boss" and b came last, removing a leaves b's data in place.
    if (armature != _armatures.end() && armature->second.file == file) _armatures.erase(armature);
    _files.erase(it);
}

bool ArmatureDataManager::isLoaded(const std::string& file) const {
    return _files.count(file) != 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second.data;
}

}  // namespace engine
