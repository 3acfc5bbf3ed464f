/*
 * Reads and changes single fields of the image by mask. The lowest set bit of the mask gives the
 * shift, and StoreChoice hands its result to Write, which checks the range and stores.
 */
#include "image/field.h"

#include <bit>

namespace {

int Shift(Field field) { return std::countr_zero(field.mask); }

bool IsOneBit(Field field) { return std::popcount(field.mask) == 1; }

}  // namespace

int Read(const Image& image, std::size_t base, Field field) {
    return (image.at(base + field.offset) & field.mask) >> Shift(field);
}

bool Write(Image& image, std::size_t base, Field field, int value) {
    if (value < 0 || value > (field.mask >> Shift(field))) return false;
    std::uint8_t& byte = image.at(base + field.offset);
    // With mask 0x30, value 2 stored into 0xFF gives 0xCF | 0x20 = 0xEF.
    byte = static_cast<std::uint8_t>((byte & ~field.mask) | ((value << Shift(field)) & field.mask));
    return true;
}

bool StoreChoice(Image& image, std::size_t base, Field field, int position) {
    if (position < 0 || position > 255) return false;
    if (IsOneBit(field)) return Write(image, base, field, position == 1 ? 1 : 0);
    return Write(image, base, field, position);
}
