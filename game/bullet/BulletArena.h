// Storage for bullets and their sprites: blocks of a few sizes cut from large chunks that the
// system may back with huge pages, so that a frame stepping thousands of bullets (each a node and
// a sprite) takes few address-translation misses. A freed block waits for the next object of its
// size; the chunks live as long as the process. Objects larger than kLargestBlock, or aligned
// beyond kBlockAlign, come from the global heap. Builds under AddressSanitizer take everything
// from the global heap, so that the sanitizer still watches every bullet.
//
// Classes use it through their own operator new and delete (SingleBullet, BulletSprite); not
// through a shared base, which would send every dynamic cast of them down the slower path of
// classes with several bases.
#pragma once

#include <cstddef>
#include <new>

namespace bulletarena {

constexpr std::size_t kBlockAlign = 64;
constexpr std::size_t kLargestBlock = 2048;

void* allocate(std::size_t size, std::align_val_t align);
void release(void* block, std::size_t size, std::align_val_t align) noexcept;

}  // namespace bulletarena
