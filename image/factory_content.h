#pragma once
// What a new radio holds: the content of a new image, and the six factory
// channels behind the channel list's factory button.

#include "image/memory_image.h"

// The whole image of a new document: all channels empty, default DTMF codes
// and settings, and the fixed content of the read-only area.
void ResetImage(Image& image);

// Clears every channel, then writes the six factory channels into 0-5.
void LoadFactoryChannels(Image& image);
