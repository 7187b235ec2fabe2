// Names of the player-data keys in the settings store. They are a contract with data already
// saved on players' phones: spelled exactly as stored, misspellings included ("highestLevle",
// "gameverson"). Keys ending in _%d take a number through userKeyFor().
#pragma once

#include <string>

namespace userkey {

inline constexpr const char* kInit = "init";
inline constexpr const char* kBgMusicEnable = "bgMusicEnable";
inline constexpr const char* kEffectMusicEnable = "effectMusicEnable";

// Planes (fighter 0-3) and wing planes (0-3): owned state, old level and old evolution stage.
inline constexpr const char* kPlaneState = "planeState_%d";
inline constexpr const char* kPlaneEnchantLevel = "planeEnchantlvl_%d";
inline constexpr const char* kPlaneEvolveLevel = "planeEvolvelvl_%d";
inline constexpr const char* kWingState = "wingState_%d";
inline constexpr const char* kWingEnchantLevel = "wingEnchantlvl_%d";
inline constexpr const char* kWingEvolveLevel = "wingEvolvelvl_%d";
inline constexpr const char* kSelectPlane = "selectPlane";
inline constexpr const char* kSelectWing = "selectWing";

// Current level-up row of each level-up tag 0-7 (fighters 0-3, wing planes 4-7).
inline constexpr const char* kPlaneOneLevelUp = "Plane_OneLevel_Up";
inline constexpr const char* kPlaneTwoLevelUp = "Plane_TwoLevel_Up";
inline constexpr const char* kPlaneThreeLevelUp = "Plane_ThreeLevel_Up";
inline constexpr const char* kPlaneFourLevelUp = "Plane_FourLevel_Up";
inline constexpr const char* kWingOneLevelUp = "Wing_OneLevel_Up";
inline constexpr const char* kWingTwoLevelUp = "Wing_TwoLevel_Up";
inline constexpr const char* kWingThreeLevelUp = "Wing_ThreeLevel_Up";
inline constexpr const char* kWingFourLevelUp = "Wing_FourLevel_Up";

// Battle charges and lives.
inline constexpr const char* kBishaNum = "bisha_num";
inline constexpr const char* kCibaoNum = "cibao_num";
inline constexpr const char* kLifeNum = "life_num";

// Currencies and stamina.
inline constexpr const char* kGoldNum = "gold_num";
inline constexpr const char* kEnergyNum = "energy_num";
inline constexpr const char* kDiamondNum = "diamond_num";
inline constexpr const char* kStaminaNum = "stamina_num";
inline constexpr const char* kStaminaSaveTime = "tili_flash_savtime";

// Purchases and offers.
inline constexpr const char* kGanenShowState = "ganen_show_state";
inline constexpr const char* kGanenBuy = "ganen_buy";
inline constexpr const char* kShouchongBuy = "shouchong_buy";
inline constexpr const char* kPayTotal = "pay_total";
inline constexpr const char* kPushGoddessLastState = "push_goddess_laststate";
inline constexpr const char* kPushGoddessLastTime = "push_goddess_lasttime";

// Campaign and bonus-stage progress.
inline constexpr const char* kHighestLevel = "highestLevle";
inline constexpr const char* kLaserBonusCount = "jiangli_laser_count";
inline constexpr const char* kMeteorBonusCount = "jiangli_meter_count";
inline constexpr const char* kLevelStar = "levelStar_New_%d";
inline constexpr const char* kOpenLock = "openLockBool";
inline constexpr const char* kIsJinruLevel = "isJinru_level_%d";
// Claims made of a stage chest: this prefix and the chest number in decimal.
inline constexpr const char* kStateGiftLevel = "stateGiftLevel";

// Stage and bonus-stage results: best score per stage, and the once-only analytics events,
// each guarded by a bool key of the same name (by stage index or by bonus difficulty).
inline constexpr const char* kLevelHighest = "levelHighest_%d";
inline constexpr const char* kMessionEnter = "mession_enter_%d";
inline constexpr const char* kMessionVictory = "mession_victory_%d";
inline constexpr const char* kMessionLose = "mession_lose_%d";
inline constexpr const char* kLaserTrapEnter = "mession_LaserTrap_enter_%d";
inline constexpr const char* kMeteorShowerEnter = "mession_MeteorShower_enter_%d";
inline constexpr const char* kLaserTrapVictory = "mession_LaserTrap_victory_%d";
inline constexpr const char* kMeteorShowerVictory = "mession_MeteorShower_victory_%d";
inline constexpr const char* kLaserTrapFail = "mession_LaserTrap_fail_%d";
inline constexpr const char* kMeteorShowerFail = "mession_MeteorShower_fail_%d";

// Challenge records per tier 0-3.
inline constexpr const char* kChallengeHighest = "challengeHighest_0_%d";
inline constexpr const char* kChallengeGameTime = "challengeGameTime_0_%d";
inline constexpr const char* kChallengeCombo = "challengeCombo_0_%d";
inline constexpr const char* kChallengeGetGem = "challengeGetGem_0_%d";
inline constexpr const char* kChallengeKillEnemy = "challengeKillEnemy_0_%d";
inline constexpr const char* kNewbieHighest = "newbieHighest";
inline constexpr const char* kPrimaryHighest = "primatyHighest";
inline constexpr const char* kMidHighest = "midHighest";
inline constexpr const char* kAdvanceHighest = "advanceHighest";

inline constexpr const char* kBraidFirstAppear = "braidFirstAppear";

// Set once the very first launch has been reported to install attribution.
inline constexpr const char* kFirstLunch = "first_lunch";
// Set at the first hub build ever (reported to install attribution then).
inline constexpr const char* kFirstStart = "first_start";

// Profile and bag.
inline constexpr const char* kUserName = "userName";
inline constexpr const char* kUserId = "user_id";
inline constexpr const char* kBagCount = "BEIBAO_COUNT";
inline constexpr const char* kBagSize = "BEIBAO_SIZE";
inline constexpr const char* kBagId = "BEIBAO_ID_%d";
inline constexpr const char* kBagNumber = "BEIBAO_NUMBER_%d";
inline constexpr const char* kPowerHighest = "zhanli_highest";

// Task progress by list (daily, normal, achievement, event) and task key number, and the
// server day at which the current task week began (text).
inline constexpr const char* kTaskDaily = "task_daily_%d";
inline constexpr const char* kTaskNormal = "task_normal_%d";
inline constexpr const char* kTaskAchievement = "task_achievement_%d";
inline constexpr const char* kTaskEvent = "task_event_%d";
inline constexpr const char* kTaskWeekStart = "task_daily_start_0";
// The date stamp (years since 1900, month, day of the year) of a daily task's last claim, by kind.
inline constexpr const char* kTaskDailyDate = "task_daily_date_%d";

// Configuration version and tutorial.
inline constexpr const char* kGameVersion = "gameverson";
inline constexpr const char* kTutorialStep = "jiaoxuejieduan";
inline constexpr const char* kChufaLearn = "chufa_learn";
// One-time feature introductions, set once shown: bonus stages, ranked challenge, mirage mode,
// first pickup in battle, big bomb.
inline constexpr const char* kChufaJiangli = "chufa_jiangli";
inline constexpr const char* kChufaWujin = "chufa_wujin";
inline constexpr const char* kChufaHuanjing = "chufa_huanjing";
inline constexpr const char* kChufaDaoju = "chufa_daoju";
inline constexpr const char* kChufaBomb = "chufa_bomb";

// Sign-in and first-entry dates.
inline constexpr const char* kPreDengluYear = "pre_denglu_year";
inline constexpr const char* kPreDengluDay = "pre_denglu_day";
// The next step 0-6 of the seven-day sign-in ladder.
inline constexpr const char* kJiangpinLevel = "jiangpin_level";
inline constexpr const char* kPreJinruYear = "pre_jinru_year";
inline constexpr const char* kPreJinruDay = "pre_jinru_day";
// Dream-land gifts taken today.
inline constexpr const char* kDreamGiftNum = "Dream_Gift_Num";

// Festival event and invitations.
inline constexpr const char* kDuanwuPay = "activity_duanwu_pay";
// Festival plane grants made so far.
inline constexpr const char* kDuanwuBuyTuhao = "activity_duanwu_buy_tuhao";
inline constexpr const char* kYaoqingGoldAble = "yaoqing_gold_able";
// A friend invited for battle assistance, by user id.
inline constexpr const char* kYaoqingFriend = "yaoqing_%d";
inline constexpr const char* kRuolianwangDay = "ruolianwang_day";
inline constexpr const char* kRuolianwangMonth = "ruolianwang_month";
inline constexpr const char* kRuolianwangNeedUpdate = "isneedUpdate_ruolianwang";
// Stamina already given to a friend today, by user id.
inline constexpr const char* kSendFriend = "send_%d";
// Times the player confirmed the assist picker with this candidate selected, by user id.
inline constexpr const char* kZhuzhanCount = "zhuzhan_%d";

}  // namespace userkey

// A numbered key: format is one of the _%d names above.
std::string userKeyFor(const char* format, int number);
