#include "TextUtils.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

namespace {

bool isBlank(QChar c)
{
    // Matches what the regular-expression class \s accepts.
    return c.isSpace();
}

} // namespace

QString takeItem(const QString& line, QString& item)
{
    item.clear();
    const qsizetype n = line.size();
    qsizetype f = 0;
    while (f < n && isBlank(line[f]))
        ++f;
    if (f >= n)
        return QString();

    if (line[f] == QLatin1Char('"')) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), f + 1);
        if (close < 0) {
            qDebug().noquote()
                << QString("In a line [%1] item is started from quote but not ended by quote").arg(line);
            item = line.mid(f + 1);
            return QString();
        }
        item = line.mid(f + 1, close - f - 1);
        return line.mid(close + 1);
    }

    qsizetype e = f;
    while (e < n && !isBlank(line[e]))
        ++e;
    item = line.mid(f, e - f);
    if (item.endsWith(QLatin1Char('"')))
        qDebug().noquote()
            << QString("In a line [%1] item is started from not quote but ended by quote").arg(line);
    return e < n ? line.mid(e) : QString();
}

QString splitComment(const QString& line, QString& comment)
{
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (c == QLatin1Char('#') && !inQuotes) {
            comment = line.mid(i + 1);
            return line.left(i);
        }
    }
    return line;
}

QString stripComment(const QString& line)
{
    QString comment;
    return splitComment(line, comment);
}

bool isBlankLine(const QString& line)
{
    return stripComment(line).simplified().isEmpty();
}

bool isCommentLine(const QString& line)
{
    const QString s = line.simplified();
    return s.isEmpty() || s.startsWith(QLatin1Char('#'));
}

bool startsWithKey(const QString& line, const QString& key)
{
    return line.size() >= key.size() && line.left(key.size()) == key;
}

QStringList itemsAfterKey(const QString& line, const QString& key)
{
    QStringList items;
    QString rest = line.mid(key.size());
    while (!rest.isEmpty()) {
        QString item;
        rest = takeItem(rest, item);
        items << item;
    }
    return items;
}

bool takeItemsAfterKey(const QString& line, QStringList& items, int n, const QString& key)
{
    if (!startsWithKey(line, key))
        return false;
    items = itemsAfterKey(line, key);
    return items.size() >= n;
}

QList<int> styleSheetRgb(const QString& text)
{
    static const QString prefix = QStringLiteral("background-color: rgb(");
    QList<int> rgb{0, 0, 0};
    const qsizetype start = text.indexOf(prefix);
    if (start < 0)
        return rgb;
    const qsizetype from = start + prefix.size();
    const qsizetype close = text.indexOf(QLatin1Char(')'), from);
    QString inner = text.mid(from, close < 0 ? -1 : close - from);
    inner.replace(QLatin1Char(','), QLatin1Char(' '));
    const QStringList parts = inner.simplified().split(QRegularExpression(QStringLiteral("\\s+")));
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        const int v = parts[i].toInt(&ok);
        rgb[i] = ok ? v : 0;
    }
    return rgb;
}

QColor colorFromStyleSheet(const QString& text)
{
    const QList<int> c = styleSheetRgb(text);
    for (int v : c)
        if (v < 0 || v > 255)
            return QColor();
    return QColor(c[0], c[1], c[2]);
}

double finiteNumber(const QString& text, double fallback)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}
