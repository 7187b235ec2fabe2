/*
 * Resolves a texture name to a picture, stores it and passes the picture's size on to the widget's
 * size adaptation; cloning starts from an empty view and copies the stored picture.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() { return makeAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* v = create();
    if (v) v->loadTexture(name, type);
    return v;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    _picture = loadPicture(name, type);
    adaptSizeTo(_picture.size);
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const ImageView*>(model)) {
        // Taken over from the model, so no second loadPicture() is needed.
        _picture = m->_picture;
        _scale9Enabled = m->_scale9Enabled;
    }
}

}  // namespace engine::ui
