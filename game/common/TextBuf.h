// A node holding the one label of a message: each new text replaces the label (tag 300), white,
// font size 16, 16 points above the node's origin. The common dialog shows its message in one.
#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"

namespace engine::ui {
class Text;
}

class TextBuf : public engine::Node {
public:
    static constexpr int kLabelTag = 300;
    static constexpr float kFontSize = 16.f;
    static constexpr float kLabelY = 16.f;

    ENGINE_CREATE_FUNC(TextBuf)
    // Anchors the node at (0, 0).
    bool init() override;

    // Replaces the label with one showing `text`.
    void setString(const std::string& text);
    // The label now shown; null before the first setString.
    engine::ui::Text* getLabel() const;
    // Sets the font size of every label in the text list (which nothing fills).
    void refrashFontSize(int size);

private:
    std::vector<engine::ui::Text*> textList;
};
