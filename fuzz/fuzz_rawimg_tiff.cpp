// RawImg::load on TIFF files of every layout the reader converts.
#include "../tests/common/RawImgFixtures.h"
#include "RawImgFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::initialize(argc, argv, [](const QDir& dir) {
        // For images up to 10 wide each pixel has its own value: x 4, y 3 gives 35. The 4 by 3
        // images peak at 24, which fits even 8 bits.
        auto ramp = [](int x, int y) { return 1.0 + x + 10 * y; };
        fixtures::TiffLayout l;
        l.exposureSeconds = 0.25;
        fixtures::writeTiff(dir.filePath("u16.tif"), 5, 4, l, ramp);
        // A fresh layout before each further seed keeps settings such as the exposure time from
        // carrying over.
        l = fixtures::TiffLayout();
        l.bigEndian = true;
        l.compression = COMPRESSION_LZW;
        fixtures::writeTiff(dir.filePath("u16-be-lzw.tif"), 5, 4, l, ramp);
        l = fixtures::TiffLayout();
        l.bits = 32;
        l.format = SAMPLEFORMAT_IEEEFP;
        l.tile = 16;
        l.compression = COMPRESSION_ADOBE_DEFLATE;
        // At 17 wide with a tile size of 16, the second tile across holds a single image column.
        fixtures::writeTiff(dir.filePath("float-tiles.tif"), 17, 3, l, ramp);
        l = fixtures::TiffLayout();
        l.bits = 8;
        // Two samples per pixel, stored in separate planes instead of interleaved.
        l.spp = 2;
        l.planar = PLANARCONFIG_SEPARATE;
        fixtures::writeTiff(dir.filePath("u8-alpha.tif"), 4, 3, l, ramp);
        l = fixtures::TiffLayout();
        l.bits = 16;
        l.format = SAMPLEFORMAT_INT;
        l.compression = COMPRESSION_PACKBITS;
        l.pages = 2;
        fixtures::writeTiff(dir.filePath("s16-pages.tif"), 4, 3, l, ramp);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return rawimgfuzz::loadInput(data, size);
}
