#include "scene/PlaneSelectLayer.h"

#include "common/TimeHelpers.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "scene/LayerDengLuJiangLi.h"
#include "scene/SceneHolding.h"

namespace {

constexpr const char* kHubLayerName = "zhanshi";

// The last day of the year: 365 in a year whose years since 1900 are a multiple of 4, else 364.
int lastDayOfYear(int yearsSince1900) { return yearsSince1900 % 4 == 0 ? 365 : 364; }

}  // namespace

engine::Scene* PlaneSelectLayer::scene() { return sceneHolding(PlaneSelectLayer::create()); }

bool PlaneSelectLayer::init() {
    if (!LayerBase::init()) return false;
    setName(kHubLayerName);
    loadFinishCallBack();
    setDenglujiangli();
    return true;
}

void PlaneSelectLayer::doQiandaoClick(engine::Ref*) {
    if (LayerDengLuJiangLi* signIn = LayerDengLuJiangLi::create()) addChild(signIn, kSignInZOrder);
}

void PlaneSelectLayer::qiandaoLingquCallback() {
    if (engine::Node* badge = findDescendantByName(kSignInBadge)) badge->setVisible(false);
}

void PlaneSelectLayer::setDenglujiangli() {
    UserInfo* user = UserInfo::getInstance();
    const struct tm* now = _GetSystemTimeTM();
    const int year = now->tm_year;
    const int day = now->tm_yday;
    if (year == user->preDengluYear && day == user->preDengluDay) {
        qiandaoLingquCallback();
        return;
    }
    const bool yesterday = year == user->preDengluYear && day == user->preDengluDay + 1;
    const bool lastDayOfLastYear = day == 0 && user->preDengluYear == year - 1 &&
                                   user->preDengluDay == lastDayOfYear(user->preDengluYear);
    if (yesterday || lastDayOfLastYear) return;
    user->setIntegerUserInfo(userkey::kJiangpinLevel, 0);
}
