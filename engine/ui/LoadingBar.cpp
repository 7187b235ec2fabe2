/*
 * Holds a picture and a fill percentage, and turns the percentage into a width on request. Loading
 * a picture can change the bar's size but not its percentage, so the two may be set in either
 * order.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

LoadingBar* LoadingBar::create() { return makeAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& textureName, float percent) {
    return create(textureName, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percent) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(textureName, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    return true;
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    _picture = loadPicture(name, type);
    adaptSizeTo(_picture.size);
}

void LoadingBar::setPercent(float percent) {
    // Not-a-number is tested first because its comparisons are all false, and clamp would let it
    // through.
    _percent = std::isnan(percent) ? kMinPercent : std::clamp(percent, kMinPercent, kMaxPercent);
}

// Computed from the present content width, so it follows later resizes: 200 wide at 25 percent
// gives 50.
float LoadingBar::getFilledWidth() const { return _contentSize.width * _percent / kMaxPercent; }

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const LoadingBar*>(model)) {
        _picture = m->_picture;
        _percent = m->_percent;
        _direction = m->_direction;
        _scale9Enabled = m->_scale9Enabled;
    }
}

}  // namespace engine::ui
