#include "plane/WingMoveLogic.h"

#include <array>
#include <cmath>

namespace {

constexpr float kDegreeToRadian = 0.017453292f;
// Cosine and negated sine of 330 degrees as computed here: the rage arc of kind 3 starts at (0, 0).
constexpr double kArcCos = 0.8660253051080358;
constexpr double kArcSin = 0.5000001709125043;
constexpr double kKind4Stretch = 1.717;
constexpr int kArcSteps = 19;

// Degrees into radians in single precision, the function in double.
double radians(int degrees) { return static_cast<double>(static_cast<float>(degrees) * kDegreeToRadian); }

// Every angle the orbits take is a whole multiple of 6 degrees below two turns: their cosines and
// sines are worked out once, by the same expressions, and looked up every frame.
constexpr int kTableStep = 6;
constexpr int kTableEnd = 720;
struct TrigTable {
    std::array<double, kTableEnd / kTableStep> cos;
    std::array<double, kTableEnd / kTableStep> sin;
};
const TrigTable kTrig = [] {
    TrigTable table{};
    for (size_t i = 0; i < table.cos.size(); ++i) {
        const int degrees = static_cast<int>(i) * kTableStep;
        table.cos[i] = std::cos(radians(degrees));
        table.sin[i] = std::sin(radians(degrees));
    }
    return table;
}();
bool inTable(int degrees) { return degrees >= 0 && degrees < kTableEnd && degrees % kTableStep == 0; }

double cosDeg(int degrees) {
    return inTable(degrees) ? kTrig.cos[static_cast<size_t>(degrees / kTableStep)] : std::cos(radians(degrees));
}
// The angles the orbits turn by the step (12 degrees a step, or a second), always in the table.
double stepCos(int degrees) { return kTrig.cos[static_cast<size_t>(degrees / kTableStep)]; }
double sinDeg(int degrees) {
    return inTable(degrees) ? kTrig.sin[static_cast<size_t>(degrees / kTableStep)] : std::sin(radians(degrees));
}
float f(double v) { return static_cast<float>(v); }

}  // namespace

WingMoveLogic::WingMoveLogic(int k, int s, int moveType) : side(s), MoveType(moveType), kind(k) {}

void WingMoveLogic::reset(int k, int s, int moveType, bool keepRecord) {
    if (k != 0) kind = k;
    side = s;
    MoveType = moveType;
    curOffsetPos = engine::Vec2::ZERO;
    step = 0;
    replay = keepRecord;
    if (!keepRecord) vecPos.clear();
}

engine::Vec2 WingMoveLogic::getNextOffsetPos() {
    if (replay) {
        if (!vecPos.empty()) {
            const engine::Vec2 back = vecPos.back();
            vecPos.pop_back();
            return back;
        }
        replay = false;
    }
    const int b = ++step;
    // From step 1 on, both lie in [0, 360) and are whole multiples of 12 degrees.
    const int d = (12 * b) % 360;
    const int h = (12 * (b / 2)) % 360;
    const int e = 6 * b + 330;
    const bool left = side == kSideLeft;
    const double sign = left ? 1.0 : -1.0;
    const bool rage = MoveType == kMoveRage;
    float& x = curOffsetPos.x;
    float& y = curOffsetPos.y;
    switch (kind) {
        case 1:
            if (!rage) {
                radius = 20;
                x = f(sign * radius * stepCos(d));
            } else if (y > -40.f) {
                y -= 2.f;
                x += left ? 8.f : -8.f;
                vecPos.push_back(curOffsetPos);
            } else {
                radius = 40;
                x = f(sign * (radius * stepCos(d) + 160.0));
            }
            break;
        case 2:
            if (!rage) {
                radius = 10;
                if (b % 2 == 0) y = f(radius * stepCos(h) + 20.0);
            } else if (left ? x < 20.f : x > -20.f) {
                x += left ? 4.f : -4.f;
                y -= 4.f;
                vecPos.push_back(curOffsetPos);
            } else {
                radius = 10;
                y = f(radius * stepCos(2 * d) - 20.0);
            }
            break;
        case 3:
            if (!rage) {
                x = 0.f;
                y = 0.f;
            } else if (b <= kArcSteps) {
                y = f(-100.0 * (cosDeg(e) - kArcCos));
                x = f(sign * 100.0 * (sinDeg(e) + kArcSin));
                vecPos.push_back(curOffsetPos);
            }
            break;
        case 4:
            radius = 2;
            if (!rage && b % 2 == 0) {
                x = f(-sign * radius * kKind4Stretch * stepCos(h));
                y = f(radius * stepCos(h) + 40.0);
            } else if (rage) {
                x = f(-sign * radius * kKind4Stretch * stepCos(d));
                y = f(radius * stepCos(d) + 40.0);
            }
            break;
        default:
            break;
    }
    return curOffsetPos;
}
