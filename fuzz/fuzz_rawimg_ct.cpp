// RawImg::load on CT slice text files.
#include "../tests/common/RawImgFixtures.h"
#include "RawImgFuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::initialize(argc, argv, [](const QDir& dir) {
        // Uneven rows on purpose: "0 1" lacks the third column and "x" is no number.
        fixtures::writeFile(dir.filePath("ct.txt"),
                            fixtures::ctBytes("0", "2", "0", "1",
                                              {"0 0 0.002", "1 0 -0.004", "2 0 1e-2", "0 1", "1 1 +0.5", "2 1 x"}));
        // Rows end in a carriage return, some are split by tabs, and the first two columns hold
        // letters.
        fixtures::writeFile(dir.filePath("ct-crlf.txt"),
                            fixtures::ctBytes("3", "4", "7", "8", {"a b 1\r", "a b 2\r", "a\tb\t3\r", "a b 4\r"}));
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The result is 0 for refused and loaded input alike; only a crash is a finding.
    return rawimgfuzz::loadInput(data, size);
}
