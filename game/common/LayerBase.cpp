#include "common/LayerBase.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "common/SearchPathShares.h"
#include "common/UserInfo.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureDescription.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::EventKeyboard;

// A sheet's texture name ends in a four-character extension (".png"); its frame list swaps
// that for this one.
constexpr size_t kSheetExtensionLength = 4;
constexpr const char* kFrameListExtension = ".plist";
// The texture of a registered frame list is looked up under the list's name with this
// extension in place of ".plist".
constexpr const char* kFrameTextureExtension = ".png";

// The two keys that close the top-most pop-up.
constexpr EventKeyboard::KeyCode kBackKeys[] = {EventKeyboard::KeyCode::KEY_BACK,
                                                EventKeyboard::KeyCode::KEY_BACKSPACE};

const std::vector<std::string> kNoFiles;

std::string withoutExtension(const std::string& name, size_t extensionLength) {
    return name.substr(0, name.size() - std::min(extensionLength, name.size()));
}

std::string frameTextureName(const std::string& frameList) {
    const std::string ext = kFrameListExtension;
    bool hasExt = frameList.size() >= ext.size() &&
                  frameList.compare(frameList.size() - ext.size(), ext.size(), ext) == 0;
    return (hasExt ? withoutExtension(frameList, ext.size()) : frameList) + kFrameTextureExtension;
}

// A folder as the file utilities store it: relative folders under the resource root, "."
// segments and doubled slashes collapsed, ending in "/".
std::string storedEntry(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string full =
        !folder.empty() && folder.front() == '/' ? folder : files->getDefaultResourceRootPath() + folder;
    if (full.empty()) return full;
    std::string entry = std::filesystem::path(full).lexically_normal().string();
    if (entry == ".") return std::string();
    if (entry.back() != '/') entry.push_back('/');
    return entry;
}

}  // namespace

LayerBase::~LayerBase() { releaseResource(); }

bool LayerBase::init() {
    if (!engine::Layer::init()) return false;
    setNum(0);
    finishedLoads = 0;
    return true;
}

void LayerBase::setSearchPath(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const size_t before = files->getSearchPaths().size();
    files->addSearchPath(folder);
    const std::vector<std::string>& paths = files->getSearchPaths();
    const bool added = paths.size() > before;
    std::string entry = added ? paths.back() : storedEntry(folder);
    // The folder is held once per screen however often the screen asks for it; a different
    // folder asked for later becomes the one taken away when the screen goes, the earlier one
    // staying held.
    if (entry != searchPathEntry) {
        searchPathEntry = entry;
        SearchPathShares::getInstance()->hold(searchPathEntry, added);
    }
    engine::log("%s", searchPathEntry.c_str());
    loadFinishCallBack();
}

std::vector<std::string>* LayerBase::listOfKind(int kind) {
    // The list of each kind, kinds counted from RESOURCE_SHEET.
    static constexpr std::vector<std::string> LayerBase::*kLists[] = {
        &LayerBase::sheetList, &LayerBase::textureList, &LayerBase::unloadList,
        &LayerBase::armatureList};
    const int index = kind - RESOURCE_SHEET;
    if (index < 0 || index >= static_cast<int>(std::size(kLists))) return nullptr;
    return &(this->*kLists[index]);
}

const std::vector<std::string>& LayerBase::getResourceList(int kind) const {
    const std::vector<std::string>* list = const_cast<LayerBase*>(this)->listOfKind(kind);
    return list ? *list : kNoFiles;
}

namespace {

// True when the engine can load `file` as a resource of that kind: a file on the search paths,
// a picture the size manifest lists, or an animation whose description twin ships.
bool resourceShips(int kind, const std::string& file) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isFileExist(file)) return true;
    switch (kind) {
        case LayerBase::RESOURCE_SHEET:
        case LayerBase::RESOURCE_TEXTURE: {
            engine::Size size;
            return engine::Texture2D::lookupSize(file, size);
        }
        case LayerBase::RESOURCE_ARMATURE:
            return files->isFileExist(engine::armature_description::descriptionFileFor(file));
        default:
            return false;
    }
}

}  // namespace

void LayerBase::addReource(int kind, const std::string& file) {
    std::vector<std::string>* list = listOfKind(kind);
    if (!list) return;
    if (!resourceShips(kind, file)) engine::log("LayerBase::addReource -- no exist %s", file.c_str());
    list->push_back(file);
}

void LayerBase::finishOneLoad() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : sheetList)
        frames->addSpriteFramesWithFile(withoutExtension(sheet, kSheetExtensionLength) +
                                        kFrameListExtension);
    loadFinishCallBack();
}

void LayerBase::loadCallBack(engine::Texture2D* /*texture*/) {
    ++finishedLoads;
    engine::log("load finish %d", finishedLoads);
    if (finishedLoads != expectedLoads) return;
    finishOneLoad();
}

void LayerBase::loadAniCallBack(float /*progress*/) {
    ++finishedLoads;
    if (finishedLoads != expectedLoads) return;
    finishOneLoad();
    auto* scene = dynamic_cast<engine::Scene*>(getParent());
    engine::Director* director = engine::Director::getInstance();
    if (!scene) return;
    if (scene != director->getRunningScene()) {
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
    }
    // The starter's hold goes on every path, also when the scene is already running, so that
    // the scene is not kept for ever. Through the pool, as this layer still runs inside it.
    scene->autorelease();
}

void LayerBase::releaseResource() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const std::string& file : textureList) textures->removeTextureForKey(file);
    if (!unloadList.empty()) {
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        for (const std::string& file : unloadList) {
            frames->removeSpriteFramesFromFile(file);
            // The sheet's texture is taken to be the frame list's name with ".png" for
            // ".plist"; the frames cut from it are those the list names, removed above.
            textures->removeTextureForKey(frameTextureName(file));
        }
    }
    if (!armatureList.empty()) {
        engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
        for (const std::string& file : armatureList) armatures->removeArmatureFileInfo(file);
    }
    textures->removeUnusedTextures();
    sheetList.clear();
    textureList.clear();
    unloadList.clear();
    armatureList.clear();
    if (!searchPathEntry.empty()) {
        SearchPathShares::getInstance()->drop(searchPathEntry);
        searchPathEntry.clear();
    }
}

bool LayerBase::takeBackKey(engine::EventKeyboard::KeyCode code) {
    UserInfo* user = UserInfo::getInstance();
    if (user->getKeyEventCount() != user->getKeyEventLastNum()) {
        user->setKeyEventLastNum(user->getKeyEventCount());
        return false;
    }
    for (EventKeyboard::KeyCode back : kBackKeys) {
        if (code != back) continue;
        user->setKeyEventCount(user->getKeyEventCount() + 1);
        return true;
    }
    return false;
}

void LayerBase::addBackKeyListener(std::function<void()> onBack) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [onBack = std::move(onBack)](EventKeyboard::KeyCode code, engine::Event*) {
        if (takeBackKey(code) && onBack) onBack();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
