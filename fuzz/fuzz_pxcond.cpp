// Arbitrary text as a Pink-XAFS setup file: the reader must take it without
// crashing, and a condition it yields that can be saved must read back from
// its own text to the same text.
#include "pinkxafs/PXCond.h"
#include "FuzzSupport.h"

#include <QString>
#include <QTextStream>

#include <cstdint>
#include <cstdlib>

namespace {

void writeSeeds(const QDir& dir)
{
    PXCond c("/data/run 1/i1_#3.tif", "i0.tif", "mask.tif", true, "O'Neil/ca.tif", CACond{7, 1e-07},
             PinkScanCond{"pink.dat", "Ni", "L3", "-12.5"}, nullptr, LcfCond(), "/out", true, "S3",
             12, false, true, false);
    c.refRows = {{"ref a.dat", -1.5, true, false}, {"", 0, false, true}};
    QFile full(dir.filePath("full.cfg"));
    if (full.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&full);
        c.writeWithRows(out, c.refRows);
    }
    QFile part(dir.filePath("part.cfg"));
    if (part.open(QIODevice::WriteOnly | QIODevice::Text))
        part.write("# some keys\nPXC_ELEM Fe\nRXC_OUTDIR \"/x y\" S3 1\nPXC_REF cu.dat 0.0\n"
                   "PXC_CA_TH_PC 1e999\nUNKNOWN 1\n");
}

QString written(const PXCond& c, bool& ok)
{
    QString text;
    QTextStream out(&text);
    ok = c.writeWithRows(out, c.refRows);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::initialize(argc, argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextStream in(&input);
    PXCond c;
    c.read(in);

    bool ok = false;
    QString text = written(c, ok);
    if (!ok)
        return 0;
    QTextStream again(&text);
    PXCond back;
    back.read(again);
    bool okBack = false;
    if (written(back, okBack) != text || !okBack)
        std::abort();
    return 0;
}
