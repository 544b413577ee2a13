/*
 * Cuts lines into blank-separated or quoted items, strips '#' comments and turns fragments into
 * numbers and colours. LineItems carries a position through one line; takeItem starts a fresh walk
 * for a single item and returns the remainder, which itemsAfterKey feeds in again until nothing is
 * left. Unusable input gives a fallback value.
 */
#include "TextUtils.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

bool isItemBlank(QChar c)
{
    // What \s matches without Unicode properties.
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

bool LineItems::atEnd()
{
    while (pos_ < line_.size() && isItemBlank(line_[pos_]))
        ++pos_;
    return pos_ >= line_.size();
}

QStringView LineItems::next()
{
    // Taken before atEnd() skips blanks, so a warning shows the line from where this call began.
    const qsizetype from = pos_;
    if (atEnd())
        return {};
    const qsizetype f = pos_;
    if (line_[f] == QLatin1Char('"')) {
        const qsizetype close = line_.indexOf(QLatin1Char('"'), f + 1);
        if (close < 0) {
            warn("In a line [%1] item is started from quote but not ended by quote", from);
            pos_ = line_.size();
            return line_.mid(f + 1);
        }
        // The next item may start right after the closing quote: "a b"c gives a b, then c.
        pos_ = close + 1;
        return line_.mid(f + 1, close - f - 1);
    }
    qsizetype e = f;
    while (e < line_.size() && !isItemBlank(line_[e]))
        ++e;
    pos_ = e;
    const QStringView item = line_.mid(f, e - f);
    if (item.endsWith(QLatin1Char('"')))
        warn("In a line [%1] item is started from not quote but ended by quote", from);
    return item;
}

void LineItems::warn(const char* text, qsizetype from)
{
    // A damaged line of many items would otherwise print itself per item.
    if (!warned_)
        qDebug().noquote() << QString(text).arg(line_.mid(from));
    warned_ = true;
}

// line and item must be different strings: items is a view into line, and assigning item would
// replace the text it still reads.
QString takeItem(const QString& line, QString& item)
{
    LineItems items(line);
    item = items.next().toString();
    return items.rest().toString();
}

double finiteNumber(QStringView text, bool* ok)
{
    bool isNumber = false;
    const double v = text.toDouble(&isNumber);
    const bool finite = isNumber && std::isfinite(v);
    if (ok)
        *ok = finite;
    return finite ? v : 0;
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
    // Without a '#' outside quotes, comment keeps the value the caller passed in.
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
    // items is filled even when it holds fewer than n, but stays untouched when the key does not
    // match.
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
    // Without a closing bracket the rest of the text is read: "10, x, 30" gives 10, 0, 30.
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
    // A part outside 0 to 255 gives an invalid colour, while text without the prefix gives black
    // from the three zeros.
    for (int v : c)
        if (v < 0 || v > 255)
            return QColor();
    return QColor(c[0], c[1], c[2]);
}
