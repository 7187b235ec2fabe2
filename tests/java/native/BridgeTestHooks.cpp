// Test-only natives for the Java VM test of the bridge (library game_jni_testhooks, linked to
// the game library): set-up of the data folders, screens opened and closed by name, pay
// requests made by name, and views of the player data and of what the screens received.
#include <jni.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bridge/JavaRequests.h"
#include "bridge/JniRead.h"
#include "bridge/PendingPurchases.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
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
#include "scene/PlaneLevelUpLogicManager.h"
#include "scene/SceneManager.h"

namespace {

constexpr int kLevelUpTableId = 8;
constexpr int kPaymentTableId = 15;

// The references held here keep an opened screen alive between native calls. Erasing an entry lets
// go of the screen, and a screen missing from the map is not held by these hooks.
std::map<std::string, engine::RefPtr<engine::Node>>& openScreens() {
    static std::map<std::string, engine::RefPtr<engine::Node>> screens;
    return screens;
}

// Maps the names the Java side passes to the screens' create functions. The lambdas turn the
// different return types into a plain Node pointer; a new screen can be opened from Java once it
// has an entry here.
const std::map<std::string, std::function<engine::Node*()>>& screenFactories() {
    static const std::map<std::string, std::function<engine::Node*()>> factories = {
        {"LayerMall", [] { return LayerMall::create(); }},
        {"PaiHang", [] { return PaiHang::create(); }},
        {"ChallengeLayer", [] { return ChallengeLayer::create(); }},
        {"FriendList", [] { return FriendList::create(); }},
        {"FriendSearchAndAdd", [] { return FriendSearchAndAdd::create(); }},
        {"GIvedTiliLayer", [] { return GIvedTiliLayer::create(); }},
        {"LayerReward", [] { return LayerReward::create(); }},
        {"LayerNickNameEdit", [] { return LayerNickNameEdit::create(); }},
        {"LogoLayer", [] { return LogoLayer::create(); }},
    };
    return factories;
}

// Plain function pointers, keyed by the functions' own names so that Java can ask for a payment by
// text.
const std::map<std::string, void (*)()>& payRequests() {
    static const std::map<std::string, void (*)()> requests = {
        {"payrmb6", payrmb6},         {"payrmb8", payrmb8},     {"payrmb18", payrmb18},
        {"payrmb30", payrmb30},       {"paylbge", paylbge},     {"paylbTh19", paylbTh19},
        {"paylbFHZS29", paylbFHZS29}, {"paylbJZ16", paylbJZ16}, {"paylbGG8", paylbGG8},
        {"paylbSC10", paylbSC10},     {"paylbSM9", paylbSM9},   {"paylbFH3", paylbFH3},
        {"paylbDJ2", paylbDJ2},
    };
    return requests;
}

// Shared by setUp and relaunch. Both tables are registered before the user data is read, and
// openOffer later looks up its record in the payment table registered here.
void loadPlayer() {
    JsonReader::GetInstance()->regisiterFile(PlaneLevelUpLogicManager::kLevelUpTableFile,
                                             kLevelUpTableId);
    JsonReader::GetInstance()->regisiterFile(LayerMall::kPaymentTable, kPaymentTableId);
    UserInfo::getInstance()->readUserData();
}

// Formats the rows and puts commas between them, so no rows give an empty text. Two rank rows come
// out as 7:Ann:300,9:Bo:120.
template <class Row, class Format>
std::string join(const std::vector<Row>& rows, Format format) {
    std::string text;
    for (const Row& row : rows) {
        if (!text.empty()) text += ",";
        text += format(row);
    }
    return text;
}

std::string rankRow(const _PlayerInfo& r) {
    return std::to_string(r.userId) + ":" + r.nick_name + ":" + std::to_string(r.score);
}
std::string profileRow(const _UserShowInfo& r) {
    return std::to_string(r.userId) + ":" + r.nick_name + ":" + std::to_string(r.zhanli);
}

// Turns a piece of native state into text for the Java test to compare. The screen keys answer
// while their screen has an instance; otherwise control falls through to the final "?", as it does
// for an unknown key. A closed screen ("?") can thus be told from an open one whose list is empty
// ("").
std::string describe(const std::string& what) {
    if (what == "PaiHang.world" && PaiHang::getInstance()) {
        return join(PaiHang::getInstance()->getWorldList(), rankRow);
    }
    if (what == "PaiHang.friends" && PaiHang::getInstance()) {
        return join(PaiHang::getInstance()->getFriendList(), rankRow);
    }
    if (what == "PaiHang.profile" && PaiHang::getInstance()) {
        const auto& shown = PaiHang::getInstance()->getShownProfile();
        // An open screen that shows no profile gives an empty text, not "?".
        return shown ? profileRow(*shown) : "";
    }
    if (what == "ChallengeLayer.top" && ChallengeLayer::getInstance()) {
        return join(ChallengeLayer::getInstance()->getTopUsers(), rankRow);
    }
    if (what == "FriendList.friends" && FriendList::getCurInstance()) {
        return join(FriendList::getCurInstance()->getFriends(), profileRow);
    }
    if (what == "FriendSearchAndAdd.recommended" && FriendSearchAndAdd::getInstance()) {
        return join(FriendSearchAndAdd::getInstance()->getRecommended(),
                    [](const _FriendsOfRandomInfo& r) {
                        // The suffix appears once a request has gone to that user, as in
                        // 5:Bo:900:sent, so a test can watch the row change.
                        return std::to_string(r.userId) + ":" + r.nick_name + ":" +
                               std::to_string(r.zhanli) + (r.requestSent ? ":sent" : "");
                    });
    }
    if (what == "GIvedTiliLayer.rows" && GIvedTiliLayer::getInstance()) {
        return join(GIvedTiliLayer::getInstance()->getRows(), [](const GIvedTiliLayer::GiftRow& r) {
            return std::to_string(r.giverId) + ":" + r.text1 + ":" + r.text2;
        });
    }
    if (what == "LayerNickNameEdit.field" && LayerNickNameEdit::getCurInstance()) {
        return LayerNickNameEdit::getCurInstance()->getFieldText();
    }
    if (what == "toasts") {
        return join(JavaRequestLog::toasts(), [](const std::string& t) { return t; });
    }
    if (what == "serverDate") return UserInfo::getInstance()->getServerDate();
    if (what == "serverDay") return UserInfo::getInstance()->getServerDay();
    if (what == "friendRequests") {
        std::string text;
        for (int id : UserInfo::getInstance()->getAllFriendRequest()) {
            text += (text.empty() ? "" : ",") + std::to_string(id);
        }
        return text;
    }
    return "?";
}

// UTF-8 to a Java string (through UTF-16, so that characters outside the BMP survive).
jstring toJava(JNIEnv* env, const std::string& text) {
    std::u16string units;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: below 0x80 it stands alone, below 0xE0 it starts two
        // bytes, below 0xF0 three, and otherwise four.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift strips the length marker, keeping 5, 4 or 3 bits for lengths 2, 3 and 4. For
        // E4 BD A0 the lead leaves 4; adding six bits from each following byte gives 0x13D and
        // then 0x4F60.
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The second condition stops at the end of the text when a sequence is cut short.
        for (size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += length;
        if (c >= 0x10000) {
            // Characters past 0xFFFF need two units. For 0x1F600 the rest is 0xF600: its upper
            // bits, 0x3D, make D83D and its lower ten, 0x200, make DE00.
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    // The length is passed along, so no terminator is needed and zero characters inside the text
    // are kept.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

}  // namespace

extern "C" {

// The function name spells out the Java package, class and method, so renaming on one side alone
// breaks the lookup. Both folders are set before loadPlayer, so that its reading finds them in
// place.
JNIEXPORT void JNICALL Java_com_qorvane_BridgeTestHooks_setUp(JNIEnv* env, jclass, jstring writable,
                                                              jstring assets) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(jniread::textOrEmpty(env, writable));
    files->setDefaultResourceRootPath(jniread::textOrEmpty(env, assets));
    loadPlayer();
}

// Acts out a restart of the app within one process. Screens are let go and the pool is drained
// first, so that nodes freed by this are gone before UserDefault and UserInfo are destroyed. The
// player is then read anew, which shows what was really stored. The folders are not set again and
// stay as setUp left them.
JNIEXPORT void JNICALL Java_com_qorvane_BridgeTestHooks_relaunch(JNIEnv*, jclass) {
    openScreens().clear();
    engine::AutoreleasePool::getInstance().clear();
    engine::UserDefault::destroyInstance();
    UserInfo::destroyInstance();
    loadPlayer();
}

JNIEXPORT jboolean JNICALL Java_com_qorvane_BridgeTestHooks_openScreen(JNIEnv* env, jclass,
                                                                       jstring name) {
    const std::string screen = jniread::textOrEmpty(env, name);
    auto factory = screenFactories().find(screen);
    // False means either an unknown name or a create function that returned null; in both cases
    // the map is left as it was.
    if (factory == screenFactories().end()) return JNI_FALSE;
    engine::Node* node = factory->second();
    if (node == nullptr) return JNI_FALSE;
    // The map must take its reference before the pool is cleared, or the new screen would be
    // destroyed on the next line. Opening a name again replaces the earlier screen, which still
    // exists while the new one is being created.
    openScreens()[screen] = node;
    engine::AutoreleasePool::getInstance().clear();  // as a frame's end would
    return JNI_TRUE;
}

// Drops the map's reference; a name that is not open is simply ignored.
JNIEXPORT void JNICALL Java_com_qorvane_BridgeTestHooks_closeScreen(JNIEnv* env, jclass,
                                                                    jstring name) {
    openScreens().erase(jniread::textOrEmpty(env, name));
}

JNIEXPORT void JNICALL Java_com_qorvane_BridgeTestHooks_openOffer(JNIEnv*, jclass, jint recordId) {
    // The lookup returns an untyped record, and the cast holds because this table's rows are
    // mallData. It needs the tables registered, so setUp has to run first.
    const auto* record = static_cast<const JsonReader::mallData*>(
        JsonReader::GetInstance()->getDataByFileNameAndId(LayerMall::kPaymentTable, recordId));
    engine::Node* popup = engine::Node::create();
    PushManager::getInstance()->openPopup(popup, record, 1);
    // Nothing in this function keeps popup, so after the clearing it lives on only through
    // references taken while it was being opened.
    engine::AutoreleasePool::getInstance().clear();
}

// Stands in for a tap on the buy button, with null in place of the argument a real tap would
// bring.
JNIEXPORT void JNICALL Java_com_qorvane_BridgeTestHooks_buyOffer(JNIEnv*, jclass) {
    PushManager::getInstance()->pushBuyClickEvent(nullptr);
}

JNIEXPORT jboolean JNICALL Java_com_qorvane_BridgeTestHooks_isOfferOpen(JNIEnv*, jclass) {
    return PushManager::getInstance()->hasOpenPopup() ? JNI_TRUE : JNI_FALSE;
}

// Calls the payment function of that name. True says that the name was found and the call made,
// not that a purchase went through.
JNIEXPORT jboolean JNICALL Java_com_qorvane_BridgeTestHooks_requestPayment(JNIEnv* env, jclass,
                                                                           jstring request) {
    auto it = payRequests().find(jniread::textOrEmpty(env, request));
    if (it == payRequests().end()) return JNI_FALSE;
    it->second();
    return JNI_TRUE;
}

// Finds the kind by comparing names, counting from 0 to kKinds - 1, so the PurchaseKind values
// must run without gaps from 0. An unknown name gives false, just like a purchase that is not
// pending.
JNIEXPORT jboolean JNICALL Java_com_qorvane_BridgeTestHooks_isPending(JNIEnv* env, jclass,
                                                                      jstring request) {
    const std::string name = jniread::textOrEmpty(env, request);
    for (int k = 0; k < PendingPurchases::kKinds; ++k) {
        const auto kind = static_cast<PurchaseKind>(k);
        if (name == PendingPurchases::name(kind)) {
            return PendingPurchases::getInstance()->isPending(kind) ? JNI_TRUE : JNI_FALSE;
        }
    }
    return JNI_FALSE;
}

// The Java caller picks the balance by number: 0 gold, 1 energy, 2 diamonds. Another number gives
// -1.
JNIEXPORT jint JNICALL Java_com_qorvane_BridgeTestHooks_currency(JNIEnv*, jclass, jint kind) {
    UserInfo* user = UserInfo::getInstance();
    switch (kind) {
        case 0: return user->getUserGold();
        case 1: return user->getUserEnergy();
        case 2: return user->getUserDiamond();
        default: return -1;
    }
}

JNIEXPORT jint JNICALL Java_com_qorvane_BridgeTestHooks_storedInt(JNIEnv* env, jclass,
                                                                  jstring key) {
    // The temporary string lasts until the whole call has returned, so its c_str() stays valid
    // throughout.
    return UserInfo::getInstance()->getIntegerKeyInfo(jniread::textOrEmpty(env, key).c_str());
}

JNIEXPORT jstring JNICALL Java_com_qorvane_BridgeTestHooks_storedString(JNIEnv* env, jclass,
                                                                        jstring key) {
    return toJava(
        env, UserInfo::getInstance()->getStringKeyInfo(jniread::textOrEmpty(env, key).c_str()));
}

JNIEXPORT void JNICALL Java_com_qorvane_BridgeTestHooks_setUserInfoLayer(JNIEnv*, jclass,
                                                                         jint layer) {
    // The cast accepts any int, so the caller must pass a number that UserInfoLayer defines.
    SceneManager::shareSceneManager()->setUserInfoShowLayer(static_cast<UserInfoLayer>(layer));
}

JNIEXPORT jstring JNICALL Java_com_qorvane_BridgeTestHooks_describe(JNIEnv* env, jclass,
                                                                    jstring what) {
    return toJava(env, describe(jniread::textOrEmpty(env, what)));
}

}  // extern "C"
