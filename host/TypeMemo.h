// What some question answers for a dynamic type (a function of the type alone), worked out once
// per type met and read back from a small table indexed by the type's address: a walk over a
// screen's tree or a battle's children meets the same few types frame after frame. A type that
// meets another in its slot takes the slot over, so every answer stays right past the slots.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace host {

template <size_t Slots>
class TypeMemo {
public:
    // The remembered answer for `type`, else work(type), remembered.
    template <class Work>
    unsigned get(const std::type_info& type, Work&& work) {
        Slot& slot = _slots[(reinterpret_cast<uintptr_t>(&type) >> kAlignmentBits) % Slots];
        if (slot.type != &type) slot = {&type, static_cast<unsigned>(work(type))};
        return slot.answer;
    }

private:
    // Type records are at least pointer-aligned: the bits below carry nothing.
    static constexpr unsigned kAlignmentBits = 3;

    struct Slot {
        const std::type_info* type = nullptr;
        unsigned answer = 0;
    };
    std::array<Slot, Slots> _slots{};
};

}  // namespace host
