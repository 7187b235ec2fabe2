// The treasure stage: a scripted boss fight entered through a portal in the battle. The layer
// builds its own plane, wing planes, fire controller, enemy-bullet manager and idle wave director,
// flies the plane in under the stage title, steers it by touch, keeps the score and the gems won
// here, and runs the fight as a state machine over `curState` (DuoBaoLayerScript.cpp) with its
// own contact rules (DuoBaoLayerContacts.cpp). It always leaves through `returnMainGame`, once.
#pragma once

#include <typeinfo>
#include <vector>

#include "Braid/BraidGate.h"
#include "Braid/DuoBaoBigBall.h"
#include "Braid/DuoBaoBoard.h"
#include "Braid/DuoBaoBossMissile.h"
#include "Braid/DuoBaoLaserBall.h"
#include "common/LayerBase.h"
#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "prop/GemLooks.h"
#include "prop/GemSpares.h"

class BarrageManager;
class LayerMaps;
class BraidGate;
class DuoBaoBigBall;
class DuoBaoBoard;
class DuoBaoBoss;
class DuoBaoBossMissile;
class DuoBaoLaser;
class DuoBaoLaserBall;
class Plane;
class PlaneBullet;
class QTE;

namespace engine {
class Event;
class PhysicsBody;
class PhysicsContact;
class PhysicsContactPreSolve;
class PhysicsContactPostSolve;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Text;
}
}  // namespace engine

class DuoBaoLayer final : public LayerBase {
public:
    // The script's states (see DuoBaoLayerScript.cpp); 2 and 10 are never entered.
    enum DuoBaoState : int {
        kStateTitle = 0,
        kStateBossIn = 1,
        kStateArrived = 3,
        kStateTrick1 = 4,
        kStateWallsClose = 5,
        kStateWallsClosing = 6,
        kStateQte1 = 7,
        kStateBossShooting1 = 8,
        kStateLaserBalls = 9,
        kStateBossShooting2 = 11,
        kStateTrick3 = 12,
        kStateFireBall = 13,
        kStateGathering = 14,
        kStateQte3 = 15,
        kStateBossShooting3 = 16,
        kStateMissilesOut = 17,
        kStateMissilesHoming = 18,
        kStateQte4 = 19,
        kStatePlaneDead = 20,
        kStateLeaving = 21,
    };

    // The layer's tag in its scene.
    static constexpr int kLayerTag = 1;
    // Z-orders inside the layer.
    static constexpr int kZGate = 1;
    static constexpr int kZFire = 2;
    static constexpr int kZBoss = 3;
    static constexpr int kZPlane = 4;
    static constexpr int kZHazard = 5;
    static constexpr int kZGem = 6;
    static constexpr int kZEnemyBullets = 7;
    static constexpr int kZWalls = 8;
    static constexpr int kZFlash = 9;
    static constexpr int kZBanner = 10;
    static constexpr int kZQte = 11;
    static constexpr int kZScore = 12;
    // Global time scales: while a quick-time event is up, while the plane dies.
    static constexpr float kQteTimeScale = 0.02f;
    static constexpr float kDeathTimeScale = 0.2f;

    // A new physics scene (no gravity, a bouncing edge box around the visible area) holding a
    // new treasure-stage layer.
    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(DuoBaoLayer)
    ~DuoBaoLayer() override;

    bool init() override;

    // The layer of the running scene when that scene is the treasure stage, else null.
    static DuoBaoLayer* getRunningLayer();
    // `node` as the treasure layer, or null: an exact type test (the class is final), cheaper than
    // a cast for the gems and beams that ask every frame.
    static DuoBaoLayer* asTreasureLayer(engine::Node* node) {
        return node != nullptr && typeid(*node) == typeid(DuoBaoLayer) ? static_cast<DuoBaoLayer*>(node) : nullptr;
    }
    // Drops a gem for a weapon touching the boss at `p`, when the running scene is the treasure
    // stage and its boss exists with no shield up.
    static void dropGemFromWeapon(const engine::Vec2& p);

    // --- steering --------------------------------------------------------------------------
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual bool getPlaneMoveEnable() const { return PlaneMoveEnable; }
    virtual void setPlaneMoveEnable(bool enable) { PlaneMoveEnable = enable; }
    virtual bool getIsQTE() const { return IsQTE; }
    virtual void setIsQTE(bool on) { IsQTE = on; }
    virtual float getQTETimeScale() const { return QTETimeScale; }
    virtual void setQTETimeScale(float scale) { QTETimeScale = scale; }

    // --- fly-in and title ------------------------------------------------------------------
    void movePlaneSchedule(float dt);
    void titleDoMove1();
    void titleMove1Finish();
    void titleDoMove2();
    void titleMove2Finish();
    void titleDoMove3();
    void titleMove3Finish();

    // --- score and gems --------------------------------------------------------------------
    void addDuobaoScore(int points, int count);
    int getDuobaoScore() const { return score; }
    int getGemGetCount() const { return gemGetCount; }
    // r = a random number in [0, 1) x range: below 2 a large gem, below 5 a middle one, below
    // 10 a small one, else nothing.
    void dropGem(const engine::Vec2& p, float range);
    // The gems collected or fallen off here, made again by the next drops.
    GemSpares& getGemSpares() { return gemSpares; }
    // Gems dropped so far by type (0 small, 1 middle, 2 large).
    int getDroppedGemCount(int type) const;
    int getDroppedGemCount() const { return droppedGems[0] + droppedGems[1] + droppedGems[2]; }
    // Null before the boss exists.
    DuoBaoBoss* getBossPtr() const { return boss; }
    void setBossPtr(DuoBaoBoss* value) { boss = value; }
    void showShake();

    // --- death and exit --------------------------------------------------------------------
    void planeDie();
    void planeDieCallback();
    void showBraidGate();
    void passCallBack(float dt);
    void braidDuobaoGateOpenCallback();
    void returnMainGame();
    bool hasLeft() const { return leaving; }
    bool getPlaneDead() const { return curState == kStatePlaneDead; }

    // --- the script (DuoBaoLayerScript.cpp) ------------------------------------------------
    void layerUpdate(float dt);
    // Ignored once the plane is dead (state 20 is final).
    void setCurState(int state);
    int getCurState() const { return curState; }
    float getStateTimer() const { return stateTimer; }
    void resetLaser(bool park);
    void enterDuoBaoCallback();
    void laserIn1Callback();
    void bigBallFocoCallback();
    void bossPluvioseCompleteCallback();
    void bossLaserBallShowQTECallback();
    void removeLaserBallCallback(DuoBaoLaserBall* ball);
    void bigBallGather(float time);
    void qte_succeed_1(engine::Node* widget);
    void qte_succeed_2(engine::Node* widget);
    void qte_succeed_3(engine::Node* widget);
    void qte_succeed_4(engine::Node* widget);
    void qte_fail_1(engine::Node* widget);
    void qte_fail_2(engine::Node* widget);
    void qte_fail_3(engine::Node* widget);
    void qte_fail_4(engine::Node* widget);
    void showQteEvaluate(QTE* widget, bool passed);

    // --- contacts (DuoBaoLayerContacts.cpp) ------------------------------------------------
    bool onContactBegin(engine::PhysicsContact& contact);
    // The rule of a touch between two bodies, `point` its first contact point: true lets the
    // physics world resolve it, false ignores the pair until they part.
    bool onBodiesContact(engine::PhysicsBody* a, engine::PhysicsBody* b, const engine::Vec2& point);
    bool onContactPreSolve(engine::PhysicsContact& contact, engine::PhysicsContactPreSolve& solve);
    void onContactPostSolve(engine::PhysicsContact& contact, const engine::PhysicsContactPostSolve& solve);
    void onContactSeperate(engine::PhysicsContact& contact);

    // --- what the script and the tests look at ---------------------------------------------
    Plane* getPlane() const { return plane; }
    PlaneBullet* getPlaneBullet() const { return planeBullet; }
    QTE* getQte() const { return qte; }
    BraidGate* getBraidGate() const { return braidGate.get(); }
    DuoBaoLaser* getWall(int index) const;
    const engine::RefVector<DuoBaoLaserBall>& getLaserBalls() const { return laserBalls; }
    int getLaserBallReadyCount() const { return laserBallReadyCount; }
    DuoBaoBigBall* getBigBall() const { return bigBall.get(); }
    DuoBaoBoard* getBoard() const { return board.get(); }
    DuoBaoBossMissile* getLeftMissile() const { return leftMissile.get(); }
    DuoBaoBossMissile* getRightMissile() const { return rightMissile.get(); }
    engine::ui::Text* getScoreLabel() const { return scoreLabel; }

private:
    // Sets up and shows quick-time event `number` (1 to 4).
    void startQte(int number);
    // Steps shared by the four passes and the four failures.
    void qteSucceeded(int number);
    void qteFailed(int number, QTE* widget);
    void freezeAfterQte(int number);
    void resumeAfterQte(int number);
    void breakWalls();
    void restoreWalls();
    void launchCounterMissiles();
    void addLaserBall(int index);
    void setGlobalTimeScale(float scale);
    // The score and collected gems go to the run record (the gate and the time-out exits).
    void creditRun();
    void startPlayerFire();
    // After a failed QTE 3 or 4: the lightning ball, or both missiles, have left the screen.
    // The event is over and its hazard (the big ball, the two missiles) was never made.
    bool hazardMissingAfterQte() const;
    bool hazardLeftAfterFailedQte() const;

    bool PlaneMoveEnable = false;
    bool IsQTE = false;
    float QTETimeScale = 1.f;
    engine::ui::Text* scoreLabel = nullptr;
    int score = 0;
    int gemGetCount = 0;
    int curState = kStateTitle;
    float stateTimer = 0.f;
    float deadTimer = 0.f;
    engine::Vec2 touchPrevPos;
    bool isTouching = false;
    // Children of the layer (or of the scene graph below it); not retained here.
    Plane* plane = nullptr;
    PlaneBullet* planeBullet = nullptr;
    DuoBaoBoss* boss = nullptr;
    BarrageManager* barrageManager = nullptr;
    DuoBaoLaser* leftWall = nullptr;
    DuoBaoLaser* rightWall = nullptr;
    DuoBaoLaser* topWall = nullptr;
    DuoBaoLaser* bottomWall = nullptr;
    QTE* qte = nullptr;
    // Held while the stage may still refer to them, also after they left the scene.
    engine::RefPtr<BraidGate> braidGate;
    engine::Sprite* titleSprite = nullptr;
    LayerMaps* layerMaps = nullptr;
    engine::RefVector<DuoBaoLaserBall> laserBalls;
    int laserBallReadyCount = 0;
    bool allLaserBallsAdded = false;
    engine::RefPtr<DuoBaoBigBall> bigBall;
    engine::RefPtr<DuoBaoBoard> board;
    engine::RefPtr<DuoBaoBossMissile> leftMissile;
    engine::RefPtr<DuoBaoBossMissile> rightMissile;
    int qte4SucceedCount = 0;
    bool qteFailedOnce = false;
    // One exit only: the gate's callback, the time-out and the death's return cannot run twice.
    bool leaving = false;
    int droppedGems[3] = {0, 0, 0};
    // The frames and animations of the gems dropped here, and the gems finished with.
    GemLooks gemLooks;
    GemSpares gemSpares;
};
