// The title screen, the first scene of every launch. So far it holds only what the scene flow
// and the Java-side callbacks need of it: its scene and its current-instance pointer.
#pragma once

#include <string>

#include "common/LayerBase.h"

namespace engine {
class Scene;
}

class LogoLayer : public LayerBase {
public:
    // A new scene holding a new title screen, its UI built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(LogoLayer)
    ~LogoLayer() override;

    bool init() override;

    // The title screen while it exists, else null.
    static LogoLayer* getCurInstance() { return s_curInstance; }

    // Answers of the Java side (defined in LogoLayerJavaAnswers.cpp).
    // Credits an exchange-code reward text ("type:amount" items separated by ";"; type 1 gold,
    // 2 energy, 3 diamonds) and shows what was credited in a one-button box.
    void addRewardOfExchange(const char* reward);
    // The platform log-in is done: 0.1 s later the title goes on to the hub.
    void doThe360LoginCallback();
    // The update prompt: a two-button box with the text; OK sends the update acceptance.
    void showUpdateTheGameBox(std::string text, std::string second);
    // Set by the log-in answer: the title is on its way to the hub.
    bool isLeaving() const { return leaving; }

private:
    static LogoLayer* s_curInstance;

    bool leaving = false;
};
