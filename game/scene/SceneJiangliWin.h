// The bonus-stage result screen, shown after a laser-trap (game mode 2) or meteor-shower run
// (any other mode) was won or lost. It does its work while it is built: after a win it feeds
// the tasks, takes one of the day's chances of that bonus stage, reports the first win of the
// difficulty, pays and shows the rolled gold and energy and charges the stamina; after a
// failure it shows an encouragement and reports the first failure of the difficulty. Its one
// usable button leads back to the bonus-stage select.
#pragma once

#include "common/LayerBase.h"

namespace engine {
class Scene;
namespace ui {
class Button;
}
}  // namespace engine

class SceneJiangliWin : public LayerBase {
public:
    static constexpr int kWon = 0;
    static constexpr int kLost = 1;

    static constexpr const char* kWinLayout = "jiesuan_jiangli.csb";
    static constexpr const char* kFailLayout = "jiesuan_shibai.csb";
    static constexpr const char* kGoldPicture = "gonggao_0003.png";
    static constexpr const char* kEnergyPicture = "gonggao_0002.png";
    static constexpr const char* kAmountLabel = "AtlasLabel_2_Copy";
    static constexpr const char* kFailMessage = "Do not be discouraged!\nPlease try again!";

    // A new scene holding a new result screen built for `result` (0 won, otherwise lost).
    static engine::Scene* scene(int result);
    ENGINE_CREATE_FUNC(SceneJiangliWin)

    // Stores the outcome only.
    void setShowTouchEvent(int result) { resultType = result == kWon ? kWon : kLost; }
    int getResultType() const { return resultType; }
    engine::Node* getLayoutRoot() const { return layoutRoot; }

    void loadFinishCallBack() override;
    void fanhuiTouchEvent(engine::Ref* sender);
    void qianghuaTouchEvent(engine::Ref* sender);
    void outputClickEvent(engine::Ref* sender);

private:
    // Adds the layout and binds its back button and its (hidden) hangar button.
    void loadLayout(const char* file, const char* back, const char* hangar);
    void buildWin();
    void buildFail();

    engine::Node* layoutRoot = nullptr;
    engine::ui::Button* backButton = nullptr;
    engine::ui::Button* hangarButton = nullptr;
    bool busy = false;
    int resultType = kWon;
};
