#pragma once
// A field of the memory image: where it lives and which bits of its byte it
// owns. Each field of the radio is declared once as a Field; reading it,
// writing it and storing a list choice into it are derived from that one
// declaration, so no caller repeats an offset or a mask.

#include "image/memory_image.h"

#include <cstddef>
#include <cstdint>

struct Field {
    std::uint16_t offset;  // relative to the record that holds the field
    std::uint8_t mask;     // the bits it owns, e.g. 0x30; 0xFF for a whole byte
};

// Where the language file keeps a field's caption: the entry `number` of
// `section`, the one the field's grid column or form label shows, so that
// the program names the field as the user sees it.
struct Caption {
    const char* section = nullptr;
    int number = 0;
};
// The caption of a form's label control `id`.
constexpr Caption FormLabel(int id) { return {"Resource", id}; }
// The title of column `column` of the channel grid.
constexpr Caption GridColumn(int column) { return {"DCH_GRID_COL", column}; }

// The field's value, shifted down to bit 0.
int Read(const Image& image, std::size_t base, Field field);

// Read-modify-write: the field's bits take `value`, every other bit of the
// byte keeps its value. A value that does not fit the field (negative, or
// wider than its bits) is refused: false, and nothing is written.
bool Write(Image& image, std::size_t base, Field field, int value);

// Stores the zero-based position of an entry chosen from the field's list.
// A one-bit field is set exactly when entry 1 is chosen (any other entry
// clears it); a wider field takes the position itself. A position below 0
// (no selection) or one that does not fit the field is refused: false, and
// nothing is written.
bool StoreChoice(Image& image, std::size_t base, Field field, int position);

// Fields whose offsets are absolute image offsets.
inline int Read(const Image& image, Field field) { return Read(image, 0, field); }
inline bool Write(Image& image, Field field, int value) { return Write(image, 0, field, value); }
inline bool StoreChoice(Image& image, Field field, int position) { return StoreChoice(image, 0, field, position); }
