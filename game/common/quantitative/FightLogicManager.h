// Remembers whether the player started the stage under-powered and by which power-shortfall row
// of "configs/template/Fightdecline_decline.json" the plane's attack is scaled.
#pragma once

#include "common/File/JsonReader.h"
#include "common/Singleton.h"

class FightLogicManager : public Singleton<FightLogicManager> {
public:
    ~FightLogicManager() override = default;

    bool getIsChangeFight() const { return _isChangeFight; }
    void setIsChangeFight(bool value) { _isChangeFight = value; }
    // The shortfall row (owned by the table registry), kept until replaced; null at first.
    JsonReader::FightDeclineData* getChangeFightObj() const { return _changeFightObj; }
    void setChangeFightObj(JsonReader::FightDeclineData* row) { _changeFightObj = row; }

private:
    bool _isChangeFight = false;
    JsonReader::FightDeclineData* _changeFightObj = nullptr;
};
