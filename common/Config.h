#pragma once
// Key/value settings store filled from the command line and configuration
// files. Every key is kept twice: as written (exact-case lookups) and
// upper-cased (case-insensitive lookups); a later entry replaces an earlier
// one in both tables while rests() still sees every entry.
#include <QString>
#include <QStringList>

class Args {
public:
    void parseArgs(int argc, char** argv);
    void addEntry(const QString& name, const QString& value, const QString& rest);

    bool hasKey(const QString& key) const;
    QString value(const QString& key, const QString& def) const;
    QString exactValue(const QString& key, const QString& def) const;
    QString valueOfKeys(const QString& def, const QString& key1, const QString& key2,
                        const QStringList& moreKeys) const;
    QString rest(const QString& key, const QString& def) const;
    QStringList rests(const QString& key) const;

private:
    QStringList keys;
    QStringList values;
    QStringList restsOfKeys;
    QStringList upperKeys;
    QStringList upperValues;
    QStringList upperRests;
    QStringList entryUpperNames;
    QStringList entryRests;
};

class Config : public Args {
public:
    void init(int argc, char** argv, bool readNow, const QString& defaultPath,
              const QStringList& pathOptions);
    // Reads one configuration file (with its INCLUDE files); false when it
    // cannot be opened.
    bool readConfig(const QString& path);
    void appendEntry(const QString& name, const QString& value, const QString& rest,
                     const QString& comment);

private:
    bool readConfigFile(const QString& path, QStringList& readingStack);

    QString configPath;
};

extern Config gConfig;
