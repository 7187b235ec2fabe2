/*
 * Plays one fixed effect through the shared audio manager, once and at neutral pitch, pan and
 * gain; the manager's effect switch still applies.
 */
#include "common/ClickSound.h"

#include "common/AudioManager.h"

namespace {

constexpr bool kEffectLoop = false;
constexpr float kEffectPitch = 1.f;
constexpr float kEffectPan = 0.f;
constexpr float kEffectGain = 1.f;

}  // namespace

void playClickSound() {
    AudioManager::getInstance()->playEffect(kClickSoundFile, kEffectLoop, kEffectPitch, kEffectPan,
                                            kEffectGain);
}
