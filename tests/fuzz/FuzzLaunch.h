// The game as a new launch finds it, for each input of the targets that play the game: its
// single-instance services forgotten with the tables they point into, then the start-up tables
// registered and the player data read as the application's launch does.
#pragma once

namespace fuzz {

// Forgets the running overlays, the battle's actors, the player data, the scene manager and
// every service that keeps rows of the table registry, then the registry itself.
void forgetGame();
// Registers the start-up tables, fills the record caches and reads the player data.
void launchGame();

}  // namespace fuzz
