// The host's player of one challenge run: from the hub it opens the tier select, picks the
// tier into the lobby, sorties, confirms the assist picker with its top candidate, and once
// the battle has run for kBattleSeconds ends it with a recorded run. On the result screen it
// answers the nickname pop-up when one is open (a typed name that the Java side's stand-in
// accepts), touches once (settling the run), prints the score, rewards and records, and returns
// to the lobby.
#pragma once

#include <optional>

namespace engine {
class Director;
}

namespace host {

class ChallengeWalk {
public:
    static constexpr double kBattleSeconds = 1.0;

    explicit ChallengeWalk(std::optional<int> tier) : _tier(tier) {}

    void afterFrame(engine::Director* director);

private:
    enum class Step { WaitForHub, OnTierSelect, InLobby, InBattle, OnResult, BackInLobby, Done };

    std::optional<int> _tier;
    Step _step = Step::WaitForHub;
    double _battleStart = -1.0;
};

}  // namespace host
