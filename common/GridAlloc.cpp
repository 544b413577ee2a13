#include "GridAlloc.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

void adviseHugePages(void* p, size_t bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr quintptr hugePage = quintptr(2) << 20;
    if (bytes < 2 * hugePage)
        return;
    const quintptr begin = (quintptr(p) + hugePage - 1) & ~(hugePage - 1);
    const quintptr end = (quintptr(p) + bytes) & ~(hugePage - 1);
    // Advice only: where huge pages are off or refused, the pages stay small.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(p);
    Q_UNUSED(bytes);
#endif
}
