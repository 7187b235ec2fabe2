// The exchange-code box, a pop-up of the title screen: the player types a code and the box
// hands a non-empty code to the Java side, which answers later with the reward text (see
// LogoLayer::addRewardOfExchange). Without a server log-in nothing is sent.
#pragma once

#include "common/LayerBase.h"

namespace engine::ui {
class TextField;
}

class DuihuanLayer : public LayerBase {
public:
    static constexpr const char* kFolder = "NewUI/DuiHuan";
    static constexpr const char* kLayoutFile = "duihuanjiemian.csb";
    static constexpr const char* kSheetFile = "duihuanjiemian_hetu.png";
    static constexpr const char* kCloseButton = "Button_19";
    static constexpr const char* kRedeemButton = "Button_1";
    static constexpr const char* kCodeField = "TextField_1";
    static constexpr const char* kNoCodeToast = "Redeem Code not found！";
    static constexpr const char* kNoNetworkToast = "网络异常！";

    ENGINE_CREATE_FUNC(DuihuanLayer)

    // One expected load, the box's folder in the search paths (which builds it), its sheet
    // registered to be dropped when it goes.
    bool init() override;
    // A dimmed screen that takes every touch, the layout with its buttons and code field.
    void loadFinishCallBack() override;

    void closeClickEvent(engine::Ref* sender);
    // An empty code only toasts; otherwise the code goes to the Java side when the server
    // log-in is done (else a network toast) and the box closes.
    void duihuanClickEvent(engine::Ref* sender);

    engine::ui::TextField* getCodeField() const { return codeField; }

private:
    engine::ui::TextField* codeField = nullptr;
};
