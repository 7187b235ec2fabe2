/*
 * Passes GL-style uniform uploads to the program state whose callbacks are running.
 */
#include "engine/media/GLUniformUpload.h"

namespace engine {

void glUniformMatrix3fv(int location, int count, unsigned char transpose, const float* value) {
    if (count < 1 || !value) return;
    constexpr int kSide = 3;
    UniformMat3 m{};
    // For r = 0, c = 1 the target is element 1, read from value[3] when transposing and from
    // value[1] otherwise.
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            m[static_cast<size_t>(r * kSide + c)] = transpose ? value[c * kSide + r] : value[r * kSide + c];
    GLProgramState::uploadToCurrent(location, m);
}

void glUniform1f(int location, float value) {
    GLProgramState::uploadToCurrent(location, value);
}

void glUniform1i(int location, int value) {
    GLProgramState::uploadToCurrent(location, value);
}

}  // namespace engine
