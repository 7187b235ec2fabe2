#include "Pilot.h"

#include "NodeKind.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "Braid/BraidGate.h"
#include "bullet/Barrage.h"
#include "bullet/BarrageManager.h"
#include "bullet/SingleBullet.h"
#include "enemyPlane/Enemy.h"
#include "enemyPlane/EnemyManager.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "plane/Plane.h"
#include "prop/Gem.h"
#include "prop/Prop.h"

namespace host {

namespace {

constexpr int kFingerId = 0;
// Longest drag of one frame, and the ring of moves tried: 8 headings at 2 lengths, and staying.
constexpr float kStep = 14.f;
constexpr int kHeadings = 16;
// The finger is put down again at the centre when it comes this near the screen's edge.
constexpr float kFingerMargin = 30.f;
// The finger is lifted and put down again this often (frames), as a player's would: a prompt
// that waits for a touch anywhere in the battle hears the new touch.
constexpr unsigned kRegripFrames = 90;
// Where the fighter keeps to: inside these margins, this high when nothing pulls it.
constexpr float kSideMargin = 40.f;
constexpr float kBottomMargin = 50.f;
constexpr float kFramesPerSecond = 60.f;
constexpr float kTopShare = 0.55f;
constexpr float kHomeY = 170.f;
// Threats: a bullet counts within this reach, an enemy body with its half size and this much
// more, each seen at these look-aheads (seconds).
constexpr float kBulletRadius = 48.f;
constexpr float kEnemyExtra = 30.f;
constexpr float kDefaultEnemyRadius = 50.f;
constexpr float kAwareness = 260.f;
constexpr float kLookAheads[] = {0.f, 0.08f, 0.16f, 0.25f, 0.35f, 0.5f};
// A threat's place at a look-ahead is scored only when a move can reach within its radius: no
// move is longer than kStep, and this covers the rounding of the distances.
constexpr float kSpotSlack = 1.f;
// A threat is passed over at once when it is farther than any of its look-aheads could bring it
// by this share and these points: far above the rounding of the few float operations the
// look-aheads take, so that no look-ahead it skips would have counted.
constexpr float kFarShare = 1.001f;
constexpr float kFarSlack = 1.f;
constexpr float kLastLookAhead = kLookAheads[std::size(kLookAheads) - 1];
static_assert(std::size(kLookAheads) <= LookAheads::kLanes);
// Cost weights: a step into a threat outweighs any pull.
constexpr float kDangerWeight = 400.f;
constexpr float kPullWeight = 1.f;
constexpr float kEdgeWeight = 50.f;
// Below this height a held fighter pays this much a point.
constexpr float kLowY = 180.f;
constexpr float kLowWeight = 4.f;
// A held fighter (the treasure stage) keeps this far inside the side and bottom edges: the
// stage's walls close in to 50 points from each edge, the fighter's body reaching past its centre.
constexpr float kHeldMargin = 110.f;
// A pickup counts as collected when it vanishes within this reach of the fighter.
constexpr float kReach = 70.f;

// A point of a node's space in world space: the node's cached world transform applied as
// convertToWorldSpace applies it, without copying the transform out. In line: it is read for
// every bullet and pickup of every frame.
[[gnu::always_inline]] inline engine::Vec2 toWorld(const engine::Node* node, const engine::Vec2& local) {
    uint64_t stamp = 0;
    return node->getNodeToWorldTransform(stamp).apply(local);
}

// A point of a node's parent's space in world space (the point itself without a parent); in line,
// as it is read for every enemy of every frame.
[[gnu::always_inline]] inline engine::Vec2 worldOf(const engine::Node* node, const engine::Vec2& local) {
    const engine::Node* parent = node != nullptr ? node->getParent() : nullptr;
    return parent != nullptr ? toWorld(parent, local) : local;
}

// How near `point` the path from `from` at `velocity` comes within the last look-ahead. Not a
// number when the velocity is nothing or not finite, so that no comparison passes a threat over.
float nearestOnPath(const engine::Vec2& from, const engine::Vec2& velocity, const engine::Vec2& point) {
    const float along = std::clamp((point - from).dot(velocity) / velocity.lengthSquared(), 0.f, kLastLookAhead);
    return (from + velocity * along).distance(point);
}

float enemyRadius(const Enemy* enemy) {
    const engine::Armature* body = enemy->getArmature();
    if (body == nullptr) return kDefaultEnemyRadius;
    const engine::Size size = body->getContentSize();
    const float half = 0.5f * std::max(size.width, size.height) * std::abs(enemy->getScale());
    return half > 0.f ? half : kDefaultEnemyRadius;
}

// The moves tried each frame: staying, then 8 headings at the full and at half a step.
const std::array<engine::Vec2, MoveCosts::kMoves>& moves() {
    static_assert(MoveCosts::kMoves == kHeadings + 1);
    static const std::array<engine::Vec2, MoveCosts::kMoves> table = [] {
        std::array<engine::Vec2, MoveCosts::kMoves> out{};
        constexpr float kEighthTurn = 0.785398163f;
        for (int i = 0; i < kHeadings; ++i) {
            const float angle = static_cast<float>(i % 8) * kEighthTurn;
            const float length = i < 8 ? kStep : kStep / 2.f;
            out[static_cast<size_t>(i) + 1] = {std::cos(angle) * length, std::sin(angle) * length};
        }
        return out;
    }();
    return table;
}

}  // namespace

Pilot::Pilot() : _costs(moves()), _aheads(kLookAheads) {}

void Pilot::reset() {
    _down = false;
    _portalKnown = false;
    _pickups = 0;
    _gems = 0;
    _tracked.clear();
}

void Pilot::lift(engine::Director* director) {
    if (!_down) return;
    director->getEventDispatcher()->queueTouchEnded(kFingerId, _finger);
    _down = false;
}

void Pilot::addHazard(const engine::Node* node) {
    if (node == nullptr || !node->isVisibleInTree()) return;
    const engine::Size size = node->getContentSize();
    const float radius = std::max(kDefaultEnemyRadius, 0.5f * std::max(size.width, size.height)) + kEnemyExtra;
    _hazards.push_back({worldOf(node, node->getPosition()), engine::Vec2{0.f, 0.f}, radius});
}

void Pilot::fly(engine::Director* director, engine::Node* field, const std::list<Prop*>* props) {
    Plane* plane = Plane::hasCurInstance() ? Plane::getCurInstance() : nullptr;
    engine::EventDispatcher* input = director->getEventDispatcher();
    const engine::Size screen = director->getVisibleSize();
    // What portalIs and portalsAmong said holds for this fly only, whichever way it ends.
    const bool portalKnown = std::exchange(_portalKnown, false);
    const std::vector<BraidGate*>* portals = std::exchange(_portals, nullptr);
    if (plane == nullptr) return;
    const engine::Vec2 fighter = toWorld(plane, plane->getPlanePosition(false));
    _pickupNear = std::numeric_limits<float>::max();
    if (props != nullptr) countCollected(*props, fighter, screen);
    if (!_down) {
        _finger = {screen.width / 2.f, screen.height / 2.f};
        input->queueTouchBegan(kFingerId, _finger);
        _down = true;
        return;
    }
    if (++_framesDown % kRegripFrames == 0) {
        lift(director);
        return;
    }
    gather(fighter, screen);
    const engine::Vec2 target = goal(field, screen, portalKnown, portals);
    const bool held = std::exchange(_holding, false);
    const float side = held ? kHeldMargin : kSideMargin;
    const float bottom = held ? kHeldMargin : kBottomMargin;
    // Far enough inside the edges (and above the low line) every move's edge cost is nothing:
    // adding it would add zero.
    const float ring = kStep + kSpotSlack;
    const bool nearEdge = fighter.x - ring < side || fighter.x + ring > screen.width - side ||
                          fighter.y - ring < bottom || fighter.y + ring > screen.height * kTopShare;
    const bool low = held && fighter.y - ring < kLowY;
    _costs.pull(fighter, target, kPullWeight);
    // Without a threat near, every move's danger is nothing.
    if (_threatened) _costs.addDanger(kDangerWeight);
    if (nearEdge)
        _costs.addEdges(fighter, side, screen.width - side, bottom, screen.height * kTopShare, kEdgeWeight);
    // Held at a point (the treasure stage), the fighter dodges sideways rather than be pushed
    // down by a slow curtain of bullets into the bottom edge.
    if (low) _costs.addLow(fighter, kLowY, kLowWeight);
    const engine::Vec2& best = moves()[_costs.best()];
    const engine::Vec2 next = _finger + best;
    if (next.x < kFingerMargin || next.x > screen.width - kFingerMargin || next.y < kFingerMargin ||
        next.y > screen.height - kFingerMargin) {
        lift(director);
        return;
    }
    _finger = next;
    input->queueTouchMoved(kFingerId, _finger);
}

// In line in gather: most threats are passed over here, by their distance alone.
inline void Pilot::weigh(const Threat& threat, float distance, const engine::Vec2& fighter) {
    // No look-ahead moves the threat farther than its speed times the last one.
    const float reach = threat.radius + kStep + kSpotSlack;
    const float farthest = reach + threat.velocity.length() * kLastLookAhead;
    if (distance > farthest * kFarShare + kFarSlack) return;
    weighNear(threat, reach, fighter);
}

void Pilot::gather(const engine::Vec2& fighter, const engine::Size& screen) {
    _costs.clearDanger();
    _threatened = false;
    for (const Threat& hazard : _hazards) weigh(hazard, hazard.at.distance(fighter), fighter);
    _hazards.clear();
    if (BarrageManager::hasCurInstance()) {
        // Each barrage's live bullets, read where they are kept.
        for (const Barrage* barrage : BarrageManager::getCurInstance()->getBarrages()) {
            for (const engine::RefPtr<SingleBullet>& live : barrage->getLiveBullets()) {
                const SingleBullet* bullet = live.get();
                const engine::Vec2 at = toWorld(bullet, bullet->getBulletPosition());
                const float distance = at.distance(fighter);
                if (distance > kAwareness) continue;
                const engine::Size size = bullet->getBulletSize();
                const float radius = kBulletRadius + 0.25f * std::max(size.width, size.height);
                weigh({at, bullet->getBulletSpeed() * bullet->getSpeedBuffPercent(), radius}, distance, fighter);
            }
        }
    }
    // Enemies move along paths: their speed is taken from where they were a frame ago.
    _enemiesBefore.swap(_enemiesNow);
    _enemiesNow.clear();
    _beforeShift = 0;
    _homeX = screen.width / 2.f;
    _enemyAcross = std::numeric_limits<float>::max();
    if (EnemyManager* waves = EnemyManager::peekInstance()) {
        for (const Enemy* enemy : waves->getEnemyList()) {
            if (enemy == nullptr || enemy->getIsDead()) continue;
            const engine::Vec2 at = worldOf(enemy, enemy->getEnemyPosition());
            _enemiesNow.push_back({enemy, at});
            // Home is under the nearest of them on the screen, across (the first of equals).
            if (!(at.y < 0.f || at.y > screen.height || at.x < 0.f || at.x > screen.width)) {
                const float across = std::abs(at.x - fighter.x);
                if (across < _enemyAcross) {
                    _enemyAcross = across;
                    _homeX = at.x;
                }
            }
            const float radius = enemyRadius(enemy) + kEnemyExtra;
            const float distance = at.distance(fighter);
            if (distance > kAwareness + radius) continue;
            engine::Vec2 velocity{0.f, 0.f};
            if (const Seen* before = seenBefore(enemy, _enemiesNow.size() - 1))
                velocity = (at - before->at) * kFramesPerSecond;
            weigh({at, velocity, radius}, distance, fighter);
        }
    }
}

const Pilot::Seen* Pilot::seenBefore(const Enemy* enemy, size_t index) {
    // A frame ago the enemies were listed in the same order, less those gone and with those new:
    // most stand as far from their place now as the last one found did. An enemy listed twice
    // was seen at the same point both times, so whichever of its places is found gives its speed.
    const size_t guess = index + _beforeShift;
    if (guess < _enemiesBefore.size() && _enemiesBefore[guess].enemy == enemy) return &_enemiesBefore[guess];
    for (size_t i = _enemiesBefore.size(); i-- > 0;) {
        if (_enemiesBefore[i].enemy != enemy) continue;
        _beforeShift = i - index;
        return &_enemiesBefore[i];
    }
    return nullptr;
}

void Pilot::weighNear(const Threat& threat, float reach, const engine::Vec2& fighter) {
    // Nor does one bring it nearer than its straight path from now to the last one comes.
    if (nearestOnPath(threat.at, threat.velocity, fighter) > reach * kFarShare + kFarSlack) return;
    _aheads.place(threat.at, threat.velocity, fighter);
    for (size_t i = 0; i < std::size(kLookAheads); ++i) {
        if (_aheads.distance(i) > reach) continue;
        _costs.addThreat(fighter, _aheads.at(i), threat.radius, kLookAheads[i] == 0.f ? 2.f : 1.f);
        _threatened = true;
    }
}

const engine::Node* Pilot::openPortal(engine::Node* field, bool known, const std::vector<BraidGate*>* among) const {
    if (known)
        return _portal != nullptr && _portal->getParent() == field && _portal->isVisible() ? _portal : nullptr;
    if (among != nullptr)
        for (BraidGate* portal : *among)
            if (portal->isVisible()) return portal;
    return nullptr;
}

engine::Vec2 Pilot::goal(engine::Node* field, const engine::Size& screen, bool portalKnown,
                         const std::vector<BraidGate*>* portals) const {
    // An open portal first, then the nearest pickup or gem in the lower part of the screen
    // (countCollected saw this frame's), then home: held, or under the nearest enemy, low on the
    // screen (gather saw this frame's).
    if (const engine::Node* portal = openPortal(field, portalKnown, portals))
        return portal->getParent()->convertToWorldSpace(portal->getPosition());
    if (_pickupNear < std::numeric_limits<float>::max()) return _pickup;
    if (_holding) return _hold;
    return {std::clamp(_homeX, kSideMargin, screen.width - kSideMargin), kHomeY};
}

void Pilot::countCollected(const std::list<Prop*>& props, const engine::Vec2& fighter, const engine::Size& screen) {
    _seen.clear();
    for (const Prop* prop : props) {
        const engine::Vec2 at = toWorld(prop, prop->getPropPos());
        const float d = at.distance(fighter);
        const bool near = d < kReach || prop->getIsAdsorbing();
        _seen.push_back({prop, near, near && _gemKinds.is(*prop)});
        // The goal's pickup: the nearest in the lower part of the screen, the first of equals.
        if (at.y > screen.height * kTopShare + kReach || at.x < 0.f || at.x > screen.width) continue;
        if (d < _pickupNear) {
            _pickupNear = d;
            _pickup = at;
        }
    }
    // The pickups still there keep their order in the list: each is looked for first where the
    // one before it was found, then among them all.
    size_t next = 0;
    for (const Tracked& before : _tracked) {
        bool still = next < _seen.size() && _seen[next].prop == before.prop;
        if (still) {
            ++next;
            continue;
        }
        const auto found = std::find_if(_seen.begin(), _seen.end(),
                                        [&](const Tracked& now) { return now.prop == before.prop; });
        still = found != _seen.end();
        if (still) next = static_cast<size_t>(found - _seen.begin()) + 1;
        if (still || !before.near) continue;
        ++(before.gem ? _gems : _pickups);
    }
    _tracked.swap(_seen);
}

}  // namespace host
