#pragma once
// The check before an image goes to a radio: values that no editor of the
// program produces and a radio may misbehave on (a file that is no memory
// image, a damaged copy). A new image, an image read from a radio and every
// image the editors produce pass.

#include "image/band_limits.h"
#include "image/memory_image.h"

#include <string>
#include <vector>

class CTorviaDoc;

// Every implausible value of the document's image, in address order, each
// named by channel or setting and field ("Channel 5 RX frequency: 474.e5089
// is no frequency"): in a channel in use, a frequency whose bytes are not
// decimal digits or that lies outside the document's band limits, a tone
// code that is no tone; a list field of any record (a channel in use, the
// settings, a band) whose value lies beyond its list; DTMF digits that are
// none and a DTMF setting beyond its range; a name holding control
// characters.
std::vector<std::string> FindImplausibleValues(const CTorviaDoc& doc);

// The same for channels first .. first + count - 1 of `image` only: channels
// that came from elsewhere (the clipboard) before they are taken.
std::vector<std::string> FindImplausibleChannelValues(const Image& image, const BandLimits& limits, int first,
                                                      int count);
