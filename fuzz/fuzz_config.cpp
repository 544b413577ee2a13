// Arbitrary bytes as a configuration file. The target keeps a few files of its
// own beside the input (in fuzz_config_files/ under the working directory, so
// that a finding replays from where it was found), and the seeds INCLUDE them
// and the input itself: every cycle must end at the guard.
#include "Config.h"
#include "FuzzSupport.h"

#include <QDir>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

const char* const filesDir = "fuzz_config_files";

QString inputPath()
{
    return QString("%1/input.cfg").arg(filesDir);
}

void writeIncludedFiles()
{
    QDir().mkpath(filesDir);
    fuzzsupport::writeFile(QString("%1/a.cfg").arg(filesDir),
                           "CRYSTAL \"Si(111)\" 3.1355316\nINCLUDE fuzz_config_files/b.cfg\n");
    fuzzsupport::writeFile(QString("%1/b.cfg").arg(filesDir),
                           "%COMMENT 1\nhidden 1\n%COMMENT 0\nINCLUDE fuzz_config_files/input.cfg\n"
                           "INCLUDE ./fuzz_config_files/a.cfg\n");
}

void writeSeeds(const QDir& dir)
{
    fuzzsupport::writeFile(dir.filePath("self.cfg"), "DataRoot \"./\"\nINCLUDE fuzz_config_files/input.cfg\n");
    fuzzsupport::writeFile(dir.filePath("cycle.cfg"),
                           "INCLUDE fuzz_config_files/a.cfg # through b back to here\nPXC_REF 'a b'.dat 0.0\n");
    fuzzsupport::writeFile(dir.filePath("plain.cfg"), "PXC_ELEM Cu\nRXC_OUTDIR \"/data/out\" S3 1\n"
                           "INCLUDE missing.cfg\nCRYSTAL \"Ge(111)\" 3.2663822\n");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::initialize(argc, argv, writeSeeds);
    writeIncludedFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::writeFile(inputPath(), QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Config config;
    if (!config.readConfig(inputPath()))
        std::abort();
    config.rests("crystal");
    config.value("pxc_elem", "Cu");
    config.rest("RXC_OUTDIR", "");
    return 0;
}
