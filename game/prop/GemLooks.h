// The looks of the gem kinds, looked up once by a layer that makes many gems (the treasure
// stage): each kind's first frame and its looping frame animation, shared by its gems. Owned by
// that layer and freed with it. A look with a frame missing from the sprite-frame cache is not
// kept, so it is looked up again for the next gem as an uncached gem's would be. Frames replaced
// in the cache while the owner lives are not seen (the owners load theirs before they start).
#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Animation;
class SpriteFrame;
}  // namespace engine

class GemLooks {
public:
    static constexpr int kKinds = 3;

    GemLooks();
    ~GemLooks();
    GemLooks(const GemLooks&) = delete;
    GemLooks& operator=(const GemLooks&) = delete;

    // The first frame of kind `kind` by its name; null when the cache has no such frame.
    engine::SpriteFrame* firstFrame(int kind, const char* name);
    // Frames first..last of `pattern`, `delay` seconds each, played once, not restoring the
    // first frame; the same object for every gem of the kind.
    engine::Animation* frameLoop(int kind, const char* pattern, int first, int last, float delay);

private:
    struct Look {
        engine::RefPtr<engine::SpriteFrame> first;
        engine::RefPtr<engine::Animation> loop;
    };
    Look looks[kKinds];
};
