// The host's player at the end of a campaign stage. Once the battle has run for
// kBattleSeconds and has not ended by itself, it ends the battle as the battle layer would,
// with a recorded run (fixed scores, counts and battle time; the stage's currency rewards and
// stamina cost where no stage start has recorded them). On the stage result screen it prints
// the result (stars, score, rewards, stamina, highest stage), then takes the screen's button
// back to the stage map and prints the stage the map opens on.
#pragma once

#include <optional>

namespace engine {
class Director;
}

namespace host {

class ResultWalk {
public:
    // The road there (the title's preloading, the loading screen's 3 s at least) takes 4.5 s, so
    // a stage's result and the map it leads to come within 6 s of game time.
    static constexpr double kBattleSeconds = 1.0;

    // `won`: how the battle ends (true won, false lost); none leaves the battle alone.
    explicit ResultWalk(std::optional<bool> won) : _won(won) {}

    // Looks at the screen after a frame and acts as described above.
    void afterFrame(engine::Director* director);

private:
    enum class Step { WaitForBattle, InBattle, OnResult, OnMap, Done };

    std::optional<bool> _won;
    Step _step = Step::WaitForBattle;
    double _battleStart = 0.0;
    int _stage = 0;  // index of the stage played
};

}  // namespace host
