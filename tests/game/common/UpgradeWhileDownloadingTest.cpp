// An app-version report that comes while a package is still downloading starts nothing: no
// second version request, no second download. Once the download has ended, the next report
// checks again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/BuildSettings.h"
#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "common/Upgrade.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace {

class UpgradeWhileDownloadingTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        Upgrade::destroyInstance();
        UserInfo::destroyInstance();
        tempDir().write(BuildSettings::kFileName,
                        std::string(BuildSettings::kConfigServerName) + " = " + server.url("") + "\n");
        UserInfo* user = UserInfo::getInstance();
        user->gameVerson = "5";
        user->setStringUserInfo(userkey::kGameVersion, "5");
        server.serve(Upgrade::kVersionFilePath, "7");
    }
    void TearDown() override {
        packageServer.reset();
        Upgrade::destroyInstance();
        UserInfo::destroyInstance();
        testkit::EngineTest::TearDown();
    }
    static void reportAppVersion() { UserInfo::getInstance()->setGameVerson("2.0"); }
    int versionRequests() const { return server.requestCount(Upgrade::kVersionFilePath); }

    testkit::LocalHttpServer server;
    // The package comes from a server of its own that holds the download open.
    std::unique_ptr<testkit::LocalHttpServer> packageServer = std::make_unique<testkit::LocalHttpServer>();
};

TEST_F(UpgradeWhileDownloadingTest, ASecondReportDuringTheDownloadAsksForNoVersion) {
    packageServer->stall(Upgrade::kPackagePath);
    Upgrade* upgrade = Upgrade::getInstance();
    upgrade->setPackageUrl(packageServer->url(Upgrade::kPackagePath));

    reportAppVersion();
    ASSERT_TRUE(upgrade->getAssetManager()->isUpdating());
    EXPECT_EQ(versionRequests(), 1);

    reportAppVersion();
    reportAppVersion();
    EXPECT_EQ(versionRequests(), 1) << "a report during the download asked for the version again";
    EXPECT_TRUE(upgrade->getAssetManager()->isUpdating());

    // The stalled download fails once its server goes; the next report checks again.
    packageServer.reset();
    upgrade->getAssetManager()->waitForWorker();
    step(2);
    EXPECT_EQ(UserInfo::getInstance()->getStringKeyInfo(userkey::kGameVersion), "5");
    reportAppVersion();
    upgrade->getAssetManager()->waitForWorker();
    step(2);
    EXPECT_EQ(versionRequests(), 2);
}

}  // namespace
