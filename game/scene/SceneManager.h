// The one place that switches the running screen: builds the scene of a SceneType through that
// screen's factory and makes it the running scene without a transition. It also keeps the few
// values screens leave for one another (where the hangar and the lottery dial return to, the
// kind of play running, which screen waits for a profile answer, whether the hub was left).
#pragma once

// The fifteen scene kinds.
enum SceneType : int {
    SCENE_LOGO = 0,            // title screen
    SCENE_VIDEO_INTRO = 1,     // intro video
    SCENE_MAIN_GAME = 2,       // battle
    SCENE_PLANE_SELECT = 3,    // hub
    SCENE_INTENSIFY = 4,       // hangar
    SCENE_DUOBAO = 5,          // treasure stage
    SCENE_WIN = 6,             // stage result (argument 0 won, 1 lost)
    SCENE_CHALLENGE_WIN = 7,   // challenge result
    SCENE_STAGE_SELECT = 8,    // stage map (argument: the stage to open, -1 none)
    SCENE_CHALLENGE_MAIN = 9,  // challenge tier select
    SCENE_CHALLENGE = 10,      // challenge lobby
    SCENE_LOADING = 11,        // loading screen
    SCENE_DIAL_PANEL = 12,     // lottery dial
    SCENE_JIANGLI_GUAN = 13,   // bonus-stage select (argument 0 laser trap, 1 meteor, -1 none)
    SCENE_JIANGLI_WIN = 14,    // bonus-stage result (argument 0 won, 1 lost)
};
inline constexpr int kSceneTypeCount = 15;

// What kind of play runs in the battle or the treasure stage.
enum PlaySort : int {
    PLAY_SORT_CAMPAIGN = 0,
    PLAY_SORT_CHALLENGE = 1,
    PLAY_SORT_LASER_TRAP = 2,
    PLAY_SORT_METEOR_SHOWER = 3,
    PLAY_SORT_TREASURE = 4,
};

// Which screen receives the Java side's next profile answer.
enum UserInfoLayer : int {
    USER_INFO_LAYER_NONE = 0,
    USER_INFO_LAYER_RANKING = 1,
    USER_INFO_LAYER_FRIEND_SEARCH = 2,
    USER_INFO_LAYER_FRIEND_LIST = 3,
    USER_INFO_LAYER_ASSIST_PICKER = 4,
};

class SceneManager final {
public:
    // The one manager, created on first use; never destroyed.
    static SceneManager* shareSceneManager();
    // Tests only: forgets the manager, so that the next shareSceneManager() starts afresh.
    static void destroyInstance();
    // The screen class name of a scene type ("LogoLayer"), or "unknown" outside 0-14.
    static const char* getSceneTypeName(int type);

    // Switches to the scene of `type`. Asking for the running type does nothing; a type outside
    // 0-14 (or a factory that fails) builds nothing and changes nothing. `arg` goes to the
    // stage result and bonus-stage result factories and to setShowTouchEvent of the stage map
    // and the bonus-stage select; -1 where unused.
    void runScene(SceneType type, int arg);

    virtual SceneType getProSceneType() const { return proSceneType; }
    virtual void setProSceneType(SceneType type) { proSceneType = type; }
    virtual SceneType getProSceneTypeForTansuo() const { return proSceneTypeForTansuo; }
    virtual void setProSceneTypeForTansuo(SceneType type) { proSceneTypeForTansuo = type; }
    virtual PlaySort getPlaySort() const { return playSort; }
    virtual void setPlaySort(PlaySort sort) { playSort = sort; }
    virtual UserInfoLayer getUserInfoShowLayer() const { return userInfoShowLayer; }
    virtual void setUserInfoShowLayer(UserInfoLayer layer) { userInfoShowLayer = layer; }
    virtual SceneType getCurScene() const { return curScene; }
    virtual void setCurScene(SceneType type) { curScene = type; }

    // Set the first time a switch leaves the hub; never cleared.
    bool hasLeftHub = false;

private:
    SceneManager() = default;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    SceneType proSceneType = SCENE_PLANE_SELECT;
    SceneType proSceneTypeForTansuo = SCENE_PLANE_SELECT;
    PlaySort playSort = PLAY_SORT_CAMPAIGN;
    UserInfoLayer userInfoShowLayer = USER_INFO_LAYER_NONE;
    // Not the title screen, so that start-up's first switch (to the title) is not ignored.
    SceneType curScene = SCENE_DIAL_PANEL;
};
