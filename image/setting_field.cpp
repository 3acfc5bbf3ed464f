#include "image/setting_field.h"

#include <bit>

int ChoiceCapacity(Field field) {
    constexpr int kAnyPosition = 256;  // as many as a whole byte can count
    if (std::popcount(field.mask) == 1) return kAnyPosition;
    return (field.mask >> std::countr_zero(field.mask)) + 1;
}
