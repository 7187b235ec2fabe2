// The barrage runner peer of enemy_bullet_bench: the same field run on BulletML (Debian's
// libbulletml), for a side-by-side reading. Owners along the top of the screen each run one of
// three BulletML patterns of the shapes the game's benchmark plays (ring, aimed column, spiral,
// bulletml/*.xml), one runner step a frame; every bullet is a runner of its own with its own
// (waiting) pattern, stepped once a frame as the game steps each bullet, moves, is dropped off
// screen by the same margins, and is tested against the sweeping fighter for a hit (the bullet goes, the fight goes
// on) and a graze (paid once). "live" and "ns_per_bullet" as in enemy_bullet_bench.
#include <benchmark/benchmark.h>

// The base parser first: the TinyXML parser's header does not include it.
#include <bulletmlparser.h>
#include <bulletmlparser-tinyxml.h>
#include <bulletmlrunner.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LoadReport.h"

namespace {

constexpr int kKinds = 3;
constexpr const char* kKindFiles[kKinds] = {"ring.xml", "aimed.xml", "spiral.xml"};
constexpr int kJoinFrames = 60 * 14;
constexpr int kWarmUpFrames = 60 * 24;
constexpr double kLivePerOwner = 16.5;
constexpr float kWidth = 480.f;
constexpr float kHeight = 854.f;
constexpr float kMarginX = 200.f;
constexpr float kMarginY = 100.f;
constexpr float kBulletSide = 16.f;  // the hit box of every bullet, as the game's small bullets
constexpr float kHitHalf = 5.f;
constexpr float kGrazeHalf = 7.5f;
constexpr float kPlaneY = 150.f;
constexpr float kSweepSpeed = 3.f;
constexpr float kSweepLeft = 60.f;
constexpr float kSweepRight = 420.f;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

class Bullet;

struct Field {
    std::vector<std::unique_ptr<Bullet>> bullets;
    float planeX = 240.f;
    float sweep = kSweepSpeed;
    int turn = 0;
    long grazeScore = 0;
    long hits = 0;
    std::minstd_rand random{7};
};

// A fired bullet: a runner of its own, as the library makes every bullet that has a pattern of its
// own, stepped once a frame and moved by the direction and speed its pattern gives it.
class Bullet : public BulletMLRunner {
public:
    Bullet(BulletMLState* state, Field& field, float x, float y, double direction, double speed)
        : BulletMLRunner(state), x(x), y(y), field(field) {
        setMotion(direction, speed);
    }

    double getBulletDirection() override { return direction; }
    double getAimDirection() override;
    double getBulletSpeed() override { return speed; }
    double getDefaultSpeed() override { return 1.0; }
    double getRank() override { return 0.5; }
    void createSimpleBullet(double, double) override {}
    void createBullet(BulletMLState* state, double, double) override { delete state; }
    int getTurn() override { return field.turn; }
    void doVanish() override { vanished = true; }
    void doChangeDirection(double d) override { setMotion(d, speed); }
    void doChangeSpeed(double s) override { setMotion(direction, s); }
    double getRand() override;

    float x, y, vx = 0.f, vy = 0.f;
    bool grazed = false;
    bool vanished = false;

private:
    void setMotion(double d, double s) {
        direction = d;
        speed = s;
        vx = static_cast<float>(s * std::sin(d * kDegToRad));
        vy = static_cast<float>(s * std::cos(d * kDegToRad));
    }

    Field& field;
    double direction = 0.0;
    double speed = 0.0;
};

class Emitter : public BulletMLRunner {
public:
    Emitter(BulletMLParser* parser, Field& field, float x, float y) : BulletMLRunner(parser), field(field), x(x), y(y) {}

    // Up is 0 degrees, clockwise positive (the BulletML vertical convention), with y up.
    double getBulletDirection() override { return 180.0; }
    double getAimDirection() override {
        return std::atan2(field.planeX - x, kPlaneY - y) / kDegToRad;
    }
    double getBulletSpeed() override { return 0.0; }
    double getDefaultSpeed() override { return 1.0; }
    double getRank() override { return 0.5; }
    void createSimpleBullet(double, double) override {}
    void createBullet(BulletMLState* state, double direction, double speed) override {
        field.bullets.push_back(std::make_unique<Bullet>(state, field, x, y, direction, speed));
    }
    int getTurn() override { return field.turn; }
    void doVanish() override {}
    double getRand() override { return std::uniform_real_distribution<double>(0.0, 1.0)(field.random); }

private:
    Field& field;
    float x, y;
};

double Bullet::getAimDirection() { return std::atan2(field.planeX - x, kPlaneY - y) / kDegToRad; }
double Bullet::getRand() { return std::uniform_real_distribution<double>(0.0, 1.0)(field.random); }

class Peer {
public:
    explicit Peer(int owners) {
        for (int kind = 0; kind < kKinds; ++kind) {
            const std::string path = std::string(SHMUP_BULLETML_PATTERNS) + "/" + kKindFiles[kind];
            parsers.emplace_back(std::make_unique<BulletMLParserTinyXML>(path.c_str()));
            parsers.back()->build();
        }
        constexpr int kPerRow = 24;
        int joined = 0;
        for (int frame = 0; frame < kWarmUpFrames; ++frame) {
            for (; joined < owners && joined * kJoinFrames <= frame * owners; ++joined) {
                emitters.emplace_back(std::make_unique<Emitter>(
                    parsers[static_cast<size_t>(joined % kKinds)].get(), field,
                    20.f + static_cast<float>(joined % kPerRow) * 19.f, 800.f - static_cast<float>(joined / kPerRow % 8) * 20.f));
            }
            step();
        }
    }

    size_t live() const { return field.bullets.size(); }

    void step() {
        if (field.planeX > kSweepRight) field.sweep = -kSweepSpeed;
        if (field.planeX < kSweepLeft) field.sweep = kSweepSpeed;
        field.planeX += field.sweep;
        for (auto& emitter : emitters) emitter->run();
        ++field.turn;
        std::vector<std::unique_ptr<Bullet>>& bullets = field.bullets;
        constexpr float kReach = kBulletSide / 2.f + kGrazeHalf;
        for (size_t i = 0; i < bullets.size();) {
            Bullet& b = *bullets[i];
            b.run();
            b.x += b.vx;
            b.y += b.vy;
            const bool off = b.x > kWidth + kMarginX + kBulletSide || b.x < -kMarginX - kBulletSide ||
                             b.y > kHeight + kMarginY + kBulletSide || b.y < -kMarginY - kBulletSide;
            bool gone = off || b.vanished;
            if (!off && std::fabs(b.y - kPlaneY) <= kReach && std::fabs(b.x - field.planeX) <= kReach) {
                const float dx = b.x - field.planeX, dy = b.y - kPlaneY;
                const float d2 = dx * dx + dy * dy;
                constexpr float kHitReach = kBulletSide / 2.f + kHitHalf;
                if (d2 < kHitReach * kHitReach) {
                    ++field.hits;
                    gone = true;
                } else if (!b.grazed && d2 < kReach * kReach) {
                    b.grazed = true;
                    field.grazeScore += 100;
                }
            }
            if (gone) {
                bullets[i] = std::move(bullets.back());
                bullets.pop_back();
            } else {
                ++i;
            }
        }
    }

private:
    std::vector<std::unique_ptr<BulletMLParser>> parsers;
    std::vector<std::unique_ptr<Emitter>> emitters;
    Field field;
};

}  // namespace

static void BM_BulletMLLoad(benchmark::State& state) {
    const int owners = static_cast<int>(static_cast<double>(state.range(0)) / kLivePerOwner + 0.5);
    Peer peer(owners);
    benchload::measureLoad(state, owners, [&peer] { peer.step(); }, [&peer] { return peer.live(); });
}
BENCHMARK(BM_BulletMLLoad)->Arg(670)->Arg(1500)->Arg(7500)->Unit(benchmark::kMicrosecond);
