#pragma once
// Output file names derived from an input file name, a name joined to its
// folder, and wildcard expansion.
#include <QString>
#include <QStringList>

// The folder, "/" and the name, also for a name that begins with ":" or "/"
// (which QDir::filePath hands back alone). An empty folder is the current one.
QString pathInFolder(const QString& folder, const QString& name);

// Directory, complete base name, "." and a suffix: the path's own suffix when
// keepOwn is set and the path has one, else the given suffix. The file name
// only unless absolute is set.
QString suffixedFileName(const QString& path, const QString& suffix, bool keepOwn, bool absolute);

// Directory, complete base name, "-", tag, "." and the path's own suffix (which
// may be empty, leaving a trailing "."). The file name only unless absolute is set.
QString taggedFileName(const QString& path, const QString& tag, bool absolute);

// Absolute paths of the files and directories in the pattern's directory whose
// names match its file-name part, by name with case ignored; "." and ".." are
// never listed.
QStringList expandWildcard(const QString& pattern);
