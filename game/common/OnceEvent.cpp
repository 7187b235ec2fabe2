/*
 * Sends an event unless its settings key is already true, and sets the key only after the send
 * call returns.
 */
#include "common/OnceEvent.h"

#include "bridge/AttributionKit.h"
#include "common/UserInfo.h"

namespace {
constexpr const char* kEventValue = "1";
}  // namespace

bool trackEventOnce(const std::string& name) {
    UserInfo* user = UserInfo::getInstance();
    if (user->getboolKeyInfo(name.c_str())) return false;
    AttributionKit::trackEvent(name, kEventValue);
    user->setBoolUserInfo(name.c_str(), true);
    return true;
}
