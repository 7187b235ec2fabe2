// The glowing sprite that races along a laser beam from its root; the beam owns the cover and
// hangs its sprite on itself.
#pragma once

namespace engine {
class Sprite;
}

class BulletCover {
public:
    // Kinds 0-6 (an unknown kind shows kind 0); mode 1 is the only mode.
    BulletCover(int kind, int mode);
    ~BulletCover();
    BulletCover(const BulletCover&) = delete;
    BulletCover& operator=(const BulletCover&) = delete;
    void init();

    // Points per frame.
    int getSpeed() const { return speed; }
    engine::Sprite* getBulletCoverSprite() const { return sprite; }
    int getKind() const { return kind; }
    int getMode() const { return mode; }

private:
    engine::Sprite* sprite = nullptr;  // retained while the cover exists
    int kind = 0;
    int mode = 1;
    int speed = 0;
};
