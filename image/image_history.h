#pragma once
// The undo history of a document: every change the user makes to the image
// is one step, named for the Edit menu ("Clear List", "Paste 3 Channels"),
// that can be undone and redone. A step keeps the bytes it changed, before
// and after, so undoing and then redoing it gives back every byte exactly,
// the bytes no field names included.

#include "image/memory_image.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a step is called: a language key whose text may hold "%1", which
// stands for `number` (a channel number or a count of channels).
// A step made by a command rather than by typing is announced: the status
// bar says it was done and how to undo it.
struct StepName {
    std::string key;
    int number = 0;
    bool announced = false;
    bool operator==(const StepName&) const = default;
};

class ImageHistory {
public:
    // The oldest steps are forgotten beyond this many.
    static constexpr std::size_t kMostSteps = 1000;

    // The change from `before` to `after` becomes the newest step, and the
    // steps undone so far can no longer be redone. False, and nothing
    // recorded, when the two are equal.
    bool Record(const Image& before, const Image& after, StepName name);

    // The step Undo or Redo would take; nullptr when there is none.
    const StepName* NextUndo() const;
    const StepName* NextRedo() const;

    // Puts back the bytes of the newest step done (Undo) or takes the oldest
    // step undone again (Redo). False when there is none.
    bool Undo(Image& image);
    bool Redo(Image& image);

    void Clear();

    // How many steps were ever recorded: grows with each new step, and only
    // then.
    std::size_t Recorded() const { return recorded; }

private:
    struct ByteChange {
        std::uint16_t offset;
        std::uint8_t before;
        std::uint8_t after;
    };
    struct Step {
        StepName name;
        std::vector<ByteChange> changes;
    };
    std::vector<Step> steps;
    std::size_t done = 0;  // steps[0, done) are done, the rest undone
    std::size_t recorded = 0;
};
