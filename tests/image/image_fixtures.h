/*
 * Gives the image tests a fresh default image, a repeatable random one, and ways to read or write
 * a run of its bytes.
 */
#pragma once
// Small helpers shared by the image tests.

#include "image/factory_content.h"
#include "image/memory_image.h"

#include <cstdint>
#include <random>
#include <vector>

inline Image NewImage() {
    Image image{};
    ResetImage(image);
    return image;
}

// The seed fixes the generator's sequence, so a failing run can be repeated with the same bytes.
inline Image RandomImage(unsigned seed) {
    std::mt19937 random(seed);
    Image image{};
    for (std::uint8_t& byte : image) byte = static_cast<std::uint8_t>(random());
    return image;
}

inline std::vector<std::uint8_t> BytesOf(const Image& image, std::size_t offset, std::size_t count) {
    return {image.begin() + static_cast<std::ptrdiff_t>(offset),
            image.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

template <std::size_t N>
void Put(Image& image, std::size_t offset, const std::uint8_t (&bytes)[N]) {
    for (std::size_t i = 0; i < N; ++i) image[offset + i] = bytes[i];
}
