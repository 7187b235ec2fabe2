// Flight paths 329 to 379: the laser-obstacle drifts (run where the formation put them), the
// crossings that fire first, and the glides to a station; 341 is the laser seal.
#include "enemyPlane/EnemyPathNotation.h"

using namespace pathrows;

namespace {

// A drift of 200 in 2, blinking five times in its last 0.1, then the beam goes off.
Legs U() { return {P({D(0, -200, 2)}, {W(1.9), K(5, 0.1)}), Off()}; }
// A drift of 100 in 1; at 0.9 the beam comes back on and blinks five times.
Legs V() { return {P({D(0, -100, 1)}, {P({W(0.9), K(5, 0.1)}, {W(0.9), On()})})}; }

}  // namespace

void addPathRows329To379(PathRows& rows) {
    Row table[] = {
        // Laser-obstacle drifts: 100 points a second unless eased.
        {329, kept(join({U(), V(), U(), V(), U(), V(), {D(0, -500, 5), R()}}))},
        {330, kept({D(0, -1500, 15), R()})},
        {331, kept({P({X({D(0, -500, 2)})}, {W(1.9), K(5, 0.1)}), Off(), W(0.9), On(), K(5, 0.1), W(1), D(0, 50, 0.5), D(0, -500, 5), R()})},
        {332, kept({P({X({D(0, -500, 2)})}, {W(1.9), K(5, 0.1)}), W(2), D(0, 50, 0.5), D(0, -500, 5), R()})},
        {333, kept({Times(4, {D(0, -100, 1), Off(), D(0, -150, 1.5), On()}), R()})},
        {334, kept({D(0, -1000, 10), R()})},
        {335, swinging(kept({D(0, -1200, 12), R()}), pt(180, 0), 2)},
        {336, swinging(kept({D(0, -1200, 12), R()}), pt(-180, 0), 2)},
        {337, swinging(kept({D(0, -1200, 12), R()}), pt(0, -200), 2)},
        {338, swinging(kept({D(0, -1200, 12), R()}), pt(160, 0), 1)},
        {339, kept({P({D(0, -1000, 10)}, {O(1000, 10)}), R()})},
        {340, kept({P({D(0, -1000, 10)}, {O(-1000, 10)}), R()})},
        // The laser seal: its own sequence.
        {341, seal()},
        // Crossings that fire first.
        {342, placed(pt(-50, 550), {F(), M(530, 300, 2), R()})},
        {343, placed(pt(-50, 650), {F(), M(530, 400, 2), R()})},
        {344, placed(pt(-50, 750), {F(), M(530, 500, 2), R()})},
        {345, placed(pt(80, -50), {F(), M(80, 700, 1.3), B(pt(80, 800), pt(200, 800), pt(200, 700), 0.5), M(200, -50, 1.3), R()})},
        {346, placed(pt(400, -50), {F(), M(400, 700, 1.3), B(pt(400, 800), pt(280, 800), pt(280, 700), 0.5), M(280, -50, 1.3), R()})},
        {347, placed(pt(-50, 280), {F(), M(360, 600, 1.5), B(pt(400, 650), pt(400, 650), pt(360, 660), 0.5), M(100, 660, 0.6), M(100, -50, 1.5), R()})},
        {348, placed(pt(530, 280), {F(), M(120, 600, 1.5), B(pt(80, 650), pt(80, 650), pt(120, 660), 0.5), M(380, 660, 0.6), M(380, -50, 1.5), R()})},
        // Glides to a station, and glides into an endless two-point loop.
        {349, glide(pt(-50, 700), pt(100, 700))},
        {350, glide(pt(150, 900), pt(150, 600))},
        {351, glide(pt(240, 900), pt(240, 750))},
        {352, glide(pt(330, 900), pt(330, 600))},
        {353, glide(pt(530, 700), pt(380, 700))},
        {354, glide(pt(140, 900), pt(140, 720))},
        {355, glide(pt(240, 900), pt(240, 550))},
        {356, glide(pt(340, 900), pt(340, 720))},
        {357, glide(pt(-50, 600), pt(120, 600))},
        {358, glide(pt(530, 600), pt(360, 600))},
        {359, glide(pt(240, 900), pt(240, 600))},
        {360, glide(pt(80, 900), pt(80, 700))},
        {361, glide(pt(240, 900), pt(240, 705))},
        {362, glide(pt(400, 900), pt(400, 700))},
        {363, glide(pt(-50, 600), pt(160, 600))},
        {364, glide(pt(530, 600), pt(320, 600))},
        {365, glideAndRepeat(pt(240, 900), pt(240, 600), pt(120, 600))},
        {366, glideAndRepeat(pt(240, 900), pt(240, 600), pt(360, 600))},
        {367, glide(pt(-50, 550), pt(120, 550))},
        {368, glide(pt(-50, 700), pt(120, 700))},
        {369, glide(pt(530, 550), pt(360, 550))},
        {370, glide(pt(530, 500), pt(360, 700))},
        {371, glide(pt(-50, 550), pt(165, 550))},
        {372, glide(pt(-50, 650), pt(100, 650))},
        {373, glide(pt(530, 550), pt(315, 550))},
        {374, glide(pt(530, 650), pt(380, 650))},
        {375, glideAndRepeat(pt(-50, 600), pt(160, 600), pt(320, 600))},
        {376, glideAndRepeat(pt(530, 600), pt(320, 600), pt(160, 600))},
        {377, glide(pt(240, 900), pt(240, 700))},
        {378, glideAndRepeat(pt(-50, 600), pt(160, 600), pt(320, 600))},
        {379, glideAndRepeat(pt(530, 600), pt(320, 600), pt(160, 600))},
    };
    moveRows(rows, table);
}
