// The recording stand-ins of the platform kits and of the requests to the Java side.
#include <gtest/gtest.h>

#include <string>

#include "bridge/AttributionKit.h"
#include "bridge/ShareKit.h"
#include "bridge/CrashReport.h"
#include "bridge/JavaRequests.h"

namespace {

// The kits keep their state in statics that outlive a test, so each test resets them before use
// and again at the end.
TEST(KitStandInsTest, AttributionRecordsCallsAndDeliversToTheSetCallbacks) {
    AttributionKit::reset();
    EXPECT_FALSE(AttributionKit::deliverConversionData({})) << "no callback set yet";
    int delivered = 0;
    // Adds the number of entries, so the one-entry map below makes delivered 1.
    AttributionKit::setOnConversionDataReceived(
        [&delivered](const engine::ValueMap& data) { delivered += static_cast<int>(data.size()); });
    AttributionKit::trackEvent("guide_7", "1");
    AttributionKit::didEnterBackground();
    EXPECT_TRUE(AttributionKit::deliverConversionData({{"af_status", engine::Value("Organic")}}));
    EXPECT_EQ(delivered, 1);
    // Setting the callback is logged as a call, while the deliveries, refused or accepted, are
    // not: they play the kit's side, not the game's.
    const KitCallLog expected = {KitCall{"setOnConversionDataReceived", {}},
                                 KitCall{"trackEvent", {"guide_7", "1"}},
                                 KitCall{"didEnterBackground", {}}};
    EXPECT_EQ(AttributionKit::calls(), expected);
    // Reset drops the callback as well as the log, so a delivery is refused again.
    AttributionKit::reset();
    EXPECT_FALSE(AttributionKit::deliverConversionData({}));
    EXPECT_TRUE(AttributionKit::calls().empty());
}

TEST(KitStandInsTest, RecordersKeepOnlyTheMostRecentCalls) {
    AttributionKit::reset();
    // Ten more than fit: e0 to e9 fall out, e10 becomes the oldest and e(total - 1) the newest.
    const int total = static_cast<int>(KitCallRecorder::kCapacity) + 10;
    for (int i = 0; i < total; ++i) AttributionKit::trackEvent("e" + std::to_string(i), "1");
    ASSERT_EQ(AttributionKit::calls().size(), KitCallRecorder::kCapacity);
    EXPECT_EQ(AttributionKit::calls().front().args[0], "e10");
    EXPECT_EQ(AttributionKit::trackedEvents().back().first, "e" + std::to_string(total - 1));
    AttributionKit::reset();
}

TEST(KitStandInsTest, CrashReportAndShareRecordTheirCalls) {
    CrashReport::reset();
    // Setting the version may come before initialisation and does not count as it.
    CrashReport::setAppVersion("2.0");
    EXPECT_FALSE(CrashReport::initialised());
    CrashReport::initCrashReport("0123456789", true);
    EXPECT_TRUE(CrashReport::initialised());
    EXPECT_EQ(CrashReport::calls().back(), (KitCall{"initCrashReport", {"0123456789", "true"}}));
    CrashReport::reset();

    ShareKit::reset();
    // The start value -1 means the callback has not run and -2 that it got the wrong platform, so
    // a final 1 proves both the platform and the state passed to finishShare.
    int state = -1;
    ShareKit::showShareView(
        23, {}, [&state](int s, int platform, const engine::ValueMap&, const engine::ValueMap&) {
            state = platform == 23 ? s : -2;
        });
    // Showing the share view leaves the share waiting; its callback runs when finishShare supplies
    // the result.
    EXPECT_EQ(ShareKit::pendingShares(), 1);
    EXPECT_TRUE(ShareKit::finishShare(1));
    EXPECT_EQ(state, 1);
    EXPECT_FALSE(ShareKit::finishShare(1)) << "the callback runs once";
    ShareKit::reset();
}

TEST(KitStandInsTest, RequestsGoNowhereAndAnswerNo) {
    JavaRequestLog::clear();
    systemToast("Purchase successful！");
    submitScore(2, 1500, 0);
    EXPECT_FALSE(getServerLogInState());
    EXPECT_FALSE(checkWechatAvaliable());
    EXPECT_EQ(JavaRequestLog::toasts(), std::vector<std::string>{"Purchase successful！"});
    // Index 1 because the toast is logged as a call too, at index 0. Numbers are recorded as text.
    EXPECT_EQ(JavaRequestLog::calls()[1], (KitCall{"submitScore", {"2", "1500", "0"}}));
    JavaRequestLog::clear();
}

}  // namespace
