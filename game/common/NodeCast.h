// A node as one of the game's classes, for code that asks this of many nodes each frame (the
// battle's contact rules, a bullet handed back to its parent): a node whose class is the one asked for, or a plain node, is told by
// the address of its type record alone, before any search through the classes above it. The answer
// is the cast's in every case; a type record met at another address only takes the longer way.
#pragma once

#include <typeinfo>

#include "engine/2d/Node.h"

template <class T>
T* nodeAs(engine::Node* node) {
    if (node == nullptr) return nullptr;
    const std::type_info* type = &typeid(*node);
    if (type == &typeid(T)) return static_cast<T*>(node);
    if (type == &typeid(engine::Node)) return nullptr;
    return dynamic_cast<T*>(node);
}
