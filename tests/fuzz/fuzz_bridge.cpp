// The Java side's calls into the library: every exported RQManager and PayInterface function,
// called in the order and with the arguments the input gives, through the test kit's fake JNI
// environment, with the screens that take the answers open (ranking, challenge lobby, friend
// list, friend search, stamina inbox, title, nickname box, ranking reward, shop, an offer) and
// purchases pending as their buy buttons would leave them. A frame runs between calls. A JNI
// call a real VM would refuse, or a local reference not given back, is a finding.
//
// Input (libFuzzer's FuzzedDataProvider): a series of steps, each an operation number and then
// its arguments. Strings are UTF-16 code units (any, lone surrogates too), taken two bytes a unit
// and repeated as many times as the input says; numbers are often the limits of their type;
// arrays hold from none to many rows, of the right class or another, or null.
#include <fuzzer/FuzzedDataProvider.h>

#include <jni.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FakeJni.h"
#include "FuzzLaunch.h"
#include "FuzzSupport.h"
#include "bridge/JavaBridge.h"
#include "bridge/JavaRecordFields.h"
#include "bridge/PendingPurchases.h"
#include "common/File/JsonReader.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "offers/PushManager.h"
#include "scene/ChallengeLayer.h"
#include "scene/FriendList.h"
#include "scene/FriendSearchAndAdd.h"
#include "scene/GIvedTiliLayer.h"
#include "scene/LayerMall.h"
#include "scene/LayerNickNameEdit.h"
#include "scene/LayerReward.h"
#include "scene/LogoLayer.h"
#include "scene/PaiHang.h"
#include "scene/Revive.h"
#include "scene/SceneManager.h"

namespace {

constexpr int kMaxSteps = 48;
// Long strings come from repeating a short piece: at most this many code units in one string,
// and in all the strings of one array's rows together. (A text is handled in time linear in its
// length; past these lengths the instrumented build takes most of a second for one.)
constexpr size_t kMaxStringUnits = size_t{1} << 16;
constexpr size_t kMaxArrayUnits = size_t{1} << 18;
constexpr int kMaxRepeat = 1 << 16;  // a one-unit piece makes the longest string
constexpr int kMaxArrayRows = 1 << 11;
constexpr int kMaxDistinctRows = 16;
constexpr const char* kStringSig = "Ljava/lang/String;";
constexpr const char* kIntSig = "I";
constexpr jint kIntLimits[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 2, 3, 255, 65535, INT_MAX - 1, INT_MAX};
// Offers the input may open: payment records of a diamond pack, a gift pack and the rage pack.
constexpr int kOfferRecords[] = {3, 8, Revive::ReviveLayer::kRagePackRecord};

struct RecordClass {
    const char* name;
    std::vector<std::pair<std::string, std::string>> fields;
};

template <size_t N, class Record>
RecordClass recordClass(const char* name, const std::array<jniread::FieldSpec<Record>, N>& specs) {
    RecordClass out{name, {}};
    for (const auto& spec : specs) out.fields.emplace_back(spec.javaName, spec.textMember ? kStringSig : kIntSig);
    return out;
}

// One input's Java side: the fake environment, the record classes (a field may be missing or of
// another type, as the input says) and the argument builders.
class JavaSide {
public:
    explicit JavaSide(FuzzedDataProvider& input) : _in(input) {
        const RecordClass classes[] = {recordClass(javafields::kRankClass, javafields::kRankFields),
                                       recordClass(javafields::kFriendClass, javafields::kFriendFields),
                                       recordClass(javafields::kRandomClass, javafields::kRandomFields)};
        for (const RecordClass& c : classes) {
            const uint8_t dropped = _in.ConsumeIntegral<uint8_t>();
            const uint8_t retyped = _in.ConsumeIntegral<uint8_t>();
            std::vector<std::pair<std::string, std::string>> fields;
            for (size_t i = 0; i < c.fields.size(); ++i) {
                if (dropped & (1u << i)) continue;
                const bool otherType = retyped & (1u << i);
                fields.emplace_back(c.fields[i].first, otherType
                                                           ? (c.fields[i].second == kIntSig ? kStringSig : kIntSig)
                                                           : c.fields[i].second);
            }
            _classes.push_back({&_jni.defineClass(c.name, fields), c.fields});
        }
    }

    JNIEnv* env() { return _jni.env(); }
    fakejni::FakeJni& jni() { return _jni; }

    jint number() { return _in.ConsumeBool() ? _in.PickValueInArray(kIntLimits) : _in.ConsumeIntegral<jint>(); }

    jstring string() {
        if (_in.ConsumeIntegralInRange(0, 15) == 0) return nullptr;
        const std::string bytes = _in.ConsumeRandomLengthString();
        std::u16string piece;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            piece.push_back(
                static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
        if (bytes.size() % 2 == 1) piece.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes.back())));
        const int repeat = _in.ConsumeBool() ? 1 : _in.ConsumeIntegralInRange(1, kMaxRepeat);
        std::u16string text;
        for (int i = 0; i < repeat && text.size() + piece.size() <= _unitCap; ++i) text += piece;
        return _jni.newString(text);
    }

    // A record of class `index` (or, now and then, of another record class), fields from the input.
    jobject record(size_t index) {
        if (_in.ConsumeIntegralInRange(0, 7) == 0) index = _in.ConsumeIntegralInRange<size_t>(0, _classes.size() - 1);
        const Defined& c = _classes[index];
        jobject row = _jni.newObject(*c.cls);
        for (const auto& [name, signature] : c.declared) {
            if (signature == kIntSig)
                _jni.setInt(row, name, number());
            else
                _jni.setRef(row, name, string());
        }
        return row;
    }

    // An array of records of class `index`: a few built rows repeated to the length asked.
    jobjectArray records(size_t index) {
        if (_in.ConsumeIntegralInRange(0, 15) == 0) return nullptr;
        const int length =
            _in.ConsumeBool() ? _in.ConsumeIntegralInRange(0, 4) : _in.ConsumeIntegralInRange(0, kMaxArrayRows);
        const int distinct = _in.ConsumeIntegralInRange(1, kMaxDistinctRows);
        std::vector<jobject> built;
        _unitCap = kMaxArrayUnits / static_cast<size_t>(std::max(length, 1));
        for (int i = 0; i < distinct && i < length; ++i)
            built.push_back(_in.ConsumeIntegralInRange(0, 15) == 0 ? nullptr : record(index));
        _unitCap = kMaxStringUnits;
        std::vector<jobject> rows;
        rows.reserve(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) rows.push_back(built[static_cast<size_t>(i) % built.size()]);
        return _jni.newArray(*_classes[index].cls, rows);
    }

private:
    struct Defined {
        const fakejni::Class* cls;
        std::vector<std::pair<std::string, std::string>> declared;  // as the bridge expects them
    };

    FuzzedDataProvider& _in;
    fakejni::FakeJni _jni;
    std::vector<Defined> _classes;
    size_t _unitCap = kMaxStringUnits;
};

constexpr size_t kRank = 0, kFriend = 1, kRandom = 2;

using Step = void (*)(JavaSide&, FuzzedDataProvider&);
struct NamedStep {
    const char* name;  // the exported function's operation, or what the screens do
    Step run;
};

#define PAY_RESULT(name) \
    [](JavaSide& j, FuzzedDataProvider&) { Java_com_qorvane_PayInterface_##name(j.env(), nullptr, j.number()); }

// Every exported entry point, then the moves of the screens around them.
const NamedStep kSteps[] = {
    {"rankListShow",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_rankListShow(j.env(), nullptr, j.records(kRank));
     }},
    {"friendRankListShow",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_friendRankListShow(j.env(), nullptr, j.records(kRank));
     }},
    {"topRankUserShow",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_topRankUserShow(j.env(), nullptr, j.records(kRank));
     }},
    {"theFriendsOfRandom",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_theFriendsOfRandom(j.env(), nullptr, j.records(kRandom));
     }},
    {"allFriendInfoShow",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_allFriendInfoShow(j.env(), nullptr, j.records(kFriend));
     }},
    {"doUserInfoCallBack",
     [](JavaSide& j, FuzzedDataProvider& in) {
         Java_com_qorvane_RQManager_doUserInfoCallBack(
             j.env(), nullptr, in.ConsumeIntegralInRange(0, 15) == 0 ? nullptr : j.record(kFriend));
     }},
    {"setNativeUserId",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_setNativeUserId(j.env(), nullptr, j.number());
     }},
    {"friendAddNotice",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_friendAddNotice(j.env(), nullptr, j.number());
     }},
    {"theSwitchStatusCallback2",
     [](JavaSide& j, FuzzedDataProvider&) {
         jstring first = j.string();
         Java_com_qorvane_RQManager_theSwitchStatusCallback2(j.env(), nullptr, first, j.string());
     }},
    {"theServerDateCallback",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_theServerDateCallback(j.env(), nullptr, j.string());
     }},
    {"theServerDayCallback",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_theServerDayCallback(j.env(), nullptr, j.string());
     }},
    {"updateRuolianwang",
     [](JavaSide& j, FuzzedDataProvider&) {
         const jint day = j.number();
         Java_com_qorvane_RQManager_updateRuolianwang(j.env(), nullptr, day, j.number());
     }},
    {"addExchangeRewardCallback",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_addExchangeRewardCallback(j.env(), nullptr, j.string());
     }},
    {"showUpdateTheGameBoxCallback",
     [](JavaSide& j, FuzzedDataProvider&) {
         jstring text = j.string();
         Java_com_qorvane_RQManager_showUpdateTheGameBoxCallback(j.env(), nullptr, text, j.string());
     }},
    {"the360LoginCallback",
     [](JavaSide& j, FuzzedDataProvider&) { Java_com_qorvane_RQManager_the360LoginCallback(j.env(), nullptr); }},
    {"rankNickNameCallBack",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_RQManager_rankNickNameCallBack(j.env(), nullptr, j.string());
     }},
    {"nickNameUpdateCallBack",
     [](JavaSide& j, FuzzedDataProvider&) {
         jstring name = j.string();
         Java_com_qorvane_RQManager_nickNameUpdateCallBack(j.env(), nullptr, name, j.number());
     }},
    {"rankPriceCallback",
     [](JavaSide& j, FuzzedDataProvider&) {
         const jint rank = j.number();
         jstring own = j.string();
         Java_com_qorvane_RQManager_rankPriceCallback(j.env(), nullptr, rank, own, j.string());
     }},
    {"submitRankPrizeIsOkCallback",
     [](JavaSide& j, FuzzedDataProvider& in) {
         Java_com_qorvane_RQManager_submitRankPrizeIsOkCallback(j.env(), nullptr, in.ConsumeIntegral<jboolean>());
     }},
    {"checkUserOnLine",
     [](JavaSide& j, FuzzedDataProvider&) {
         const jint user = j.number();
         Java_com_qorvane_RQManager_checkUserOnLine(j.env(), nullptr, user, j.number());
     }},
    {"checkSendedPowerCount",
     [](JavaSide& j, FuzzedDataProvider&) { Java_com_qorvane_RQManager_checkSendedPowerCount(j.env(), nullptr); }},
    {"deleteXiaoxiTanhao",
     [](JavaSide& j, FuzzedDataProvider&) { Java_com_qorvane_RQManager_deleteXiaoxiTanhao(j.env(), nullptr); }},
    {"showGivedPower",
     [](JavaSide& j, FuzzedDataProvider&) {
         const jint giver = j.number();
         jstring first = j.string();
         Java_com_qorvane_RQManager_showGivedPower(j.env(), nullptr, giver, first, j.string());
     }},
    {"taskCheckCallBack",
     [](JavaSide& j, FuzzedDataProvider&) {
         const jint a = j.number(), b = j.number(), c = j.number();
         Java_com_qorvane_RQManager_taskCheckCallBack(j.env(), nullptr, a, b, c, j.number());
     }},
    {"payrmb6CallBack", PAY_RESULT(payrmb6CallBack)},
    {"payrmb8CallBack", PAY_RESULT(payrmb8CallBack)},
    {"payrmb18CallBack", PAY_RESULT(payrmb18CallBack)},
    {"payrmb30CallBack", PAY_RESULT(payrmb30CallBack)},
    {"paylbgeCallBack", PAY_RESULT(paylbgeCallBack)},
    {"paylbTh19CallBack", PAY_RESULT(paylbTh19CallBack)},
    {"paylbFH29CallBack", PAY_RESULT(paylbFH29CallBack)},
    {"paylbJZ16CallBack", PAY_RESULT(paylbJZ16CallBack)},
    {"paylbGG8CallBack", PAY_RESULT(paylbGG8CallBack)},
    {"paylbSC10CallBack", PAY_RESULT(paylbSC10CallBack)},
    {"paylbSM9CallBack", PAY_RESULT(paylbSM9CallBack)},
    {"paylbFH3CallBack", PAY_RESULT(paylbFH3CallBack)},
    {"paylbDJ2CallBack", PAY_RESULT(paylbDJ2CallBack)},
    {"paylbNS29CallBack", PAY_RESULT(paylbNS29CallBack)},
    {"paylbNS8CallBack", PAY_RESULT(paylbNS8CallBack)},
    {"setGameAppVersion",
     [](JavaSide& j, FuzzedDataProvider&) {
         Java_com_qorvane_PayInterface_setGameAppVersion(j.env(), nullptr, j.string());
     }},
    // A buy button: the purchase of a kind is pending.
    {"beginPurchase",
     [](JavaSide&, FuzzedDataProvider& in) {
         PendingPurchases::getInstance()->begin(
             static_cast<PurchaseKind>(in.ConsumeIntegralInRange(0, PendingPurchases::kKinds - 1)));
     }},
    // Where a profile answer goes.
    {"profileTarget",
     [](JavaSide&, FuzzedDataProvider& in) {
         SceneManager::shareSceneManager()->setUserInfoShowLayer(
             static_cast<UserInfoLayer>(in.ConsumeIntegralInRange<int>(0, USER_INFO_LAYER_ASSIST_PICKER)));
     }},
    // An offer pop-up of a payment record opens (and its buy button is pressed), or is closed.
    {"offer",
     [](JavaSide&, FuzzedDataProvider& in) {
         PushManager* offers = PushManager::getInstance();
         if (in.ConsumeBool()) {
             offers->pushCloseClickEvent();
             return;
         }
         engine::Node* popup = engine::Node::create();
         engine::Director::getInstance()->getRunningScene()->addChild(popup);
         offers->openPopup(popup,
                           static_cast<const JsonReader::mallData*>(JsonReader::GetInstance()->getDataByFileNameAndId(
                               PushManager::kPaymentTable, in.PickValueInArray(kOfferRecords))),
                           1);
         if (in.ConsumeBool()) offers->pushBuyClickEvent();
     }},
    // The revive panel is pushed over the screens.
    {"revive", [](JavaSide&, FuzzedDataProvider&) { Revive::getInstance()->doRevive(nullptr, nullptr); }},
};

#undef PAY_RESULT

// The screens that take the Java side's answers, open on a scene of their own that the director
// runs; like any screen they go with their scene (when an answer switches scenes, too).
void openScreens() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(PaiHang::create());
    scene->addChild(ChallengeLayer::create());
    scene->addChild(FriendList::create());
    scene->addChild(FriendSearchAndAdd::create());
    scene->addChild(GIvedTiliLayer::create());
    scene->addChild(LogoLayer::create());
    scene->addChild(LayerNickNameEdit::create());
    scene->addChild(LayerReward::create());
    scene->addChild(LayerMall::create());
}

// The overlays the steps may have left: the offer closes, the revive panel is given up.
void closeOverlays() {
    PushManager* offers = PushManager::getInstance();
    offers->setPushCloseCallBack(nullptr);
    offers->pushCloseClickEvent();
    if (Revive::getInstance()->isShown()) Revive::getInstance()->doGiveup();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::overShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    fuzz::freshEngine(input.ConsumeIntegral<uint32_t>(), fuzz::kEpoch + input.ConsumeIntegral<uint16_t>() * 60.0);
    fuzz::forgetGame();
    fuzz::launchGame();
    {
        JavaSide java(input);
        openScreens();
        for (int i = 0; i < kMaxSteps && input.remaining_bytes() > 0; ++i) {
            const NamedStep& step = input.PickValueInArray(kSteps);
            fuzz::timed(step.name, [&] { step.run(java, input); });
            fuzz::require(!java.jni().exceptionPending(), "a Java exception left pending");
            fuzz::require(java.jni().misuses() == 0, "a JNI call a real VM would refuse");
            fuzz::require(java.jni().outstandingLocalRefs() == 0, "a local reference not deleted");
            fuzz::frames(1);
        }
        closeOverlays();
    }
    engine::Director::getInstance()->resume();
    fuzz::forgetGame();
    fuzz::endInput();
    return 0;
}
