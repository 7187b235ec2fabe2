#include "Braid/DreamLaneObj.h"

#include <string>

#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"

namespace {

constexpr const char* kSceneObjFile = "Dreamland/Door/SceneObj.json";
constexpr const char* kEndMovement = "hou";

template <typename T>
T* createObj(int id) {
    T* obj = new T();
    if (obj->init()) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

}  // namespace

bool DreamLaneObj::initWithId(int id) {
    objId = id;
    auto* row = static_cast<JsonReader::sceneObjData*>(JsonReader::GetInstance()->getDataByFileNameAndId(kSceneObjFile, id));
    setName(row != nullptr ? row->nodeName : std::to_string(id));
    return true;
}

DreamLaneObj* DreamLaneObj::create(int id) {
    DreamLaneObj* obj = createObj<DreamLaneObj>(id);
    if (obj != nullptr) obj->initWithId(id);
    return obj;
}

DreamLandObjProcess* DreamLandObjProcess::create(int id) {
    DreamLandObjProcess* obj = createObj<DreamLandObjProcess>(id);
    if (obj != nullptr) obj->initWithId(id);
    return obj;
}

DreamLandObjAware* DreamLandObjAware::create(int id) {
    DreamLandObjAware* obj = createObj<DreamLandObjAware>(id);
    if (obj != nullptr) obj->initWithId(id);
    return obj;
}

void DreamLaneObj::play(const std::string& movement) {
    if (movement == kEndMovement && endCallback) endCallback();
}
