// The gems a layer that makes many of them (the treasure stage) is done with: collected or
// fallen off the screen, kept with their nodes and actions to be made again by the next gem of
// their kind in place of a new one, so that a steady stream of gems allocates nothing. Owned by
// that layer and freed with it; a kept gem has no parent and runs no actions or timers.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

class Gem;

class GemSpares {
public:
    static constexpr int kKinds = 3;
    // Beyond this many spares of a kind a finished gem is let go of.
    static constexpr size_t kMaxPerKind = 256;

    GemSpares();
    ~GemSpares();
    GemSpares(const GemSpares&) = delete;
    GemSpares& operator=(const GemSpares&) = delete;

    // Keeps a gem of kind `kind` that is about to leave its parent for good.
    void keep(int kind, Gem* gem);
    // A kept gem of the kind, autoreleased as a new one is, or null.
    Gem* take(int kind);
    size_t count(int kind) const;

private:
    std::vector<engine::RefPtr<Gem>> spares[kKinds];
};
