// The test kit's isolation of one test from the next. Before every test of a test program it
// makes a fresh temporary data folder, points the file utilities at it (and at the project's
// assets), fixes the clock and seeds the random sources; after every test (once its fixture is
// gone) it runs the reset steps, ends the director, the engine's caches and the settings store,
// and removes the folder. A test that made the host's default data folder in $HOME fails.
// Test programs add the resets of their own single instances with addResetStep.
#pragma once

#include <string>

namespace testkit {

class TempDir;

// When a reset step runs after a test: Scenes while the director and its scenes still exist
// (single instances that own scene content and must clean it up), Services once they are gone
// (single instances the scenes may still have used), before the engine's caches and the settings
// store go.
enum class ResetPhase { Scenes, Services };

using ResetStep = void (*)();
// Adds a step run after every test, in order of registration within its phase. Safe to call
// from a static initialiser.
void addResetStep(ResetPhase phase, ResetStep step);

// Runs the Scenes steps, then ends the director with its scenes (a fixture's TearDown may call
// it; the kit does after every test).
void endScenes();

// The running test's data folder (ending in "/"), removed after the test.
TempDir& testDataDir();

// Installs the kit's listener; the kit's main calls it once before running the tests.
void installTestKit();

}  // namespace testkit
