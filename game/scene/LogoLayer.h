// The title screen, the first scene of every launch. It loads the saved player data, reports
// the very first launch, shows the title layout and music, and preloads the battle's assets in
// four streams (TitleResourceLists.h). Once every stream is done the start panel shows and a
// tap anywhere leads to the hub. It also receives three answers of the Java side: the platform
// log-in, the update prompt and exchange-code rewards.
//
// Preloading, one frame of update():
//   1. each stream that may send and is not done sends its next request (one in flight per
//      stream), or, past the end of its list, becomes done;
//   2. once all four are done: the start panel shows, the prices are read, update() stops.
// A completion opens its stream for the next request. Completions that arrive after the
// screen is gone are dropped (they hold a token the destructor revokes).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "common/LayerBase.h"

namespace engine {
class Scene;
class Sprite;
class Texture2D;
class Touch;
class Event;
class Ref;
namespace ui {
class Text;
}
}  // namespace engine

class LogoLayer : public LayerBase {
public:
    // The four loading streams, in the order update() serves them.
    enum Stream : int {
        STREAM_ARMATURES = 0,
        STREAM_IMAGES = 1,
        STREAM_SHEETS = 2,
        STREAM_PVR_SHEETS = 3,
    };
    static constexpr int kStreamCount = 4;

    static constexpr const char* kLayoutFile = "shouye_beijing.csb";
    static constexpr const char* kLoadingPanelName = "ProjectNode_8";
    static constexpr const char* kStartPanelName = "ProjectNode_10";
    static constexpr const char* kHintTextName = "Text_1";
    static constexpr const char* kPressStartFile = "NewUI/ShouYe/press start.png";
    static constexpr const char* kPricesFile = "configs/ChineseFonts.plist";
    static constexpr const char* kFirstLaunchEvent = "first_lunch";

    // A new scene holding a new title screen, its UI built at once.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(LogoLayer)
    ~LogoLayer() override;

    // LayerBase's set-up, then the build (loadFinishCallBack).
    bool init() override;
    // Becomes the current instance, listens for the back key, loads the saved player data,
    // reports the first launch and, 0.01 s later, shows the title and starts loading.
    void loadFinishCallBack() override;
    // Shows the title layout, re-derives the task progress from the loaded data and starts the
    // four streams.
    void addLoadingToScene();
    // The game logo's clipped copy on the layout.
    void titleGlisten();
    void update(float dt) override;

    // The title screen while it exists, else null.
    static LogoLayer* getCurInstance() { return s_curInstance; }

    // Stream completions.
    void jsonAsyncCallback(float progress);
    void imageAsyncCallback(engine::Texture2D* texture);
    void plistImageAsyncCallback(engine::Texture2D* texture);
    void pvrPlistImageAsyncCallback(engine::Texture2D* texture);

    // Touches: a touch end after loading is a start tap.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Buttons (kept hidden and disabled, except that the start is also a tap anywhere).
    void starTouchEvent(engine::Ref* sender);
    void do360LoginEvent(engine::Ref* sender);
    void moreClickEvent(engine::Ref* sender);
    void duihuanClickEvent(engine::Ref* sender);
    // Asks the Java side for its exit dialog.
    void quitGame();

    // Answers of the Java side (defined in LogoLayerJavaAnswers.cpp).
    // Credits an exchange-code reward text ("type:amount" items separated by ";"; type 1 gold,
    // 2 energy, 3 diamonds) and shows what was credited in a one-button box.
    void addRewardOfExchange(const char* reward);
    // The platform log-in is done: 0.1 s later the title goes on to the hub.
    void doThe360LoginCallback();
    // The update prompt: a two-button box with the text; OK sends the update acceptance and
    // then asks for the exit dialog.
    void showUpdateTheGameBox(std::string text, std::string second);

    // Set by an accepted start tap and by the log-in answer: the title is on its way out.
    bool isLeaving() const { return leaving; }
    bool isStarted() const { return started; }
    bool isStreamDone(Stream stream) const { return streams[stream].done; }
    bool isLoadingDone() const;
    int getStreamNextIndex(Stream stream) const { return streams[stream].nextIndex; }

    engine::Node* getLayoutRoot() const { return layoutRoot; }
    engine::Node* getLoadingPanel() const { return loadingPanel; }
    engine::Node* getStartPanel() const { return startPanel; }
    engine::Sprite* getPressStartSprite() const { return pressStartSprite; }

private:
    struct StreamState {
        int nextIndex = 0;
        bool requestReady = true;
        bool done = false;
    };

    // Sends the stream's next request, or marks it done past the end of its list.
    void sendNextRequest(Stream stream);
    // A completion of the stream: on to its next entry.
    void advanceStream(Stream stream);
    void finishLoading();
    void onKeyReleased(int keyCode);

    static LogoLayer* s_curInstance;

    bool started = false;
    bool leaving = false;
    engine::Node* layoutRoot = nullptr;
    engine::ui::Text* hintText = nullptr;
    engine::Node* loadingPanel = nullptr;
    engine::Node* startPanel = nullptr;
    engine::Sprite* pressStartSprite = nullptr;
    std::array<StreamState, kStreamCount> streams{};
    // Completions hold a copy; the destructor sets it false.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
