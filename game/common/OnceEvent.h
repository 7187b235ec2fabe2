// Once-only analytics events: each is guarded by a bool settings key of the same name.
#pragma once

#include <string>

// Sends the attribution event `name` with the value "1" and sets the key `name` to true, only
// while that key reads false. True when it was sent.
bool trackEventOnce(const std::string& name);
