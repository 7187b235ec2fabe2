// The player-data store: everything the player owns and has done, kept under named keys of the
// engine's settings store (written and flushed at once by every setter), plus the memory-only
// values that the battle, the menus and the Java-side callbacks share while the app runs.
#pragma once

#include <array>
#include <list>
#include <string>
#include <vector>

// Tutorial mode: 1 while the guided tutorial runs, 0 while a feature introduction is shown.
enum Jiaoxue_Mode : int {
    JIAOXUE_MODE_INTRODUCTION = 0,
    JIAOXUE_MODE_GUIDED = 1,
};

class UserInfo {
public:
    static constexpr int kPlaneTypes = 4;
    static constexpr int kCampaignStages = 32;
    static constexpr int kPricedPlanes = 3;
    static constexpr int kJizuPairs = 3;

    // The one store; the first call creates it, runs init() (first-run values) and loads the
    // saved values that memory mirrors (currencies, charges, lives, progress, dates, version),
    // so that a credit or read before the title screen's readUserData sees the saved totals.
    static UserInfo* getInstance();
    // Tests only: forgets the store, so that the next getInstance() starts as a new launch.
    static void destroyInstance();

    // Writes the first-run values when the settings store has none; resets the challenge tier
    // and the game mode. Does not load the saved state. Returns true.
    bool init();
    // Loads the saved state into memory and sets the start values of a session; the title
    // screen calls it once per launch.
    void readUserData();

    // Typed access by key; every setter writes and flushes before it returns.
    void setBoolUserInfo(const char* key, bool value);
    void setIntegerUserInfo(const char* key, int value);
    void setFloatUserInfo(const char* key, float value);
    void setStringUserInfo(const char* key, const std::string& value);
    bool getboolKeyInfo(const char* key);
    int getIntegerKeyInfo(const char* key);
    float getFloatKeyInfo(const char* key);
    std::string getStringKeyInfo(const char* key);

    // Selects fighter / wing plane 0-3 and loads its owned flag, level and evolution stage.
    void setCurPlaneInfo(int type);
    void setCurWingInfo(int type);

    // Currencies: add a signed amount (no floor, no ceiling) and store the new total.
    int getUserGold() const { return goldNum; }
    void addUserGold(int amount);
    int getUserEnergy() const { return energyNum; }
    void addUserEnergy(int amount);
    int getUserDiamond() const { return diamondNum; }
    void addUserDiamond(int amount);

    // Server switch codes: b is a comma list; 1000 allows offers, 1001 purchase confirmation.
    void setGameSwitchFromServer(const char* a, const char* b);
    // Starts the configuration check and download; the argument is not used. The new version is
    // stored only once its package is in place.
    void setGameVerson(const std::string& ignored);
    // Daily reset of the invitation allowance, once per reported day and month.
    void updateRuolianwang(int day, int month);

    // Pending friend requests, memory only.
    void saveFriendRequest(int userId);
    std::list<int> getAllFriendRequest();
    void removeUserFromFirendRequestVector(int userId);

    // Tutorial state from the stored step.
    void resetJiaoXueData();

    // Festival event: open from 19 to 25 June while its switch is on.
    bool isActivityDuanwuOpening();
    void addDuanwuPay(float amount);
    float getDuanwuPay() const { return duanwuPay; }
    int getDuanwuPayMultiple();

    // Plane-and-wing pair gift state for pairs 1-3: "1" both owned, "0" not.
    void refreshJizuGiftState();
    int getJizuNoBuyCount() const;

    // Memory-only values.
    int getGameMode() const { return gameMode; }
    void setGameMode(int v) { gameMode = v; }
    bool getAllowShowBraidGate() const { return allowShowBraidGate; }
    void setAllowShowBraidGate(bool v) { allowShowBraidGate = v; }
    bool getShowLanchingAnim() const { return showLanchingAnim; }
    void setShowLanchingAnim(bool v) { showLanchingAnim = v; }
    bool getMatchType() const { return matchType; }
    void setMatchType(bool v) { matchType = v; }
    bool getSIMType() const { return simType; }
    void setSIMType(bool v) { simType = v; }
    bool getAllowShowPush() const { return allowShowPush; }
    void setAllowShowPush(bool v) { allowShowPush = v; }
    bool getAllowShowBuyConfirmation() const { return allowShowBuyConfirmation; }
    void setAllowShowBuyConfirmation(bool v) { allowShowBuyConfirmation = v; }
    int getChannelType() const { return channelType; }
    void setChannelType(int v) { channelType = v; }
    bool getShowTsStageTuhao() const { return showTsStageTuhao; }
    void setShowTsStageTuhao(bool v) { showTsStageTuhao = v; }
    int getCurMapID() const { return curMapID; }
    void setCurMapID(int v) { curMapID = v; }
    bool getIsBossShowed() const { return isBossShowed; }
    void setIsBossShowed(bool v) { isBossShowed = v; }
    int getBossEnemyDead() const { return bossEnemyDead; }
    void setBossEnemyDead(int v) { bossEnemyDead = v; }
    std::string getServerDate() const { return serverDate; }
    void setServerDate(const std::string& v) { serverDate = v; }
    std::string getServerDay() const { return serverDay; }
    void setServerDay(const std::string& v) { serverDay = v; }
    Jiaoxue_Mode getJiaoxueMode() const { return jiaoxueMode; }
    void setJiaoxueMode(Jiaoxue_Mode v) { jiaoxueMode = v; }
    int getJiaoxueJindu() const { return jiaoxueJindu; }
    void setJiaoxueJindu(int v) { jiaoxueJindu = v; }
    bool getJiaoxueResume() const { return jiaoxueResume; }
    void setJiaoxueResume(bool v) { jiaoxueResume = v; }
    int getKeyEventCount() const { return keyEventCount; }
    void setKeyEventCount(int v) { keyEventCount = v; }
    int getKeyEventLastNum() const { return keyEventLastNum; }
    void setKeyEventLastNum(int v) { keyEventLastNum = v; }
    int getPayTotal() const { return payTotal; }
    void setPayTotal(int v) { payTotal = v; }
    int getGonsumerGroups() const { return gonsumerGroups; }
    void setGonsumerGroups(int v) { gonsumerGroups = v; }
    bool getIsLevelAllow() const { return isLevelAllow; }
    void setIsLevelAllow(bool v) { isLevelAllow = v; }
    int getTuhaoPushInterval() const { return tuhaoPushInterval; }
    void setTuhaoPushInterval(int v) { tuhaoPushInterval = v; }
    bool get_activity_switch_duanwu() const { return activitySwitchDuanwu; }
    void set_activity_switch_duanwu(bool v) { activitySwitchDuanwu = v; }
    bool getDuanwuLayerShow() const { return duanwuLayerShow; }
    void setDuanwuLayerShow(bool v) { duanwuLayerShow = v; }

    // Selected fighter and wing plane (set by setCurPlaneInfo / setCurWingInfo).
    int curPlaneType = 0;
    bool curPlaneOwned = false;
    int curPlaneLevel = 0;
    int curPlaneEvolve = 0;
    int curWingType = 0;
    bool curWingOwned = false;
    int curWingLevel = 0;
    int curWingEvolve = 0;

    // Plain revives bought with diamonds in the running battle.
    int reviveOfferCount = 0;
    // A friend's plane was chosen to assist in the next battle.
    bool zhuzhanSelected = false;
    // Current campaign stage, 0-based (its stage row id is curLevel + 1).
    int curLevel = 0;
    // Stamina cost of the running stage, charged by the result screens on a win.
    int levelTiliCost = 0;
    // Battle charges and lives, mirroring "bisha_num", "cibao_num", "life_num".
    int bishaNum = 0;
    int cibaoNum = 0;
    int lifeNum = 0;
    // Seconds the last battle lasted.
    int battleSeconds = 0;
    // Step interval of the enemy barrage clock.
    float barrageInterval = 0.f;
    // Diamond prices of fighters and wing planes 1-3.
    std::array<int, kPricedPlanes> planePrice{};
    std::array<int, kPricedPlanes> wingPrice{};
    // Stage number within the running challenge battle, and the chosen challenge tier 0-3.
    int challengeStage = 0;
    int challengeTier = 0;
    // The wave director has signalled the win of the running stage.
    bool winSignalled = false;
    // Chosen levels of the two bonus stages.
    int laserTrapLevel = 0;
    int meteorShowerLevel = 0;
    // Years since 1900 and day of the year of the last sign-in reward and of the last first entry.
    int preDengluYear = 0;
    int preDengluDay = 0;
    int preJinruYear = 0;
    int preJinruDay = 0;
    // Day of the year of the last daily-task reset.
    int dailyTaskDay = 0;
    // The battle tutorial was finished.
    bool chufaLearn = false;
    // Stage N has been entered before.
    std::array<bool, kCampaignStages> isJinruLevel{};
    // Configuration version held in memory.
    std::string gameVerson;
    // Per plane-and-wing pair 1-3.
    std::vector<std::string> jizuGiftState;
    // Mystery offer: flag, start (wall-clock seconds at load) and countdown text.
    bool shenmiOpen = false;
    int shenmiStartTime = 0;
    std::string shenmiTimeText;

private:
    UserInfo() = default;
    void writeFirstRunValues();
    // The stored values that memory mirrors, read from the settings store.
    void loadSavedValues();
    void selectPlaneOrWing(int type, bool wing);

    int goldNum = 0;
    int energyNum = 0;
    int diamondNum = 0;
    std::list<int> friendRequests;
    float duanwuPay = 0.f;

    int gameMode = 0;
    bool allowShowBraidGate = false;
    bool showLanchingAnim = false;
    bool matchType = false;
    bool simType = false;
    bool allowShowPush = false;
    bool allowShowBuyConfirmation = false;
    int channelType = 0;
    bool showTsStageTuhao = false;
    int curMapID = 0;
    bool isBossShowed = false;
    int bossEnemyDead = 0;
    std::string serverDate;
    std::string serverDay;
    Jiaoxue_Mode jiaoxueMode = JIAOXUE_MODE_INTRODUCTION;
    int jiaoxueJindu = 0;
    bool jiaoxueResume = false;
    int keyEventCount = 0;
    int keyEventLastNum = 0;
    int payTotal = 0;
    int gonsumerGroups = 0;
    bool isLevelAllow = false;
    int tuhaoPushInterval = 0;
    bool activitySwitchDuanwu = false;
    bool duanwuLayerShow = false;
};
