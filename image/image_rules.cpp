/*
 * Applies the rules in place, then compares with a copy taken beforehand to detect a change.
 */
#include "image/image_rules.h"

#include "image/channel_records.h"
#include "image/settings_block.h"

bool ApplyImageRules(Image& image) {
    const Image before = image;
    for (int n = 0; n < kChannelCount; ++n) NormalizeSpecialTone(image, n);
    NormalizeBacklight(image);
    return image != before;
}
