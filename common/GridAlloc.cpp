#include "GridAlloc.h"

#include <QMutex>
#include <QtGlobal>

#include <utility>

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

namespace {

// Grids below this many elements come cheaply from the allocator.
constexpr qsizetype kRecycledMinimum = qsizetype(1) << 20;
constexpr int kRecycledKept = 2;

template <typename T>
struct GridShelf {
    QMutex mutex;
    QList<QList<T>> lists;
};

// Never destroyed: grids of static objects are recycled at exit too.
template <typename T>
GridShelf<T>& shelf()
{
    static auto* s = new GridShelf<T>;
    return *s;
}

template <typename T>
bool take(QList<T>& list, qsizetype n)
{
    if (n < kRecycledMinimum)
        return false;
    GridShelf<T>& s = shelf<T>();
    QMutexLocker lock(&s.mutex);
    // The most recently freed first: its pages are the likeliest in cache.
    for (qsizetype i = s.lists.size() - 1; i >= 0; --i) {
        if (s.lists[i].size() == n) {
            list = std::move(s.lists[i]);
            s.lists.removeAt(i);
            return true;
        }
    }
    return false;
}

template <typename T>
void recycle(QList<T>& list)
{
    QList<T> old = std::move(list);
    list = QList<T>();
    if (old.size() < kRecycledMinimum || !old.isDetached())
        return;
    GridShelf<T>& s = shelf<T>();
    QMutexLocker lock(&s.mutex);
    if (s.lists.size() >= kRecycledKept)
        s.lists.removeFirst();
    s.lists.append(std::move(old));
}

} // namespace

bool takeRecycledGrid(QList<double>& list, qsizetype n)
{
    return take(list, n);
}

bool takeRecycledGrid(QList<bool>& list, qsizetype n)
{
    return take(list, n);
}

void recycleGrid(QList<double>& list)
{
    recycle(list);
}

void recycleGrid(QList<bool>& list)
{
    recycle(list);
}
