// The pause overlay of the battle. So far it holds what the battle's pause request needs: it
// is opened once and remembers that it is shown.
#pragma once

class Pause {
public:
    // The one overlay service, created on first use.
    static Pause* getInstance() {
        static Pause pause;
        return &pause;
    }
    void doPause() { shown = true; }
    void doResume() { shown = false; }
    bool isShown() const { return shown; }

private:
    Pause() = default;
    bool shown = false;
};
