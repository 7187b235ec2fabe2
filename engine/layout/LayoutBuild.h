// Inside the layout reader: building one node object of a layout file (its type, properties
// and children) and whole nested layouts.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/layout/LayoutNode.h"

namespace engine::layout {

struct BuildContext {
    const std::string& file;  // the layout file being read, for messages
    int depth;                // nesting of layout files (0 for the outermost)
};

// A node of the object's "type" with its properties and children; never null.
Node* buildNode(const rapidjson::Value& object, const BuildContext& context);
// Applies the keys every node takes, and those of widgets, to `node`; true when it had a valid
// "size".
bool applyNodeProperties(Node* node, const rapidjson::Value& object, const BuildContext& context);
// Builds the children listed under "children" into `parent`.
void buildChildren(Node* parent, const rapidjson::Value& object, const BuildContext& context);
// A whole layout by file name, at the given nesting depth; never null.
LayoutNode* buildLayout(const std::string& filename, int depth);

}  // namespace engine::layout
