#pragma once
// Line tokenizer and small text helpers shared by every line-oriented reader.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// Splits off the next blank-separated item (double quotes group an item) and
// returns what is left of the line after it.
QString takeItem(const QString& line, QString& item);

// Returns the line before the first '#' outside quotes and sets comment to the
// text after it; apostrophes and double quotes flip one shared in-quotes flag.
QString splitComment(const QString& line, QString& comment);
QString stripComment(const QString& line);
bool isBlankLine(const QString& line);
bool isCommentLine(const QString& line);

bool startsWithKey(const QString& line, const QString& key);
QStringList itemsAfterKey(const QString& line, const QString& key);
bool takeItemsAfterKey(const QString& line, QStringList& items, int n, const QString& key);

// The text as a number; fallback when it is not one or not finite ("nan",
// "inf", "1e999"), so no user or file text can put such a value into an item.
double finiteNumber(const QString& text, double fallback = 0);

// Reads "background-color: rgb(r, g, b)"; missing or non-integer parts are 0.
QList<int> styleSheetRgb(const QString& text);
QColor colorFromStyleSheet(const QString& text);
