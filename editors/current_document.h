#pragma once
// How every window finds the one document: the first document of the
// channel-list template, or nullptr while none exists.

#include "image/torvia_doc.h"

CTorviaDoc* CurrentDocument();
