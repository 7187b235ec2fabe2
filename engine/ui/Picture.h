// A picture a widget shows: its name, where the name points (a file or a sprite frame) and the
// size it has. Loading never fails: a missing file gets the texture cache's default-size
// texture, and an unknown sprite-frame name gets Texture2D::kDefaultSize as well, so widgets
// built from missing art keep a touchable size.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

struct Picture {
    std::string name;
    TextureResType type = TextureResType::LOCAL;
    Size size;
    bool empty() const { return name.empty(); }
};

// An empty name gives an empty picture of zero size.
Picture loadPicture(const std::string& name, TextureResType type);

}  // namespace engine::ui
