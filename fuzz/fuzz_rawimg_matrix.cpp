// RawImg::load on text matrices.
#include "../tests/common/RawImgFixtures.h"
#include "RawImgFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::initialize(argc, argv, [](const QDir& dir) {
        // Six values, the last one with a fraction.
        fixtures::writeFile(dir.filePath("matrix.txt"), fixtures::matrixBytes("4", "3", {1, 2, 3, 4, 5, 6.5}));
        // Five values, the first negative; as five is prime, they cannot fill a grid of several
        // rows and columns.
        fixtures::writeFile(dir.filePath("matrix-short.txt"), fixtures::matrixBytes("3", "9", {-1, 2, 3, 4, 5}));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return rawimgfuzz::loadInput(data, size);
}
