// The enemy-bullet manager of a battle screen. So far it holds only what the fighter asks of it:
// clearing every enemy bullet when the shield ends.
#pragma once

class BarrageManager {
public:
    virtual ~BarrageManager() = default;

    // The manager of the running battle screen, or null (no assertion: callers test it).
    static BarrageManager* getCurInstance() { return s_instance; }
    static void setCurInstance(BarrageManager* manager) { s_instance = manager; }
    // Clears the pointer only when it still names this manager.
    static void clearCurInstance(BarrageManager* manager) {
        if (s_instance == manager) s_instance = nullptr;
    }

    // Hands every enemy bullet back.
    virtual void clearAllBullet() {}

private:
    static inline BarrageManager* s_instance = nullptr;
};
