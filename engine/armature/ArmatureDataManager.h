// The store of skeletal-animation data, filled from animation files by name. Each file stands
// for one armature, described in our own JSON format (ArmatureDescription.h). A file without a
// description still counts as loaded (reported as a missing asset); its armature is the
// default armature (Armature.h). Armatures keep the data they were made with, so removing a file never pulls
// data from under a live armature.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
public:
    // Called with the share of the asynchronous loads finished so far (1 once all asked so far
    // are done).
    using AsyncCallback = std::function<void(float percent)>;

    static ArmatureDataManager* getInstance();
    // Forgets every file (tests start clean).
    static void destroyInstance();

    // Loads at once; adding a loaded file again reads it anew.
    void addArmatureFileInfo(const std::string& file);
    // Loads on a later frame (never within the frame, or between the frames, that asked), on the
    // main thread through the director's scheduler, then calls `callback`; also when the file
    // was loaded before. Requests complete in the order they were made.
    void addArmatureFileInfoAsync(const std::string& file, AsyncCallback callback);
    // Drops the file and the armature it defined; unknown files are ignored.
    void removeArmatureFileInfo(const std::string& file);
    bool isLoaded(const std::string& file) const;

    // The described armature of that name; null when no loaded file describes it.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

private:
    struct FileEntry {
        std::string armatureName;
        bool described = false;
    };
    struct ArmatureEntry {
        std::shared_ptr<const ArmatureData> data;
        std::string file;
    };
    struct AsyncRequest;
    ArmatureDataManager() = default;
    static void runAsyncRequest(const std::shared_ptr<AsyncRequest>& request);
    void finishAsync(const std::string& file, const AsyncCallback& callback);

    std::unordered_map<std::string, FileEntry> _files;
    std::unordered_map<std::string, ArmatureEntry> _armatures;
    int _asyncAsked = 0;
    int _asyncDone = 0;
};

}  // namespace engine
