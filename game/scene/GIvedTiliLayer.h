// The inbox of stamina gifts received from friends: one row per gift the Java side reports.
// So far it holds only what the Java-side callback hands it: the rows and where they stand.
#pragma once

#include <string>
#include <vector>

#include "common/LayerBase.h"
#include "engine/base/Types.h"

class GIvedTiliLayer : public LayerBase {
public:
    // Row placement: the first row at (kRowX, kFirstRowY), each further row kRowPitch lower.
    static constexpr float kRowX = 246.59f;
    static constexpr float kFirstRowY = 378.f;
    static constexpr float kRowPitch = 38.41f;

    struct GiftRow {
        int giverId = 0;
        std::string text1;
        std::string text2;
        engine::Vec2 position;
    };

    ENGINE_CREATE_FUNC(GIvedTiliLayer)
    ~GIvedTiliLayer() override;
    bool init() override;

    // The inbox while it is shown, else null.
    static GIvedTiliLayer* getInstance() { return s_instance; }

    // One more received-gift row showing the two texts, its claim tagged with the giver's id.
    void showGivedTili(int giverId, const char* text1, const char* text2);

    const std::vector<GiftRow>& getRows() const { return rows; }

private:
    static GIvedTiliLayer* s_instance;

    std::vector<GiftRow> rows;
};
