#pragma once
// Memory for the pixel lists of large images, and the loops over them.
#include <QList>

#include <cstddef>

// Marks a loop over whole rows of pixels to be built also for AVX2 and
// AVX-512 (x86-64-v4), the widest the processor has being chosen once at
// start-up. The loops it marks round exactly as the plain build does: they
// hold no product that the compiler could fuse with a sum.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))
#define TARNIC_WIDE_LOOP __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define TARNIC_WIDE_LOOP
#endif

// Asks the system to back [p, p + bytes) with huge pages where it can: the
// first touch of a fresh 2048 x 2048 frame otherwise costs one page fault
// per 4 KiB, more than the work done on the frame. Only whole huge pages
// inside the range are advised; small ranges are left alone.
void adviseHugePages(void* p, size_t bytes);

// The memory of freed large grids, kept for the next grid of that size: a
// fresh block of a 2048 x 2048 frame costs the system more to hand out and
// clear than the frame's own work. At most two lists of each element type
// are kept; they are taken only by a list of exactly their size.
bool takeRecycledGrid(QList<double>& list, qsizetype n);
bool takeRecycledGrid(QList<bool>& list, qsizetype n);
// Keeps list's memory for a later grid when it is large and not shared;
// list is left empty either way.
void recycleGrid(QList<double>& list);
void recycleGrid(QList<bool>& list);

// Sizes list to n elements, advising large lists before they are first
// written. Recycled memory is used where there is some; its old contents are
// cleared to value-initialised elements unless forOverwrite, for callers that
// write every element themselves.
template <typename T>
void allocateGrid(QList<T>& list, qsizetype n, bool forOverwrite = false)
{
    if (takeRecycledGrid(list, n)) {
        if (!forOverwrite)
            list.fill(T());
        return;
    }
    list.reserve(n);
    if (n > 0)
        adviseHugePages(list.data(), size_t(n) * sizeof(T));
    list.resize(n);
}
