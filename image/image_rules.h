#pragma once
// The rules that hold across the whole image after every change the program
// makes: a channel in use has its special tone on only while it has a decode
// tone, and the backlight is one of the levels the radio knows (a level above
// 10 from other firmware becomes 1). The document applies them in Edit, its
// one door for changes, so that what they change is part of the step that
// caused it, and once on an image just opened or read, as a step of its own;
// showing the image never changes it.

#include "image/memory_image.h"

// Applies every rule; true when a byte changed.
bool ApplyImageRules(Image& image);
