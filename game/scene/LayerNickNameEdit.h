// The nickname pop-up: the player picks the name the friends and ranking server knows them by,
// and the Java side accepts or refuses it. So far it holds only what the Java-side callbacks
// need: the text field's text and the answer to a name change.
#pragma once

#include <string>

#include "engine/2d/Layer.h"

class LayerNickNameEdit : public engine::Layer {
public:
    // Evolved planes are shown 30 levels higher in the uploaded profile text.
    static constexpr int kEvolvedLevelOffset = 30;

    // Builds the pop-up and publishes it as the open one; null on failure.
    static LayerNickNameEdit* create();
    ~LayerNickNameEdit() override;
    bool init() override;

    // The open pop-up, else null.
    static LayerNickNameEdit* getCurInstance() { return s_instance; }

    // A suggested name replaces the text field's text.
    void setNickNameWithRandName(const char* name);
    // The server's answer to a name change. Refused: the field is emptied. Accepted: the
    // profile text is uploaded, the name stored under "userName" and the pop-up removed.
    void updateNickNameCallBack(std::string name, bool refused);

    const std::string& getFieldText() const { return fieldText; }
    // The profile text uploaded on an accepted name: previous name (or "0"), fighter number
    // and level, wing plane number and level, best power, joined by "|".
    static std::string profileText();

private:
    static LayerNickNameEdit* s_instance;

    std::string fieldText;
};
