// Purchase results and the app version from com.qorvane.PayInterface. A result reaches the
// screens only for a purchase that this process asked for and that is still pending
// (PendingPurchases); a repeated or unasked-for result credits nothing. An offer result goes to
// the offer manager, which credits the purchase its buy button started. Every result that
// reaches no screen and credits nothing is logged once, with the reason.
#include <string>

#include "bridge/JavaBridge.h"
#include "bridge/JniRead.h"
#include "bridge/PendingPurchases.h"
#include "common/File/JsonReader.h"
#include "common/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "offers/PushManager.h"
#include "scene/LayerMall.h"
#include "scene/Revive.h"

namespace {

constexpr jint kPaySucceeded = 1;

enum class Route { DiamondPack, GiftPack, RevivePack };

struct PurchaseRoute {
    PurchaseKind kind;
    Route route;
    int pack;  // diamond pack 0 to 3; unused otherwise
};

void deliverDiamondPack(PurchaseKind kind, int pack, bool success) {
    PushManager* offers = PushManager::getInstance();
    if (LayerMall* shop = LayerMall::getCurInstance()) {
        offers->forgetPurchase(kind);
        if (success) {
            shop->buyDiamondSucceedForNet(pack);
        } else {
            shop->buyDiamondFailForNet();
        }
        return;
    }
    // The offer whose buy button asked for this pack takes its result.
    if (offers->purchaseResult(kind, success)) return;
    if (!success) {
        engine::log("purchase result %s (not paid) dropped: no shop or offer of it is open", PendingPurchases::name(kind));
        return;
    }
    // Paid for, but the screen that asked has gone: the pack is still credited.
    engine::log("diamond pack %d paid with no shop or offer of it open: credited directly", pack);
    offers->addGift(static_cast<const JsonReader::mallData*>(JsonReader::GetInstance()->getDataByFileNameAndId(
        LayerMall::kPaymentTable, pack + LayerMall::kFirstDiamondRecord)));
}

void deliverGiftPack(PurchaseKind kind, bool success) {
    if (!PushManager::getInstance()->purchaseResult(kind, success))
        engine::log("purchase result %s dropped: no offer asked for it", PendingPurchases::name(kind));
}

void deliverRevivePack(PurchaseKind kind, bool success) {
    Revive::ReviveLayer* panel = Revive::ReviveLayer::s_curReviveLayer;
    if (panel == nullptr) {
        engine::log("purchase result %s dropped: no revive panel is shown", PendingPurchases::name(kind));
        return;
    }
    if (success) {
        panel->zzBuyCallbackSucceed();
    } else {
        panel->zzBuyCallbackFail();
    }
}

void deliver(const PurchaseRoute& route, jint result) {
    if (!PendingPurchases::getInstance()->take(route.kind)) return;
    // Paid goods are credited power-safe: whatever the screens store for it is on the disk when
    // the batch ends.
    engine::UserDefault::Batch paid(engine::UserDefault::Batch::Durability::PowerSafe);
    const bool success = result == kPaySucceeded;
    switch (route.route) {
        case Route::DiamondPack: deliverDiamondPack(route.kind, route.pack, success); break;
        case Route::GiftPack: deliverGiftPack(route.kind, success); break;
        case Route::RevivePack: deliverRevivePack(route.kind, success); break;
    }
}

constexpr PurchaseRoute kDiamond0{PurchaseKind::DiamondPack0, Route::DiamondPack, 0};
constexpr PurchaseRoute kDiamond1{PurchaseKind::DiamondPack1, Route::DiamondPack, 1};
constexpr PurchaseRoute kDiamond2{PurchaseKind::DiamondPack2, Route::DiamondPack, 2};
constexpr PurchaseRoute kDiamond3{PurchaseKind::DiamondPack3, Route::DiamondPack, 3};
constexpr PurchaseRoute gift(PurchaseKind kind) { return {kind, Route::GiftPack, 0}; }
constexpr PurchaseRoute kRevive{PurchaseKind::ReviveRagePack, Route::RevivePack, 0};

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_payrmb6CallBack(JNIEnv*, jobject, jint r) {
    deliver(kDiamond0, r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_payrmb8CallBack(JNIEnv*, jobject, jint r) {
    deliver(kDiamond1, r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_payrmb18CallBack(JNIEnv*, jobject, jint r) {
    deliver(kDiamond2, r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_payrmb30CallBack(JNIEnv*, jobject, jint r) {
    deliver(kDiamond3, r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbgeCallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftGe), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbTh19CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftTh19), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbFH29CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftFH29), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbJZ16CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftJZ16), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbGG8CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftGG8), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbSC10CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftSC10), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbSM9CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftSM9), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbFH3CallBack(JNIEnv*, jobject, jint r) {
    deliver(kRevive, r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbDJ2CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftDJ2), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbNS29CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftNS29), r);
}
JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_paylbNS8CallBack(JNIEnv*, jobject, jint r) {
    deliver(gift(PurchaseKind::GiftNS8), r);
}

JNIEXPORT void JNICALL Java_com_qorvane_PayInterface_setGameAppVersion(JNIEnv* env, jobject,
                                                                       jstring version) {
    UserInfo::getInstance()->setGameVerson(jniread::textOrEmpty(env, version));
}

}  // extern "C"
