#include "scene/GIvedTiliLayer.h"

GIvedTiliLayer* GIvedTiliLayer::s_instance = nullptr;

GIvedTiliLayer::~GIvedTiliLayer() {
    if (s_instance == this) s_instance = nullptr;
}

bool GIvedTiliLayer::init() {
    if (!LayerBase::init()) return false;
    s_instance = this;
    return true;
}

void GIvedTiliLayer::showGivedTili(int giverId, const char* text1, const char* text2) {
    GiftRow row;
    row.giverId = giverId;
    row.text1 = text1 != nullptr ? text1 : "";
    row.text2 = text2 != nullptr ? text2 : "";
    row.position = {kRowX, kFirstRowY - kRowPitch * static_cast<float>(rows.size())};
    rows.push_back(std::move(row));
}
