// The challenge lobby, from which an endless challenge run is started. So far it holds only
// what the scene flow and the Java-side callbacks need of it: its scene and its
// current-instance pointer.
#pragma once

#include <vector>

#include "bridge/JavaRecords.h"
#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class ChallengeLayer : public LayerBase {
public:
    // A new scene holding a new lobby, built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(ChallengeLayer)
    ~ChallengeLayer() override;

    bool init() override;
    void loadFinishCallBack() override;

    // The lobby while it exists; null (with an assertion) otherwise.
    static ChallengeLayer* getInstance();
    static void setCurInstance(ChallengeLayer* layer) { instance = layer; }

    // The Java side's top ranking rows for the lobby (defined in ChallengeLayerTopUsers.cpp);
    // an empty list changes nothing.
    void setTopUserShow(std::vector<_PlayerInfo> rows);
    const std::vector<_PlayerInfo>& getTopUsers() const { return topUsers; }

private:
    static ChallengeLayer* instance;

    std::vector<_PlayerInfo> topUsers;
};
