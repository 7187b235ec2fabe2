// Frame animations built from a numbered frame-name pattern ("zhanjiweiyan_%d.png" for 0 and 1),
// the frames looked up in the sprite-frame cache; unknown names are left out.
#pragma once

namespace engine {
class Action;
class Animation;
}  // namespace engine

// The frames first..last of `pattern`, each shown `delay` seconds, played once.
engine::Animation* makeFrameAnimation(const char* pattern, int first, int last, float delay,
                                      bool restoreOriginalFrame);
// The same animation repeated for ever.
engine::Action* makeFrameLoop(const char* pattern, int first, int last, float delay, bool restoreOriginalFrame);
