/*
 * Holds the reference count's out-of-line parts, chiefly the pool's drain.
 */
#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

Ref::~Ref() = default;

constinit AutoreleasePool AutoreleasePool::s_pool;

void AutoreleasePool::clear() {
    // A destructor run below may pool objects; they join _objects, not the list being walked.
    _draining.swap(_objects);
    for (Ref* r : _draining) r->release();
    _draining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
