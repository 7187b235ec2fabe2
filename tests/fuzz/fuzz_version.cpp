// The configuration server's version text, as the hot-update reads it when the Java side reports
// the app version: a local server answers the version request with the input (and the package
// request with "not found"), and the whole update runs, its worker waited for and its notices
// delivered in a frame. A new version is never stored without its package.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzLaunch.h"
#include "FuzzSupport.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/Upgrade.h"
#include "support/LocalHttpServer.h"

namespace {

constexpr const char* kHeldVersion = "1.0.0";

std::unique_ptr<testkit::LocalHttpServer> s_server;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::overShippedAssets();
    s_server = std::make_unique<testkit::LocalHttpServer>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::freshEngine(1, fuzz::kEpoch);
    fuzz::forgetGame();
    s_server->serve(Upgrade::kVersionFilePath, std::string(reinterpret_cast<const char*>(data), size));
    UserInfo* user = UserInfo::getInstance();
    user->gameVerson = kHeldVersion;
    const std::string stored = user->getStringKeyInfo(userkey::kGameVersion);
    Upgrade::destroyInstance();
    Upgrade* upgrade = Upgrade::getInstance();
    upgrade->setVersionFileUrl(s_server->url(Upgrade::kVersionFilePath));
    upgrade->setPackageUrl(s_server->url(Upgrade::kPackagePath));

    fuzz::timed("the version check", [upgrade] { upgrade->updateConfiguration(); });
    upgrade->getAssetManager()->waitForWorker();
    fuzz::frames(2);
    fuzz::require(user->gameVerson == kHeldVersion, "a version was taken without its package");
    fuzz::require(user->getStringKeyInfo(userkey::kGameVersion) == stored, "a version was stored without its package");

    Upgrade::destroyInstance();
    fuzz::forgetGame();
    fuzz::endInput();
    return 0;
}
