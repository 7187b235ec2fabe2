// The challenge lobby's list of top players, as the Java side sends it.
#include "scene/ChallengeLayer.h"

void ChallengeLayer::setTopUserShow(std::vector<_PlayerInfo> rows) {
    if (rows.empty()) return;
    topUserInfoShow(rows);
}
