// Convex outlines for the tests that hold the world's own piece tests to the library's.
#pragma once

#include <chipmunk/chipmunk.h>

#include <vector>

namespace physics_test {

// `corners` points evenly round an ellipse `radius` high and `radius * stretch` wide,
// counter-clockwise from the x axis.
inline std::vector<cpVect> ring(int corners, double radius, double stretch) {
    std::vector<cpVect> points;
    for (int i = 0; i < corners; ++i) {
        const cpVect v = cpvforangle(6.283185307179586 * i / corners);
        points.push_back(cpv(v.x * radius * stretch, v.y * radius));
    }
    return points;
}

}  // namespace physics_test
