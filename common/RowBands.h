#pragma once
// Splitting the rows of a large image into bands worked on by several threads.
// Each band is handed to work(band, firstRow, endRow) exactly once; work must
// touch only its own rows and its own per-band state, so a caller that
// combines the bands' results in band order gets what one pass over the rows
// in order gives.
#include <QThread>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

// When above 0, the number of bands (and threads) for all banded work,
// whatever its size: tests set it to try the edges between bands. Set it
// only while no banded work runs.
inline int fixedBandCount = 0;

// Bands for work of the given number of items (areas, masks), which pays
// for its threads from minItems on: one below that, else up to eight.
inline int bandCount(qint64 items, qint64 minItems)
{
    if (fixedBandCount > 0)
        return int(std::clamp<qint64>(items, 1, fixedBandCount));
    return items < minItems ? 1 : std::clamp(QThread::idealThreadCount(), 1, 8);
}

// Bands for an image of the given size: one for small images, where starting
// threads costs more than it saves, else up to eight.
inline int rowBandCount(int width, int height)
{
    if (fixedBandCount > 0)
        return bandCount(height, 0);
    constexpr qint64 pixelsPerBand = qint64(1) << 18;
    const qint64 pixels = qint64(std::max(width, 0)) * std::max(height, 0);
    const qint64 wanted = std::min<qint64>({pixels / pixelsPerBand, QThread::idealThreadCount(), 8});
    return int(std::clamp<qint64>(std::min<qint64>(wanted, height), 1, 8));
}

// A band whose thread cannot be started is worked on by the calling thread.
template <typename Work>
void forRowBands(int height, int bands, Work work)
{
    const auto first = [&](int band) { return int(qint64(height) * band / bands); };
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(bands - 1));
    int band = 1;
    try {
        for (; band < bands; ++band)
            helpers.emplace_back([&work, &first, band] { work(band, first(band), first(band + 1)); });
    } catch (const std::system_error&) {
    }
    work(0, 0, first(1));
    for (int rest = band; rest < bands; ++rest)
        work(rest, first(rest), first(rest + 1));
    for (std::thread& t : helpers)
        t.join();
}

// forRowBands for work that widens bounds (a type with takeIn, such as
// ValueBounds): each band widens a copy of b, and the copies are taken into
// b in band order. The bands may as well be bands of columns.
template <typename Bounds, typename Work>
void forBandsWithBounds(int length, int bands, Bounds& b, Work work)
{
    std::vector<Bounds> bandBounds(size_t(bands), b);
    forRowBands(length, bands, [&](int band, int first, int end) {
        work(first, end, bandBounds[size_t(band)]);
    });
    for (const Bounds& part : bandBounds)
        b.takeIn(part);
}
