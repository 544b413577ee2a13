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
