// Arbitrary bytes as an angle scan (header lines with D=, an Offset line, then angle, I0 and I columns): the reader must take them without crashing, and
// every point it keeps must be finite.
#include "xafs/XafsSpectrum.h"
#include "FuzzSupport.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void writeSeeds(const QDir& dir)
{
    fuzzsupport::writeFile(dir.filePath("scan.dat"), "9809     KEK-PF   BL12C\n  Mono :   Si(111)    D=   3.13551 A\n"
                          "  Offset  0 0 0\n 12.80 12.80 1.0 1000 400\n 12.75 12.75 1.0 1000 380\n"
                          " 12.70 12.70 1.0 1000 150\n");
    fuzzsupport::writeFile(dir.filePath("bad.dat"), "9809\nD= 0\n Offset\n 90 90 1 0 0\n nan 1 1 1 1\n 1 2 3\n");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::initialize(argc, argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzzsupport::inputFile("input.dat", data, size);
    XafsSpectrum s;
    s.read9809(input);
    for (const QPointF& p : s.points)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            std::abort();
    return 0;
}
