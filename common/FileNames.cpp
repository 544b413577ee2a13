#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString placed(const QFileInfo& info, const QString& name, bool absolute)
{
    return absolute ? pathInFolder(info.absolutePath(), name) : name;
}

} // namespace

QString pathInFolder(const QString& folder, const QString& name)
{
    const QString front = QDir(folder).path();
    const QString path = front.endsWith('/') ? front + name : front + '/' + name;
    // A folder that begins with ":" is a folder here, not a resource path.
    return path.startsWith(':') ? "./" + path : path;
}

QString suffixedFileName(const QString& path, const QString& suffix, bool keepOwn, bool absolute)
{
    const QFileInfo info(path);
    const QString own = info.suffix();
    const QString chosen = keepOwn && !own.isEmpty() ? own : suffix;
    return placed(info, info.completeBaseName() + "." + chosen, absolute);
}

QString taggedFileName(const QString& path, const QString& tag, bool absolute)
{
    const QFileInfo info(path);
    return placed(info, info.completeBaseName() + "-" + tag + "." + info.suffix(), absolute);
}

QStringList expandWildcard(const QString& pattern)
{
    const QFileInfo info(pattern);
    // One filter: a blank or semicolon in the name is part of the name.
    QDir dir(info.absolutePath());
    dir.setNameFilters({info.fileName()});
    dir.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList paths;
    for (const QFileInfo& entry : dir.entryInfoList())
        paths << entry.absoluteFilePath();
    return paths;
}
