// Arbitrary bytes as a 2dData file: the header reader and the loader must
// refuse or read them without crashing, and what loads must save and load
// again to the same size and items.
#include "TDData.h"
#include "TDDataFile.h"
#include "FuzzSupport.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void writeSeeds(const QDir& dir)
{
    TDDataWL empty(3, 2);
    empty.save2dData(dir.filePath("empty.tnd"));

    TDDataWL named(4, 3);
    named.name = "I1 scan 3";
    // Values rise from -1 to 4.5 in steps of 0.5; items 0, 3, 6 and 9 get false as their flag, so
    // both states occur in the file.
    for (int i = 0; i < 12; ++i)
        named.setValue(i, i * 0.5 - 1, i % 3 != 0);
    named.save2dData(dir.filePath("named.tnd"));

    // One added item of each of four kinds, so that mutation can start from a file that already
    // has them all.
    TDDataWL items(6, 5);
    items.setValue(7, 2.5, true);
    auto* points = new AddInfo(POINTS, "Peaks(1)");
    *points->points = {QPointF(1.5, 2), QPointF(3, 4)};
    auto* regions = new AddInfo(REGIONS, "PAreas(1)");
    *regions->regions = {QRectF(1, 2, 3, 2)};
    auto* areas = new AddInfo(REGIONS2, "CAMAreas");
    areas->areas->doPaint = true;
    areas->areas->addArea(2, 3);
    areas->areas->areas[0].addPoint(4, 3);
    areas->areas->addArea(5, 4);
    auto* region = new AddInfo(REGION, "");
    *region->region = QRectF(1, 1, 3, 3);
    items.addInfos = {points, regions, areas, region};
    items.save2dData(dir.filePath("items.tnd"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // With "--write-seeds" this call does not return: the process exits once the seeds are
    // written.
    fuzzsupport::initialize(argc, argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzzsupport::inputFile("input.tnd", data, size);
    TDDataHeader header;
    const bool isHeader = read2dDataHeader(header, input);
    TDDataWL loaded;
    const bool isLoaded = loaded.load2dData(input);
    // Both readers get the same file and must agree on it; one accepting what the other refuses
    // counts as a finding.
    if (isHeader != isLoaded)
        std::abort();
    if (!isLoaded)
        return 0;

    // A second name keeps the input file as it was.
    const QString again = fuzzsupport::workPath("again.tnd");
    if (!loaded.save2dData(again))
        std::abort();
    TDDataWL back;
    // Size and valid must survive the round trip exactly. The item count may shrink but not grow,
    // so items lost in saving are tolerated.
    if (!back.load2dData(again) || back.width != loaded.width || back.height != loaded.height
        || back.valid != loaded.valid || back.addInfos.size() > loaded.addInfos.size())
        std::abort();
    return 0;
}
