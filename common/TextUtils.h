#pragma once
// Line tokenizer and small text helpers shared by every line-oriented reader.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <QStringView>

// The blanks between items: tab, line feed, vertical tab, form feed, carriage
// return and space. Other Unicode spaces (U+3000 in Japanese paths, U+00A0)
// are part of an item.
bool isItemBlank(QChar c);

// Walks a line item by item without copying it: blanks separate items, a
// double-quoted item is the text between the quotes. An unbalanced quote is
// reported once per walk, with the line as it stood when that item was asked
// for (the line a takeItem call is handed).
class LineItems {
public:
    explicit LineItems(QStringView line) : line_(line) {}

    // Skips blanks; true when no item is left.
    bool atEnd();
    // The next item, empty when none is left; a view into the line.
    QStringView next();
    // What follows the last item taken, from the character after it.
    QStringView rest() const { return line_.mid(pos_); }

private:
    void warn(const char* text, qsizetype from);

    QStringView line_;
    qsizetype pos_ = 0;
    bool warned_ = false;
};

// Splits off the next item of line (as LineItems does) and returns what is
// left of the line after it.
QString takeItem(const QString& line, QString& item);

// The text as a number, 0 when it is none or not finite ("nan", "inf",
// "1e999"): what every number read from a user or a file goes through. ok,
// when given, tells whether the text was a finite number.
double finiteNumber(QStringView text, bool* ok = nullptr);

// Returns the line before the first '#' outside quotes and sets comment to the
// text after it; apostrophes and double quotes flip one shared in-quotes flag.
QString splitComment(const QString& line, QString& comment);
QString stripComment(const QString& line);
bool isBlankLine(const QString& line);
bool isCommentLine(const QString& line);

bool startsWithKey(const QString& line, const QString& key);
QStringList itemsAfterKey(const QString& line, const QString& key);
bool takeItemsAfterKey(const QString& line, QStringList& items, int n, const QString& key);

// Reads "background-color: rgb(r, g, b)"; missing or non-integer parts are 0.
QList<int> styleSheetRgb(const QString& text);
QColor colorFromStyleSheet(const QString& text);
