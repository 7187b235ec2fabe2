// Inside the layout reader: building one node object of a layout file (its type, properties
// and children) and whole nested layouts.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutNode.h"

namespace engine::layout {

// What one createNode call may still build, shared by every layout it includes: the chain of
// layout files being built (including one of them again is a cycle) and the nodes left.
struct BuildBudget {
    std::vector<std::string> chain;
    int nodesLeft;
    bool capReported = false;

    // Takes one node; false (reported once) when the cap is reached.
    bool takeNode(const std::string& file);
    bool isBuilding(const std::string& file) const;
};

struct BuildContext {
    const std::string& file;  // the layout file being read, for messages
    int depth;                // nesting of layout files (0 for the outermost)
    BuildBudget& budget;
};

// A node of the object's "type" with its properties and children; never null.
Node* buildNode(const rapidjson::Value& object, const BuildContext& context);
// Applies the keys every node takes, and those of widgets, to `node`; true when it had a valid
// "size".
bool applyNodeProperties(Node* node, const rapidjson::Value& object, const BuildContext& context);
// Builds the children listed under "children" into `parent`.
void buildChildren(Node* parent, const rapidjson::Value& object, const BuildContext& context);
// A whole layout by file name, at the given nesting depth; never null.
LayoutNode* buildLayout(const std::string& filename, int depth, BuildBudget& budget);

}  // namespace engine::layout
