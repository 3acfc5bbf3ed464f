#pragma once
// The radio's 8192-byte memory as the program holds it, and where each part
// of it lives. Image offset n is radio memory address n.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

using Image = std::array<std::uint8_t, 8192>;

inline constexpr std::size_t kImageSize = 8192;

inline constexpr int kChannelCount = 128;
inline constexpr std::size_t kChannelRecordBase = 0x0000;  // 128 records of 16 bytes
inline constexpr std::size_t kChannelRecordSize = 16;
inline constexpr std::size_t kChannelNameBase = 0x0C00;  // 128 name slots of 16 bytes, to 0x13FF
inline constexpr std::size_t kChannelNameSlotSize = 16;
inline constexpr std::size_t kSettingsBlockBase = 0x1A00;  // 64 bytes
inline constexpr std::size_t kBandRecordBase = 0x1A40;     // band A, then band B at 0x1A60
inline constexpr std::size_t kBandRecordSize = 32;
inline constexpr std::size_t kDtmfBlockBase = 0x1B00;  // 16 slots of 16 bytes
inline constexpr std::size_t kDtmfSlotSize = 16;
// Everything from here up is read from the radio and kept in files, but
// never written back to the radio.
inline constexpr std::size_t kReadOnlyAreaBase = 0x1C00;

// The two sides of a channel or band: the receive side holds the receive
// frequency and the decode tone, the transmit side the transmit frequency and
// the encode tone.
enum class Side { receive, transmit };

// The N bytes of the image at `offset`; the whole run must lie inside the
// image (std::out_of_range otherwise).
template <std::size_t N>
std::span<std::uint8_t, N> BytesAt(Image& image, std::size_t offset) {
    if (offset > kImageSize || kImageSize - offset < N) throw std::out_of_range("image offset");
    return std::span<std::uint8_t, N>(image.data() + offset, N);
}

template <std::size_t N>
std::span<const std::uint8_t, N> BytesAt(const Image& image, std::size_t offset) {
    if (offset > kImageSize || kImageSize - offset < N) throw std::out_of_range("image offset");
    return std::span<const std::uint8_t, N>(image.data() + offset, N);
}
