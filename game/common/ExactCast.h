// A down-cast for a node whose class is nearly always exactly the one asked for (a bullet's
// parent is its fire controller or its barrage): the exact class is told by one type compare, and
// only a node of another class (a subclass, or none of the kind) takes the full cast.
#pragma once

#include <typeinfo>

template <class Kind, class Base>
Kind* exactOrDerivedCast(Base* node) {
    if (node == nullptr) return nullptr;
    if (typeid(*node) == typeid(Kind)) return static_cast<Kind*>(node);
    return dynamic_cast<Kind*>(node);
}
