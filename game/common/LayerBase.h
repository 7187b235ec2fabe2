// The base of the game's screens and pop-ups: the build hook in which a screen makes its user
// interface from its layout file, the screen's own asset folder in the search paths, the files
// it wants dropped from the engine's caches when it goes, and the back-key rule that lets one
// press close only the top-most pop-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "engine/input/EventKeyboard.h"

namespace engine {
class Texture2D;
}

class LayerBase : public engine::Layer {
public:
    // Kinds of registered files (addReource).
    enum ResourceKind : int {
        RESOURCE_SHEET = 1,     // sprite-sheet texture; its frame list has the same name in ".plist"
        RESOURCE_TEXTURE = 2,   // single texture, removed from the texture cache by name
        RESOURCE_FRAMES = 3,    // sprite-sheet frame list whose frames are removed
        RESOURCE_ARMATURE = 4,  // skeletal-animation description, removed from the data manager
    };

    ENGINE_CREATE_FUNC(LayerBase)
    LayerBase() = default;
    // Drops the registered files and lets go of the search-path entry.
    ~LayerBase() override;

    // The engine layer's set-up, then both load counters at 0.
    bool init() override;
    // The screen's build hook; the base builds nothing.
    virtual void loadFinishCallBack() {}

    // Expected number of asynchronous loads.
    void setNum(int expected) { expectedLoads = expected; }
    int getExpectedLoads() const { return expectedLoads; }
    int getFinishedLoads() const { return finishedLoads; }

    // Appends the folder to the search paths, remembers the entry as stored, logs it and builds
    // the screen (loadFinishCallBack) at once.
    void setSearchPath(const std::string& folder);
    const std::string& getSearchPathEntry() const { return searchPathEntry; }

    // Registers a file of a kind (1 to 4, else ignored) to be dropped when the screen goes; a
    // file that does not exist is logged and registered all the same. Loads nothing.
    void addReource(int kind, const std::string& file);
    const std::vector<std::string>& getResourceList(int kind) const;

    // Completion of an asynchronous texture load: when the last expected one arrives, loads the
    // frame lists of the registered sheets and builds the screen.
    void loadCallBack(engine::Texture2D* texture);
    // The same for an asynchronous skeletal-animation load; afterwards a parent scene that is
    // not running is run and the reference that the loads' starter held on it is given up.
    void loadAniCallBack(float progress);

    // Drops the registered files from the engine's caches, sweeps unused textures, empties the
    // lists and takes the search-path entry away.
    void releaseResource();

    // The back-key rule for one released key: when the key-event count differs from the last
    // handled number, only copies the count over; when they are equal and the key is the back
    // key (6) or 7, raises the count and answers true: the caller is the top-most listener and
    // takes its back action.
    static bool takeBackKey(engine::EventKeyboard::KeyCode code);
    // Listens for released keys on this layer and runs `onBack` when takeBackKey says so.
    void addBackKeyListener(std::function<void()> onBack);

private:
    std::vector<std::string>* listOfKind(int kind);
    void finishOneLoad();

    std::vector<std::string> sheetList;
    std::vector<std::string> textureList;
    std::vector<std::string> unloadList;
    std::vector<std::string> armatureList;
    int expectedLoads = 0;
    int finishedLoads = 0;
    std::string searchPathEntry;
};
