#pragma once
// Shared part of the RawImg fuzz targets: each input becomes one file that
// RawImg::load reads; "--write-seeds DIR" writes the target's seed files.
#include "RawImg.h"

#include "FuzzSupport.h"

namespace rawimgfuzz {

inline int loadInput(const uint8_t* data, size_t size)
{
    RawImg img;
    if (!img.load(fuzzsupport::inputFile("input", data, size)) || img.width <= 0 || img.height <= 0)
        return 0;
    // A few pixels spread over the image: the loader's work, not a pass over
    // every pixel, is what each input should cost.
    const int step = 64;
    for (int k = 0; k <= step; ++k)
        img.value(int(qint64(img.width - 1) * k / step), int(qint64(img.height - 1) * k / step));
    img.value(img.width - 1, 0);
    img.value(0, img.height - 1);
    return 0;
}

} // namespace rawimgfuzz
