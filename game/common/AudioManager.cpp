/*
 * Plays music and effects through the engine, subject to two switches that are read from the user
 * settings at start and written back on change. Requests pass through the switches first, so a
 * disabled kind never reaches the engine's play calls. currentMusic remembers the running track,
 * which keeps a repeated request from restarting it.
 */
#include "common/AudioManager.h"

#include "common/UserInfo.h"
#include "common/UserInfoKeys.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "scene/SceneManager.h"

namespace {

constexpr const char* kPreloadedMusic[] = {
    "audio/bg_boss.mp3",
    "audio/bg_guanqia.mp3",
    "audio/bg_shouye.mp3",
    "audio/bg_ui.mp3",
};

constexpr const char* kPreloadedEffects[] = {
    "audio/eft_baoshi.ogg",       "audio/eft_boss_baozha.ogg",  "audio/eft_boss_jinggao.ogg",
    "audio/eft_change1.ogg",      "audio/eft_change2.ogg",      "audio/eft_click.ogg",
    "audio/eft_enemy_baozha.ogg", "audio/eft_huoyandan.ogg",    "audio/eft_jiansu.ogg",
    "audio/eft_levelhint_1.ogg",  "audio/eft_levelhint_2.ogg",  "audio/eft_qianghua.ogg",
    "audio/eft_ui_back.ogg",      "audio/eft_ui_goto.ogg",      "audio/eft_user_baozou.ogg",
    "audio/eft_user_die.ogg",     "audio/eft_win.ogg",          "audio/eft_win_exceed.ogg",
    "audio/eft_win_score.ogg",    "audio/eft_win_scoreadd.ogg", "audio/eft_xingxing.ogg",
    "audio/shot1.ogg",            "audio/shot2.ogg",            "audio/shot3.ogg",
    "audio/shot4.mp3",            "audio/boom_l.mp3",
};

constexpr const char* kBattleMusic = "audio/bg_guanqia.mp3";
constexpr const char* kMenuMusic = "audio/bg_ui.mp3";

AudioManager* s_instance = nullptr;

}  // namespace

AudioManager* AudioManager::getInstance() {
    if (s_instance == nullptr) {
        // Stored before init runs, so that a call to getInstance from within init would find this
        // object instead of building another.
        s_instance = new AudioManager();
        s_instance->init();
    }
    return s_instance;
}

void AudioManager::destroyInstance() {
    delete s_instance;
    // Cleared so that the next getInstance builds a new manager, which preloads and reads the
    // switches again.
    s_instance = nullptr;
}

bool AudioManager::init() {
    audio = engine::SimpleAudioEngine::getInstance();
    for (const char* music : kPreloadedMusic) audio->preloadBackgroundMusic(music);
    for (const char* effect : kPreloadedEffects) audio->preloadEffect(effect);
    UserInfo* user = UserInfo::getInstance();
    backgroundEnable = user->getboolKeyInfo(userkey::kBgMusicEnable);
    effectEnable = user->getboolKeyInfo(userkey::kEffectMusicEnable);
    return true;
}

void AudioManager::playBackgroundMusic(const char* name, bool loop) {
    // A request made while music is off is dropped, not remembered. A track already running is
    // left alone, even when loop differs from the first request.
    if (!backgroundEnable || name == nullptr || currentMusic == name) return;
    currentMusic = name;
    audio->playBackgroundMusic(name, loop);
}

void AudioManager::stopBackgroundMusic(bool releaseData) {
    // Forgotten here, or a later request for the same track would be taken as already running and
    // stay silent.
    currentMusic.clear();
    audio->stopBackgroundMusic(releaseData);
}

void AudioManager::setBackgroundEnable(bool on) {
    if (on) {
        // Set before the play call, which would otherwise return at once.
        backgroundEnable = true;
        // Switching off has cleared the track name, so the music to resume is chosen by the
        // current scene: the battle track in the main game, the menu track elsewhere.
        const bool inBattle = SceneManager::shareSceneManager()->getCurScene() == SCENE_MAIN_GAME;
        playBackgroundMusic(inBattle ? kBattleMusic : kMenuMusic, true);
    } else {
        backgroundEnable = false;
        stopBackgroundMusic(false);
    }
    UserInfo::getInstance()->setBoolUserInfo(userkey::kBgMusicEnable, on);
}

unsigned AudioManager::playEffect(const char* name, bool loop, float pitch, float pan, float gain) {
    // The 0 stands for nothing played; otherwise the engine's id is returned, which stopEffect
    // takes.
    if (!effectEnable || name == nullptr) return 0;
    return audio->playEffect(name, loop, pitch, pan, gain);
}

void AudioManager::setEffectEnable(bool on) {
    effectEnable = on;
    // The switch only holds back new effects, so those already sounding, looped ones included, are
    // stopped here.
    if (!on) audio->stopAllEffects();
    UserInfo::getInstance()->setBoolUserInfo(userkey::kEffectMusicEnable, on);
}

void AudioManager::stopEffect(unsigned id) { audio->stopEffect(id); }

void AudioManager::stopAllEffects() { audio->stopAllEffects(); }
