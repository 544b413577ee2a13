// Arbitrary bytes as a two-column spectrum file (energy and mu per line): the reader must take them without crashing, and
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
    fuzzsupport::writeFile(dir.filePath("rising.dat"), "# E mu\n8970 0.10\n8980 0.55\n8990 1.02\n9000 1.00\n");
    fuzzsupport::writeFile(dir.filePath("falling.dat"), "energy mu\n9000 1.0\n8990 1.1\n8980 0.5\n8970 0.1\nnan 1\n1e999 2\n");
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
    s.readText(input);
    for (const QPointF& p : s.points)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            std::abort();
    return 0;
}
