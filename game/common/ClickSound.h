// The click effect that buttons of the menus play, with the settings of an ordinary effect.
#pragma once

inline constexpr const char* kClickSoundFile = "audio/eft_click.ogg";

void playClickSound();
