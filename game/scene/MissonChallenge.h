// The challenge-mode banner announcing each challenge stage: an animated layout showing the
// stage counter, removing itself at its end; no sounds, and the battle does not wait for it.
#pragma once

#include "engine/2d/Node.h"

class MissonChallenge : public engine::Node {
public:
    static constexpr const char* kLayout = "youxinei_guandonghua.csb";

    // Null when the base set-up fails.
    static MissonChallenge* create(int number);
    virtual bool init(int number);
    using engine::Node::init;
    void actionFinishCallback();
};
