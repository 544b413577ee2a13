/*
 * Fills a key/value store from the command line and configuration files, and can append entries to
 * a file. init parses the command line first because the file's path may come from it; the file is
 * read next, so its entries replace earlier ones of the same name. Both sources go through
 * addEntry, which keeps the exact-case table, the upper-case table and the list of all entries in
 * step.
 */
#include "Config.h"

#include "TextUtils.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

Config gConfig;

namespace {

// A word after a key is its value unless it looks like another option; "-5"
// and "-.5" are numbers, not options.
bool isOptionWord(const QString& word)
{
    if (!word.startsWith(QLatin1Char('-')))
        return false;
    if (word.size() < 2)
        return true;
    const QChar second = word[1];
    return !(second == QLatin1Char('.') || second.isNumber());
}

// The three lists are parallel, with index i being one entry. A known name is replaced in place,
// so names holds no duplicates.
void setIn(QStringList& names, QStringList& values, QStringList& rests, const QString& name,
           const QString& value, const QString& rest)
{
    const qsizetype i = names.indexOf(name);
    if (i >= 0) {
        values[i] = value;
        rests[i] = rest;
    } else {
        names << name;
        values << value;
        rests << rest;
    }
}

} // namespace

void Args::parseArgs(int argc, char** argv)
{
    QStringList words;
    for (int i = 0; i < argc; ++i)
        words << QString::fromUtf8(argv[i]);

    // "-size 3 4 -v" yields key -size with value "3" and rest "3 4", then -v with an empty value.
    // Words before the first key are skipped.
    qsizetype i = 0;
    while (i < words.size()) {
        if (!words[i].startsWith(QLatin1Char('-'))) {
            ++i;
            continue;
        }
        const QString key = words[i];
        QString value;
        if (i + 1 < words.size() && !isOptionWord(words[i + 1]))
            value = words[i + 1];
        qsizetype j = i + 1;
        QStringList restWords;
        while (j < words.size() && !words[j].startsWith(QLatin1Char('-')))
            restWords << words[j++];
        addEntry(key, value, restWords.join(QLatin1Char(' ')));
        i = j;
    }
}

// After "Gain" with 1 and "GAIN" with 2, exactValue of "Gain" is still 1, while value of "gain" is
// 2.
void Args::addEntry(const QString& name, const QString& value, const QString& rest)
{
    const QString upper = name.toUpper();
    setIn(keys, values, restsOfKeys, name, value, rest);
    setIn(upperKeys, upperValues, upperRests, upper, value, rest);
    entryUpperNames << upper;
    entryRests << rest;
}

bool Args::hasKey(const QString& key) const
{
    return keys.contains(key);
}

QString Args::value(const QString& key, const QString& def) const
{
    // The default stands in only for an absent key; a key given without a value returns an empty
    // string.
    const qsizetype i = upperKeys.indexOf(key.toUpper());
    return i >= 0 ? upperValues[i] : def;
}

QString Args::exactValue(const QString& key, const QString& def) const
{
    const qsizetype i = keys.indexOf(key);
    return i >= 0 ? values[i] : def;
}

// Each result is the default of the next lookup, so the last key present wins, even with an empty
// value: key1 = a and key2 = b give b.
QString Args::valueOfKeys(const QString& def, const QString& key1, const QString& key2,
                          const QStringList& moreKeys) const
{
    QString result = value(key1, def);
    result = value(key2, result);
    for (const QString& k : moreKeys)
        result = value(k, result);
    return result;
}

QString Args::rest(const QString& key, const QString& def) const
{
    const qsizetype i = upperKeys.indexOf(key.toUpper());
    return i >= 0 ? upperRests[i] : def;
}

QStringList Args::rests(const QString& key) const
{
    const QString upper = key.toUpper();
    QStringList result;
    for (qsizetype i = 0; i < entryUpperNames.size(); ++i)
        if (entryUpperNames[i] == upper)
            result << entryRests[i];
    return result;
}

void Config::init(int argc, char** argv, bool readNow, const QString& defaultPath,
                  const QStringList& pathOptions)
{
    parseArgs(argc, argv);
    // While this is empty, appendEntry stores in memory only.
    configPath.clear();
    QString path = defaultPath;
    // The last of these options that was given wins; if it has no value, the path is empty and no
    // file is read.
    for (const QString& option : pathOptions)
        path = value(option, path);
    if (readNow && !path.isEmpty())
        readConfig(path);
}

bool Config::readConfig(const QString& path)
{
    QStringList readingStack;
    return readConfigFile(path, readingStack);
}

bool Config::readConfigFile(const QString& path, QStringList& readingStack)
{
    configPath = path;
    QFile file(path);
    // The system ends a name at a NUL, so such a name would open another
    // file than it says, one that cycle detection cannot recognise.
    if (path.contains(QChar(0)) || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << "Can't open config file : " + path;
        configPath.clear();
        return false;
    }
    // A file that includes itself, directly or through others, is read once.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path resolves links and dots, so two spellings of one file compare equal.
    const QString identity = canonical.isEmpty() ? path : canonical;
    if (readingStack.contains(identity)) {
        qDebug().noquote() << "Config file already being read, INCLUDE ignored : " + path;
        return false;
    }
    readingStack << identity;

    bool inBlockComment = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = stripComment(in.readLine());
        if (line.simplified().isEmpty())
            continue;
        QString key;
        const QString rest = takeItem(line, key);
        QString value;
        takeItem(rest, value);
        const QString upperKey = key.toUpper();
        // Tested before the block check, or the line that ends a block would itself be skipped.
        // Value 1 opens a block and any other value closes it.
        if (upperKey == QLatin1String("%COMMENT")) {
            bool ok = false;
            inBlockComment = value.toInt(&ok) == 1 && ok;
            continue;
        }
        if (inBlockComment)
            continue;
        // Included entries are added at this point, so later lines of this file override them. The
        // result is ignored: an included file that cannot be opened does not stop this one.
        if (upperKey == QLatin1String("INCLUDE"))
            readConfigFile(value, readingStack);
        else
            addEntry(key, value, rest);
    }
    // Only files still being read stay listed, so the same file may be included again further on.
    readingStack.removeLast();
    return true;
}

void Config::appendEntry(const QString& name, const QString& value, const QString& rest,
                         const QString& comment)
{
    // Stored first, so the entry holds in memory even when the file cannot be written.
    addEntry(name, value, rest);
    if (configPath.isEmpty())
        return;
    QFile file(configPath);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        qDebug().noquote() << "Can't open config file : " + configPath;
        return;
    }
    QTextStream out(&file);
    // A single arg call fills all places at once, so a "%1" inside a value is written as it
    // stands.
    out << QString("%1\t%2 %3\t # %4\n").arg(name, value, rest, comment);
}
