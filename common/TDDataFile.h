#pragma once
// The 2dData file: a Latin-1 header of "KEY: value" lines, zero-padded to
// the next multiple of 256 bytes strictly above its length, then the values
// as little-endian doubles and one validity byte per pixel.
#include "AddInfo.h"

#include <QList>
#include <QString>

struct TDDataHeader {
    bool ok = false;
    qint64 headerSize = 0;
    int width = 0;
    int height = 0;
    QString id;
    double minW0 = 1e300;
    double minWO0 = 1e300;
    double maxW0 = -1e300;
    double maxWO0 = -1e300;
    QList<AddInfo*> addInfos; // owned until handed over

    TDDataHeader() = default;
    ~TDDataHeader();
    TDDataHeader(const TDDataHeader&) = delete;
    TDDataHeader& operator=(const TDDataHeader&) = delete;
};

// True when path is a 2dData file whose header is sound: it starts with
// "2dData", its header size lies between 64 and the file size, its width and
// height are non-negative and the file holds the blocks they announce. Fills
// header only then.
bool read2dDataHeader(TDDataHeader& header, const QString& path);
