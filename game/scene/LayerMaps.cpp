/*
 * Draws a battle's scrolling background: stacked picture layers, drifting decorations and rotating
 * 3D models. init picks a map set from the game mode and stage, buildMapSet creates its layers and
 * records its speeds and map id, and doPartsInit then creates the parts that map calls for.
 * moveBackgroundShow advances it all by one time step. Decorations and models share a cycle of
 * idle, armed and scrolling: an idle part arms a random timer, the timer puts it above the screen,
 * and sinking below the bottom makes it idle again.
 */
#include "scene/LayerMaps.h"

#include <array>
#include <cmath>

#include "Braid/BraidData.h"
#include "common/File/JsonReader.h"
#include "common/File/JsonReaderRows.h"
#include "common/GameSpeedRow.h"
#include "common/TurnLoop.h"
#include "common/UserInfo.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/Sprite3D.h"

namespace {

constexpr int kTreasureIdentify = 1;
constexpr int kChallengeMode = 1;
constexpr int kCampaignMode = 0;
constexpr int kLaserTrapMode = 2;
// Added to the meteor shower level to get a speed row id, so level 1 reads row 8.
constexpr int kMeteorShowerRowBase = 7;
constexpr float kLaserTrapSpeed = 100.f;
constexpr int kLastMappedStage = 31;

// The first picture layer lies at the bottom, decorations and then models come above it, and the
// remaining picture layers cover them all, so a part seems to pass between the layers.
constexpr int kBaseLayerZOrder = 0;
constexpr int kUpperLayerZOrder = 3;
constexpr int kDecorationZOrder = 1;
constexpr int kModelZOrder = 2;

constexpr float kSpeedEaseStep = 0.45f;
constexpr float kSpeedEaseInterval = 0.05f;
// A delay is the base plus a random share of the range: roughly 1 to 6 seconds for a decoration
// and 2 to 7 for a model.
constexpr float kDecorationDelayBase = 1.f;
constexpr float kDecorationDelayRange = 5.f;
constexpr float kModelDelayBase = 2.f;
constexpr float kModelDelayRange = 5.f;
constexpr float kSecondIcebergDelay = 3.f;
constexpr float kFaceScale = 2.f;

// Each timer has its own key, so one part can be rearmed or the speed easing restarted without
// cancelling the others.
constexpr const char* kSpeedEaseKey = "LayerMaps_returnSpeedTimer";
constexpr const char* kStarKey = "LayerMaps_star1MaskTimer";
constexpr const char* kIceberg1Key = "LayerMaps_iceberg1MaskTimer";
constexpr const char* kIceberg2Key = "LayerMaps_iceberg2MaskTimer";
constexpr const char* kFaceKey = "LayerMaps_face1MaskTimer";
constexpr const char* kModelKey = "LayerMaps_model_maskTimer";

// Adds the picture's colour to what is already drawn, so black areas leave the background
// unchanged.
const engine::BlendFunc kAdditive{engine::blend::DST_ALPHA, engine::blend::ONE};

// Campaign stage index 0-31 to map set.
constexpr std::array<int, 32> kStageMapSet = {1, 7, 2, 5, 7, 12, 12, 7, 5, 7, 2, 1, 7, 1, 2, 7,
                                              5, 7, 12, 5, 7, 2, 1, 7, 2, 7, 5, 12, 7, 5, 2, 2};

// One 3D model: file, scale, nominal size and rotation period.
struct ModelRow {
    const char* file;
    float scale;
    float size;
    float period;
};
// The values index kModelRows, so both lists must keep the same order.
enum ModelId { kFeichuan, kKongjianzhan, kTai2, kTian3, kTkmx1, kTkmx2, kXingqiu };
constexpr std::array<ModelRow, 7> kModelRows = {{
    {"3dmodel/feichuan.c3b", 2.f, 1500.f, 10.f},
    {"3dmodel/kongjianzhan.c3b", 0.1f, 2200.f, 20.f},
    {"3dmodel/tai2.c3b", 0.1f, 1500.f, 20.f},
    {"3dmodel/tian3.c3b", 30.f, 1500.f, 20.f},
    {"3dmodel/tkmx1.c3b", 5.f, 2200.f, 20.f},
    {"3dmodel/tkmx2.c3b", 6.f, 2200.f, 20.f},
    {"3dmodel/xingqiu.c3b", 0.05f, 1500.f, 20.f},
}};
const engine::Vec3 kModelTurn{60.f, 150.f, 100.f};

// A model of a map id's list and whether it adds.
struct ModelEntry {
    ModelId id;
    bool additive;
};
struct MapModels {
    int mapId;
    std::vector<ModelEntry> entries;
};
// Built on the first call and kept from then on. A map id without a list, such as 9, simply gets
// no models.
const std::vector<MapModels>& modelLists() {
    static const std::vector<MapModels> lists = {
        {1, {{kTai2, true}, {kTian3, true}, {kXingqiu, false}}},
        {2, {{kFeichuan, false}, {kKongjianzhan, false}, {kTkmx1, false}, {kTkmx2, false}}},
        {5, {{kKongjianzhan, false}}},
        {7, {{kKongjianzhan, false}, {kTai2, true}, {kTian3, true}, {kXingqiu, true}}},
        {12, {{kFeichuan, true}, {kKongjianzhan, true}, {kTkmx1, true}, {kTkmx2, true}, {kXingqiu, true}}},
    };
    return lists;
}

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// The speed row id for the running battle: the treasure stage and the challenge by tier,
// campaign and laser trap as every speed reader picks them, any other mode the meteor row.
int speedRowId(const UserInfo* user) {
    // The treasure stage is tested before the game mode and overrides it, in the same order as the
    // choice of map set in init.
    if (BraidData::getInstance()->getBraidIdentify() == kTreasureIdentify) return user->challengeTier;
    const int mode = user->getGameMode();
    if (mode >= kCampaignMode && mode <= kLaserTrapMode) return gamespeed::rowIdForMode(user);
    return user->meteorShowerLevel + kMeteorShowerRowBase;
}

// The decoration sinks by its step and goes idle once wholly below the bottom edge.
void sink(engine::Sprite* sprite, engine::Sprite* overlay, float step, int& state) {
    // An idle or armed part stays where it is. Were it moved before its timer fires, it would no
    // longer start from its place above the screen.
    if (sprite == nullptr || state != LayerMaps::kScrolling) return;
    sprite->setPositionY(sprite->getPositionY() - step);
    // The overlay copies the height instead of taking its own step, so the two pictures cannot
    // drift apart.
    if (overlay != nullptr) overlay->setPositionY(sprite->getPositionY());
    // The position is the sprite's vertical centre, so half the scaled height must be below 0. A
    // sprite 200 high at scale 2 goes idle under -200.
    if (sprite->getPositionY() < -(sprite->getContentSize().height / 2.f * sprite->getScale()))
        state = LayerMaps::kIdle;
}

}  // namespace

struct LayerMaps::MapSet {
    int mapId;
    std::vector<const char*> pictures;  // by tag
    bool upperAdditive;
    // How much faster each higher layer runs: the layer with tag t moves at 1 + t * multiple times
    // the base speed.
    float multiple;
    float speed;  // times bgSpeedFactor
};

LayerMaps::~LayerMaps() = default;

bool LayerMaps::init() {
    if (!LayerBase::init()) return false;
    mapLayers.clear();
    speedTimes = 1.f;
    // Holds the picture layers still until it is switched on. Decorations and models do not look
    // at it; they wait for their own running flags.
    canBgMove = false;
    tileHeight = 0.f;
    hasModels = true;
    models.clear();

    UserInfo* user = UserInfo::getInstance();
    const int rowId = speedRowId(user);
    const auto* row = static_cast<const JsonReader::GameSpeedData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(gamespeed::kSpeedTable, rowId));
    // A missing speed row leaves the scroll at its map set's own speed.
    ENGINE_ASSERT(row != nullptr, "LayerMaps: no speed row");
    // Computed before a map set is chosen, because buildMapSet multiplies the set's speed by it.
    bgSpeedFactor = row != nullptr ? row->base * row->background : 1.f;

    if (BraidData::getInstance()->getBraidIdentify() == kTreasureIdentify) {
        addMap_9();
    } else {
        switch (user->getGameMode()) {
            case kChallengeMode:
                if (user->challengeTier >= 1 && user->challengeTier <= 3)
                    addMap_2();
                else
                    addMap_1();
                break;
            case kCampaignMode: {
                const int stage = user->curLevel;
                // The range check guards the array access; a stage outside 0 to 31 uses set 1.
                // Examples: stage 2 gives set 2, stage 5 gives set 12.
                const int set = stage >= 0 && stage <= kLastMappedStage ? kStageMapSet[static_cast<size_t>(stage)] : 1;
                switch (set) {
                    case 2: addMap_2(); break;
                    case 5: addMap_5(); break;
                    case 7: addMap_7(); break;
                    case 12: addMap_12(); break;
                    default: addMap_1(); break;
                }
                break;
            }
            case kLaserTrapMode:
                addMap_1();
                // These two must follow addMap_1, which writes the set's own values. A multiple of
                // 0 makes all layers move together, at 100 times the factor instead of 10.
                bgMultiple = 0.f;
                bgSpeed = kLaserTrapSpeed * bgSpeedFactor;
                break;
            default:
                addMap_2();
                break;
        }
    }
    // Has to come after the map choice, since it reads hasStar1, hasIcebergs and the current map
    // id that buildMapSet stored.
    doPartsInit();
    return true;
}

void LayerMaps::buildMapSet(const MapSet& set) {
    // init3DModel reads this id back from UserInfo to find its list of models.
    UserInfo::getInstance()->setCurMapID(set.mapId);
    hasStar1 = set.mapId == 7;
    hasIcebergs = set.mapId == 12;
    const engine::Size visible = visibleSize();
    // One layer is made per picture, and its tag, its index in mapLayers and the picture's index
    // are the same number. moveBackgroundShow passes the index on as the tag, so the order must be
    // kept.
    for (size_t t = 0; t < set.pictures.size(); ++t) {
        engine::Layer* layer = engine::Layer::create();
        layer->setPosition(0.f, 0.f);
        const int tag = static_cast<int>(t);
        addChild(layer, tag == 0 ? kBaseLayerZOrder : kUpperLayerZOrder, tag);
        mapLayers.emplace_back(layer);
    }
    for (int i = kTile1; i <= kTile2; ++i) {
        for (size_t t = 0; t < set.pictures.size(); ++t) {
            engine::Sprite* tile = engine::Sprite::create(set.pictures[t]);
            // The height of the first picture is the tile height for all layers, so the pictures
            // of a set should be equally high; others would leave gaps or overlap.
            if (t == 0 && i == kTile1) tileHeight = tile->getContentSize().height;
            // With the anchor on the bottom edge, a tile's y is its lower end, and the next tile
            // sits exactly one tile height above it.
            tile->setAnchorPoint({0.5f, 0.f});
            tile->setPosition(visible.width / 2.f, tileHeight * static_cast<float>(i - 1));
            if (t > 0 && set.upperAdditive) tile->setBlendFunc(kAdditive);
            mapLayers[t]->addChild(tile, 0, i);
        }
    }
    bgMultiple = set.multiple;
    bgSpeed = set.speed * bgSpeedFactor;
}

void LayerMaps::addMap_1() {
    buildMapSet({1, {"bg/bg_1/map_1_0.jpg", "bg/bg_1/map_1_1.png", "bg/bg_1/map_1_2.png", "bg/bg_1/map_1_3.png"},
                 false, 10.f, 10.f});
}
void LayerMaps::addMap_2() {
    buildMapSet({2,
                 {"bg/bg_2/map_2_0.jpg", "bg/bg_2/map_2_1.jpg", "bg/bg_2/map_2_2.jpg", "bg/bg_2/map_2_3.jpg",
                  "bg/bg_2/map_2_4.jpg", "bg/bg_2/map_2_5.jpg"},
                 true, 10.f, 10.f});
}
void LayerMaps::addMap_5() { buildMapSet({5, {"bg/bg_5/beijing_2_1.jpg"}, false, 10.f, 50.f}); }
void LayerMaps::addMap_7() { buildMapSet({7, {"bg/bg_7/map_7_0.jpg"}, false, 10.f, 20.f}); }
void LayerMaps::addMap_9() { buildMapSet({9, {"bg/bg_9/map_9_0.jpg"}, false, 10.f, 30.f}); }
void LayerMaps::addMap_12() { buildMapSet({12, {"bg/bg_12/map_12_0.jpg"}, false, 5.f, 120.f}); }

// Moves the whole layer down and, when one tile has left the screen, puts that tile on top of the
// other. With bgSpeed 10 and multiple 10, the layer with tag 2 sinks 10 * 21 = 210 points a second
// at normal speed.
void LayerMaps::moveLayer(engine::Layer* layer, int tag, float dt) {
    const float step = bgSpeed * (static_cast<float>(tag) * bgMultiple + 1.f) * speedTimes * dt;
    layer->setPositionY(layer->getPositionY() - step);
    const int y = static_cast<int>(layer->getPositionY());
    const int h = static_cast<int>(tileHeight);
    // A tile height below one point cannot wrap: the tiles then only scroll.
    if (h <= 0) return;
    // The layer's y falls below zero and C++ keeps the sign in a remainder, so r is above -step
    // just after a tile boundary was passed. With h 1000 and step 5, y = -1003 gives r = -3 and
    // the tiles are restacked; at -1008 r is -8 and nothing happens.
    const int r = y % h;
    if (static_cast<float>(r) <= -step) return;
    engine::Node* tile1 = layer->getChildByTag(kTile1);
    engine::Node* tile2 = layer->getChildByTag(kTile2);
    if (tile1 == nullptr || tile2 == nullptr) return;
    // The number of tile heights passed tells which tile is below the screen. At y = -1003 the
    // quotient is -1, odd, so tile 1 moves above tile 2; at -2003 it is -2, even, and tile 2 moves
    // above tile 1.
    if ((y / h) % 2 == 0)
        tile2->setPositionY(tile1->getPositionY() + tileHeight);
    else
        tile1->setPositionY(tile2->getPositionY() + tileHeight);
}

void LayerMaps::moveBackgroundShow(float dt) {
    if (canBgMove)
        for (size_t t = 0; t < mapLayers.size(); ++t) moveLayer(mapLayers[t].get(), static_cast<int>(t), dt);

    // The distance the base layer covers in this step; decorations and models scale it by their
    // own share, so a speed boost carries them along.
    const float unit = bgSpeed * speedTimes * dt;
    sink(star1, nullptr, unit * star1Speed, star1State);
    // Arming changes the state at once, so the following frames do not restart the timer while it
    // is waiting. The other decorations use the same pattern.
    if (star1Running && star1State == kIdle) showStar1MaskWithDelay();
    sink(iceberg1, iceberg1Overlay, unit * iceberg1Speed, iceberg1State);
    if (iceberg1Running && iceberg1State == kIdle) showIceberg1MaskWithDelay();
    sink(iceberg2, iceberg2Overlay, unit * iceberg2Speed, iceberg2State);
    if (iceberg2Running && iceberg2State == kIdle) showIceberg2MaskWithDelay();
    sink(face1, nullptr, unit * face1Speed, face1State);
    if (face1Show && face1State == kIdle) showFace1MaskWithDelay();

    // Must come before the access below, as curModelIndex has no valid element in an empty list.
    if (models.empty()) return;
    _Model3DInfo& info = models[static_cast<size_t>(curModelIndex)];
    if (info.state == kScrolling) {
        // Models outrun the base layer by their share times the layer count plus one. On map 1,
        // with four layers, that is 1.2 * 5 = 6 times its speed.
        const float step = unit * info.speedShare * static_cast<float>(mapLayers.size() + 1);
        info.model->setPositionY(info.model->getPositionY() - step);
        if (info.model->getPositionY() < -(info.size.height / 2.f)) {
            info.state = kIdle;
            info.model->setVisible(false);
        }
    }
    // Just the current model is looked at, and a new one is drawn only after it has gone idle, so
    // at most one model is on its way at a time.
    if (modelsRunning && info.state == kIdle) model_showMaskWithDelay();
}

void LayerMaps::returnNormalSpeedScale() {
    if (speedTimes == 1.f) return;
    // Dropping a running timer first means that repeated calls restart the easing instead of
    // stacking it.
    unschedule(kSpeedEaseKey);
    schedule([this](float dt) { returnSpeedTimer(dt); }, kSpeedEaseInterval, kSpeedEaseKey);
}

// Takes 0.45 off every 0.05 seconds and stops exactly at 1. From 2.0 the values are 1.55, 1.10 and
// then 1. A speed already below 1 is raised to 1 on the first tick.
void LayerMaps::returnSpeedTimer(float) {
    speedTimes -= kSpeedEaseStep;
    if (speedTimes <= 1.f) {
        speedTimes = 1.f;
        unschedule(kSpeedEaseKey);
    }
}

void LayerMaps::doPartsInit() {
    if (hasStar1) initStar1();
    if (hasIcebergs) {
        initIceberg1();
        initIceberg2();
    }
    if (hasModels) init3DModel();
}

// Releases the parts that doPartsInit left idle; from then on moveBackgroundShow arms them. The
// second iceberg is released 3 seconds after the first, and each still adds its own random delay.
void LayerMaps::doPartsFlutter() {
    if (hasStar1) star1Running = true;
    if (hasIcebergs)
        runAction(engine::Sequence::create(engine::CallFunc::create([this] { iceberg1Running = true; }),
                                           engine::DelayTime::create(kSecondIcebergDelay),
                                           engine::CallFunc::create([this] { iceberg2Running = true; }), nullptr));
    if (hasModels) modelsRunning = true;
}

// --- decorations -----------------------------------------------------------------------------

namespace {

float decorationDelay() { return kDecorationDelayBase + kDecorationDelayRange * engine::random01(); }

}  // namespace

void LayerMaps::initStar1() {
    if (star1 != nullptr) return;
    star1 = engine::Sprite::create("bg/bg_7/map_7_1.jpg");
    star1->setBlendFunc(kAdditive);
    addChild(star1, kDecorationZOrder);
    // The timer method is called directly to put the star above the screen. It also marks it as
    // scrolling, so the state must be set back to idle afterwards, or the star would sink before
    // star1Running is set.
    star1MaskTimer(0.f);
    star1State = kIdle;
}

void LayerMaps::showStar1MaskWithDelay() {
    unschedule(kStarKey);
    scheduleOnce([this](float dt) { star1MaskTimer(dt); }, decorationDelay(), kStarKey);
    star1State = kArmed;
}

void LayerMaps::star1MaskTimer(float) {
    const engine::Size visible = visibleSize();
    // The centre starts two thirds of the height above the top edge, so the star begins fully
    // hidden: at a height of 600 its lower edge is 100 points above the screen.
    star1->setPosition(visible.width / 2.f, visible.height + star1->getContentSize().height * 2.f / 3.f);
    star1State = kScrolling;
}

void LayerMaps::initIceberg1() {
    if (iceberg1 != nullptr) return;
    iceberg1 = engine::Sprite::create("bg/bg_12/map_12_3.jpg");
    iceberg1->setBlendFunc(kAdditive);
    // Anchored at its left edge and placed at x = 0, the iceberg hugs the left side whatever its
    // width. The overlay needs the same anchor, because it later copies the position.
    iceberg1->setAnchorPoint({0.f, 0.5f});
    iceberg1Overlay = engine::Sprite::create("bg/bg_12/map_12_3_1.png");
    iceberg1Overlay->setAnchorPoint({0.f, 0.5f});
    addChild(iceberg1, kDecorationZOrder);
    // Both share one z-order, so adding the overlay second is what draws it over the iceberg.
    addChild(iceberg1Overlay, kDecorationZOrder);
    iceberg1MaskTimer(0.f);
    iceberg1State = kIdle;
}

void LayerMaps::showIceberg1MaskWithDelay() {
    unschedule(kIceberg1Key);
    scheduleOnce([this](float dt) { iceberg1MaskTimer(dt); }, decorationDelay(), kIceberg1Key);
    iceberg1State = kArmed;
}

void LayerMaps::iceberg1MaskTimer(float) {
    iceberg1->setPosition(0.f, visibleSize().height + iceberg1->getContentSize().height / 2.f);
    iceberg1Overlay->setPosition(iceberg1->getPosition());
    iceberg1State = kScrolling;
}

void LayerMaps::initIceberg2() {
    if (iceberg2 != nullptr) return;
    iceberg2 = engine::Sprite::create("bg/bg_12/map_12_2.jpg");
    iceberg2->setBlendFunc(kAdditive);
    // The counterpart on the right: anchored at the right edge and placed at the visible width.
    iceberg2->setAnchorPoint({1.f, 0.5f});
    iceberg2Overlay = engine::Sprite::create("bg/bg_12/map_12_2_1.png");
    iceberg2Overlay->setAnchorPoint({1.f, 0.5f});
    addChild(iceberg2, kDecorationZOrder);
    addChild(iceberg2Overlay, kDecorationZOrder);
    iceberg2MaskTimer(0.f);
    iceberg2State = kIdle;
}

void LayerMaps::showIceberg2MaskWithDelay() {
    unschedule(kIceberg2Key);
    scheduleOnce([this](float dt) { iceberg2MaskTimer(dt); }, decorationDelay(), kIceberg2Key);
    iceberg2State = kArmed;
}

void LayerMaps::iceberg2MaskTimer(float) {
    const engine::Size visible = visibleSize();
    iceberg2->setPosition(visible.width, visible.height + iceberg2->getContentSize().height / 2.f);
    iceberg2Overlay->setPosition(iceberg2->getPosition());
    iceberg2State = kScrolling;
}

void LayerMaps::initFace1() {
    if (face1 != nullptr) return;
    face1 = engine::Sprite::create("bg/bg_12/map_12_1.png");
    face1->setBlendFunc(kAdditive);
    face1->setScale(kFaceScale);
    addChild(face1, kDecorationZOrder);
    face1MaskTimer(0.f);
    face1State = kIdle;
}

void LayerMaps::showFace1MaskWithDelay() {
    unschedule(kFaceKey);
    scheduleOnce([this](float dt) { face1MaskTimer(dt); }, decorationDelay(), kFaceKey);
    face1State = kArmed;
}

void LayerMaps::face1MaskTimer(float) {
    const engine::Size visible = visibleSize();
    // The scale counts here because the picture is drawn enlarged. At a height of 300 and scale 2
    // the centre starts 300 points above the top edge, leaving the lower edge exactly on it.
    face1->setPosition(visible.width / 2.f, visible.height + face1->getContentSize().height / 2.f * face1->getScale());
    face1State = kScrolling;
}

// --- 3D models -------------------------------------------------------------------------------

void LayerMaps::init3DModel() {
    models.clear();
    const int mapId = UserInfo::getInstance()->getCurMapID();
    for (const MapModels& list : modelLists()) {
        if (list.mapId != mapId) continue;
        for (const ModelEntry& entry : list.entries) {
            const ModelRow& row = kModelRows[static_cast<size_t>(entry.id)];
            _Model3DInfo info;
            info.model = engine::Sprite3D::create(row.file);
            info.model->setScale(row.scale);
            // Models wait invisible and are shown by model_maskTimer once they have a start
            // position.
            info.model->setVisible(false);
            info.speedShare = 1.2f;
            info.state = kIdle;
            // The nominal size from the table stands in for the model's extent when it is placed
            // above the screen and when it is judged to have left it.
            info.size = engine::Size{row.size, row.size};
            addChild(info.model, kModelZOrder);
            info.model->runAction(TurnLoop::create(row.period, kModelTurn));
            if (entry.additive) info.model->setBlendFunc(kAdditive);
            models.push_back(info);
        }
    }
}

void LayerMaps::model_showMaskWithDelay() {
    const int count = static_cast<int>(models.size());
    int index = static_cast<int>(std::floor(engine::random01() * static_cast<float>(count)));
    // Guards against a random value of exactly 1, which would give count itself. With three
    // models, 0.7 gives 2 and 1.0 is brought back from 3 to 2.
    if (index > count - 1) index = count - 1;
    curModelIndex = index;
    unschedule(kModelKey);
    scheduleOnce([this](float dt) { model_maskTimer(dt); }, kModelDelayBase + kModelDelayRange * engine::random01(),
                 kModelKey);
    models[static_cast<size_t>(curModelIndex)].state = kArmed;
}

void LayerMaps::model_maskTimer(float) {
    // The index cannot have changed since the timer was armed, because a new model is chosen only
    // while the current one is idle.
    _Model3DInfo& info = models[static_cast<size_t>(curModelIndex)];
    const engine::Size visible = visibleSize();
    const float w = info.size.width;
    // Keeps a tenth of the nominal size free on both sides. For a size of 1500 and a width of 640,
    // x lies between 150 and 490.
    const float x = w / 10.f + engine::random01() * (visible.width - w / 10.f * 2.f);
    info.model->setPosition3D({x, visible.height + info.size.height / 2.f, 0.f});
    info.model->setVisible(true);
    info.state = kScrolling;
}
