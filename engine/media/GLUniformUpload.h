// Stand-ins for the GL uniform uploads that uniform callbacks make while a program state is
// applied (GLProgramState::apply): the value lands in that state, readable afterwards.
// Outside a draw an upload is lost (one log line).
#pragma once

#include "engine/media/GLProgramState.h"

namespace engine {

inline constexpr unsigned char GL_FALSE = 0;
inline constexpr unsigned char GL_TRUE = 1;

// Only the first matrix of `count` is kept, as given (GL_FALSE) or transposed (GL_TRUE).
void glUniformMatrix3fv(int location, int count, unsigned char transpose, const float* value);
void glUniform1f(int location, float value);
void glUniform1i(int location, int value);

}  // namespace engine
