// The autopilot's hand in a battle: one finger on the screen that steers the fighter by its
// drags (the battle moves the fighter by the finger's displacement), so that the fighter keeps
// out of the way of enemy bullets and enemy bodies, flies over pickups and gems, into an open
// portal, and otherwise sits low under the nearest enemy to shoot it.
//
// Every frame (fly): gather the bullets, enemies and pickups alive, score a ring of short moves
// around the fighter (danger of what will be near after a short look-ahead, pull of the goal),
// drag the finger by the best one. The finger is lifted and put down again near the centre
// when it nears the screen's edge, and lifted while the battle waits for a tap elsewhere.
#pragma once

#include <list>
#include <vector>

#include "LookAheads.h"
#include "MoveCosts.h"
#include "NodeKind.h"
#include "engine/base/Types.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

class Enemy;
class BraidGate;
class Gem;
class Prop;

namespace host {

class Pilot {
public:
    Pilot();
    // A new battle: the finger is up and nothing is counted.
    void reset();
    // Steers for one frame over the field (the battle layer or the treasure stage), with its
    // pickups when it has them and the hazards added since the last frame.
    void fly(engine::Director* director, engine::Node* field, const std::list<Prop*>* props);
    // A hazard of the field that is not an enemy bullet or enemy (the treasure stage's balls and
    // missiles), for the next fly.
    void addHazard(const engine::Node* node);
    // A hazard at a point of the screen, for the next fly.
    void addHazardAt(const engine::Vec2& at, float radius) { _hazards.push_back({at, engine::Vec2{0.f, 0.f}, radius}); }
    // Where the fighter waits when nothing pulls it elsewhere, for the next fly (else low under
    // the nearest enemy).
    void holdAt(const engine::Vec2& point) { _hold = point; _holding = true; }
    // The field's only portal (null: none yet), for the next fly.
    void portalIs(const engine::Node* portal) {
        _portal = portal;
        _portalKnown = true;
    }
    // The field's portals, its children of that kind in their order, for the next fly (which
    // steers for a portal only where one of these two named it).
    void portalsAmong(const std::vector<BraidGate*>& portals) { _portals = &portals; }
    // Lifts the finger (the battle waits for a tap, or is gone).
    void lift(engine::Director* director);

    // Pickups and gems the fighter collected in this battle.
    int pickups() const { return _pickups; }
    int gems() const { return _gems; }

private:
    struct Threat {
        engine::Vec2 at;
        engine::Vec2 velocity;  // points a second
        float radius;
    };
    struct Seen {
        const Enemy* enemy;
        engine::Vec2 at;
    };
    struct Tracked {
        const Prop* prop;
        bool near;  // within the fighter's reach when last seen
        bool gem;  // a gem, known only when near: a pickup vanishing elsewhere is not counted
    };

    // Weighs the hazards added, the enemy bullets and the enemies near the fighter, in that order,
    // and notes where this frame's live enemies are and which of them home lies under.
    void gather(const engine::Vec2& fighter, const engine::Size& screen);
    // Where the enemy at `index` of this frame's list was seen a frame ago (null: not seen).
    const Seen* seenBefore(const Enemy* enemy, size_t index);
    // Counts the pickups collected since the last frame and notes the nearest one to steer for.
    void countCollected(const std::list<Prop*>& props, const engine::Vec2& fighter, const engine::Size& screen);
    // Steers for the portal, else the pickup this frame's countCollected chose, else home (held,
    // or under the enemy this frame's gather chose).
    engine::Vec2 goal(engine::Node* field, const engine::Size& screen, bool portalKnown,
                      const std::vector<BraidGate*>* portals) const;
    // The open portal of the field, or null: the one portalIs named, or the first open one of
    // those portalsAmong named.
    const engine::Node* openPortal(engine::Node* field, bool known, const std::vector<BraidGate*>* among) const;
    // The threat's places at the look-aheads that a move of this frame can come near, added to
    // the moves' danger; `distance` is the threat's from the fighter.
    void weigh(const Threat& threat, float distance, const engine::Vec2& fighter);
    // weigh for a threat that its distance alone does not pass over; `reach` is how near one of
    // its places must come to count.
    void weighNear(const Threat& threat, float reach, const engine::Vec2& fighter);

    bool _down = false;
    bool _holding = false;
    bool _portalKnown = false;
    const engine::Node* _portal = nullptr;
    engine::Vec2 _hold;
    unsigned _framesDown = 0;
    engine::Vec2 _finger;
    int _pickups = 0;
    int _gems = 0;
    // Kept between frames so that a frame allocates nothing once they have grown.
    std::vector<Threat> _hazards;
    std::vector<Tracked> _tracked;
    std::vector<Tracked> _seen;
    std::vector<Seen> _enemiesNow;
    std::vector<Seen> _enemiesBefore;
    // How far the last enemy seenBefore found stood from its place now (modulo the size type).
    size_t _beforeShift = 0;
    // This frame's goals, as countCollected and gather saw them: the nearest pickup (its distance
    // the most a float holds while none), and the enemy nearest across and where it is across
    // (the screen's middle while none).
    float _pickupNear = 0.f;
    engine::Vec2 _pickup;
    float _enemyAcross = 0.f;
    float _homeX = 0.f;
    MoveCosts _costs;
    LookAheads _aheads;
    // Some threat's place is near enough to count for a move this frame.
    bool _threatened = false;
    // What portalsAmong named, for the next fly.
    const std::vector<BraidGate*>* _portals = nullptr;
    KindMemo<Gem> _gemKinds;
};

}  // namespace host
