// Small pieces the stage map's files share: its sound effects and the goods pictures of its
// rewards.
#pragma once

#include <string>

namespace stagemap {

// Plays a sound effect once, with the settings of an ordinary effect.
void playEffect(const char* file);
// The sprite-frame name of a goods picture; false, reported, when the goods catalogue holds no
// such id (the caller then skips the picture).
bool goodsPicture(int goodsId, std::string& picture);

}  // namespace stagemap
