// The recording stand-ins of the platform kits and of the requests to the Java side.
#include <gtest/gtest.h>

#include <string>

#include "bridge/AppsFlyerX.h"
#include "bridge/C2DXShareSDK.h"
#include "bridge/CrashReport.h"
#include "bridge/JavaRequests.h"

namespace {

TEST(KitStandInsTest, AttributionRecordsCallsAndDeliversToTheSetCallbacks) {
    AppsFlyerX::reset();
    EXPECT_FALSE(AppsFlyerX::deliverConversionData({})) << "no callback set yet";
    int delivered = 0;
    AppsFlyerX::setOnConversionDataReceived(
        [&delivered](const engine::ValueMap& data) { delivered += static_cast<int>(data.size()); });
    AppsFlyerX::trackEvent("guide_7", "1");
    AppsFlyerX::didEnterBackground();
    EXPECT_TRUE(AppsFlyerX::deliverConversionData({{"af_status", engine::Value("Organic")}}));
    EXPECT_EQ(delivered, 1);
    const KitCallLog expected = {KitCall{"setOnConversionDataReceived", {}},
                                 KitCall{"trackEvent", {"guide_7", "1"}},
                                 KitCall{"didEnterBackground", {}}};
    EXPECT_EQ(AppsFlyerX::calls(), expected);
    AppsFlyerX::reset();
    EXPECT_FALSE(AppsFlyerX::deliverConversionData({}));
    EXPECT_TRUE(AppsFlyerX::calls().empty());
}

TEST(KitStandInsTest, RecordersKeepOnlyTheMostRecentCalls) {
    AppsFlyerX::reset();
    const int total = static_cast<int>(KitCallRecorder::kCapacity) + 10;
    for (int i = 0; i < total; ++i) AppsFlyerX::trackEvent("e" + std::to_string(i), "1");
    ASSERT_EQ(AppsFlyerX::calls().size(), KitCallRecorder::kCapacity);
    EXPECT_EQ(AppsFlyerX::calls().front().args[0], "e10");
    EXPECT_EQ(AppsFlyerX::trackedEvents().back().first, "e" + std::to_string(total - 1));
    AppsFlyerX::reset();
}

TEST(KitStandInsTest, CrashReportAndShareRecordTheirCalls) {
    CrashReport::reset();
    CrashReport::setAppVersion("2.0");
    EXPECT_FALSE(CrashReport::initialised());
    CrashReport::initCrashReport("0123456789", true);
    EXPECT_TRUE(CrashReport::initialised());
    EXPECT_EQ(CrashReport::calls().back(), (KitCall{"initCrashReport", {"0123456789", "true"}}));
    CrashReport::reset();

    C2DXShareSDK::reset();
    int state = -1;
    C2DXShareSDK::showShareView(
        23, {}, [&state](int s, int platform, const engine::ValueMap&, const engine::ValueMap&) {
            state = platform == 23 ? s : -2;
        });
    EXPECT_EQ(C2DXShareSDK::pendingShares(), 1);
    EXPECT_TRUE(C2DXShareSDK::finishShare(1));
    EXPECT_EQ(state, 1);
    EXPECT_FALSE(C2DXShareSDK::finishShare(1)) << "the callback runs once";
    C2DXShareSDK::reset();
}

TEST(KitStandInsTest, RequestsGoNowhereAndAnswerNo) {
    JavaRequestLog::clear();
    systemToast("Purchase successful！");
    submitScore(2, 1500, 0);
    EXPECT_FALSE(getServerLogInState());
    EXPECT_FALSE(checkWechatAvaliable());
    EXPECT_EQ(JavaRequestLog::toasts(), std::vector<std::string>{"Purchase successful！"});
    EXPECT_EQ(JavaRequestLog::calls()[1], (KitCall{"submitScore", {"2", "1500", "0"}}));
    JavaRequestLog::clear();
}

}  // namespace
