/*
 * Keeps the changes to an image as a list of steps, with `done` as the border between those that
 * can be undone and those that can be redone. Record drops the steps beyond the border and appends
 * one; Undo and Redo move it by one step and write the stored bytes.
 */
#include "image/image_history.h"

bool ImageHistory::Record(const Image& before, const Image& after, StepName name) {
    Step step{std::move(name), {}};
    for (std::size_t offset = 0; offset < kImageSize; ++offset) {
        if (before[offset] != after[offset]) {
            step.changes.push_back({static_cast<std::uint16_t>(offset), before[offset], after[offset]});
        }
    }
    if (step.changes.empty()) return false;
    steps.resize(done);
    // At the limit the oldest step makes room, so `done` stays at kMostSteps.
    if (steps.size() == kMostSteps) steps.erase(steps.begin());
    steps.push_back(std::move(step));
    done = steps.size();
    ++recorded;
    return true;
}

const StepName* ImageHistory::NextUndo() const { return done > 0 ? &steps[done - 1].name : nullptr; }

const StepName* ImageHistory::NextRedo() const { return done < steps.size() ? &steps[done].name : nullptr; }

bool ImageHistory::Undo(Image& image) {
    if (done == 0) return false;
    // The bytes are written unchecked, so `image` must be as the newest done step left it.
    for (const ByteChange& change : steps[--done].changes) image[change.offset] = change.before;
    return true;
}

bool ImageHistory::Redo(Image& image) {
    if (done == steps.size()) return false;
    for (const ByteChange& change : steps[done++].changes) image[change.offset] = change.after;
    return true;
}

void ImageHistory::Clear() {
    steps.clear();
    done = 0;
}
