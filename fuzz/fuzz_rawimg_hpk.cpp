// RawImg::load on HPK .img camera files.
#include "../tests/common/RawImgFixtures.h"
#include "RawImgFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::initialize(argc, argv, [](const QDir& dir) {
        // This header text names no BytesPerPixel and gives the exposure time with a unit.
        fixtures::writeFile(dir.filePath("hpk16.img"),
                            fixtures::hpkBytes(3, 2, "ExposureTime=40 us,Gain=2", {1, 2, 3, 4, 5, 6}, 2));
        // 70000 does not fit in 16 bits, so the seed needs the 4-byte pixels its header text
        // names.
        fixtures::writeFile(dir.filePath("hpk32.img"),
                            fixtures::hpkBytes(2, 2, "BytesPerPixel=4,ExposureTime=0.5", {1, 70000, 3, 4}, 4));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return rawimgfuzz::loadInput(data, size);
}
