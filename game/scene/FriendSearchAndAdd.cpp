#include "scene/FriendSearchAndAdd.h"

FriendSearchAndAdd* FriendSearchAndAdd::s_instance = nullptr;

FriendSearchAndAdd::~FriendSearchAndAdd() {
    if (s_instance == this) s_instance = nullptr;
}

bool FriendSearchAndAdd::init() {
    if (!LayerBase::init()) return false;
    s_instance = this;
    return true;
}

void FriendSearchAndAdd::refreshRecommendView(std::vector<_FriendsOfRandomInfo> players) {
    recommended = std::move(players);
}

void FriendSearchAndAdd::updateSearchInfoShow(_UserShowInfo profile) {
    shownProfile = std::move(profile);
}
