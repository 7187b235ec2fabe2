/*
 * Builds a new text node for each message; the tag is the only link to it, so getLabel looks it up
 * among the children.
 */
#include "common/TextBuf.h"

#include "engine/ui/Text.h"

bool TextBuf::init() {
    setAnchorPoint(engine::Vec2{0.f, 0.f});
    return true;
}

void TextBuf::setString(const std::string& text) {
    // Otherwise the old label would stay on screen and two children would carry the tag.
    if (getChildByTag(kLabelTag)) removeChildByTag(kLabelTag);
    engine::ui::Text* label = engine::ui::Text::create();
    label->setString(text);
    label->setTextColor(engine::Color4B::WHITE);
    label->setFontSize(kFontSize);
    label->setTag(kLabelTag);
    addChild(label);
    label->setPositionY(kLabelY);
}

engine::ui::Text* TextBuf::getLabel() const { return getChildByTag<engine::ui::Text*>(kLabelTag); }

void TextBuf::refrashFontSize(int size) {
    for (engine::ui::Text* label : textList) label->setFontSize(static_cast<float>(size));
}
