#pragma once
// A document holding the bytes a file or a radio left: the test changes a
// copy of its image and the document is opened with it, without a step of
// its history and without the corrections an edit would make.

#include "image/torvia_doc.h"

#include <functional>

inline void OpenWith(CTorviaDoc& doc, const std::function<void(Image&)>& bytes) {
    Image image = doc.image;
    bytes(image);
    doc.OpenImage(image);
}
