#pragma once
// Memory for the pixel lists of large images.
#include <QList>

#include <cstddef>

// Asks the system to back [p, p + bytes) with huge pages where it can: the
// first touch of a fresh 2048 x 2048 frame otherwise costs one page fault
// per 4 KiB, more than the work done on the frame. Only whole huge pages
// inside the range are advised; small ranges are left alone.
void adviseHugePages(void* p, size_t bytes);

// Sizes list to n value-initialised elements, advising large lists before
// they are first written.
template <typename T>
void allocateGrid(QList<T>& list, qsizetype n)
{
    list.reserve(n);
    if (n > 0)
        adviseHugePages(list.data(), size_t(n) * sizeof(T));
    list.resize(n);
}
