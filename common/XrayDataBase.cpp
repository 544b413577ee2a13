/*
 * Turns a comma-separated element table into records that can be looked up by symbol or atomic
 * number. A key row tells which column holds which edge, yield or emission line, so it must stand
 * above the element rows that rely on it; columns at fixed places are read without it. An element
 * row becomes one record, stored under both keys. The edge search walks the records of the global
 * table, so it finds nothing until a table has been parsed.
 */
#include "XrayDataBase.h"

#include "TextUtils.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <utility>

XrayDataBase gXrayDataBase;

namespace {

// Column definitions of the key row; -1 marks a column not (yet) defined.
struct ColumnDef {
    QString edge;
    int column = -1;
};

// One emission line takes two columns, energy and rate, which the key row may define in either
// order; addLineDef joins them into one entry.
struct LineDef {
    QString line;
    QString edge;
    int energyColumn = -1;
    int rateColumn = -1;
};

struct TableKeys {
    QList<ColumnDef> edges;
    QList<ColumnDef> yields;
    QList<LineDef> lines;
};

// A missing value is written "="; it and any other text that is no finite
// number read as 0.
double readNumber(const QString& text)
{
    return finiteNumber(text);
}

// Zero, which is also what a missing value reads as, becomes -1, the mark an unfilled record
// starts with.
double readFixedValue(const QString& text)
{
    const double value = readNumber(text);
    return value == 0 ? -1 : value;
}

// 0 where the column is undefined or beyond the end of the line.
double readKeyedValue(const QStringList& fields, int column)
{
    return column >= 0 && column < fields.size() ? readNumber(fields[column]) : 0;
}

// For an unknown name indexOf gives -1, which passes the bound and is returned as it is, so
// callers must test for slot >= 0 before indexing.
int edgeSlot(const QStringList& edgeNames, const QString& edge)
{
    const int slot = int(edgeNames.indexOf(edge));
    return slot < ElementRecord::EdgeCount ? slot : -1;
}

// Differs from a default record, whose Z and weight are -1: both are 0 here.
ElementRecord emptyRecord()
{
    ElementRecord record;
    record.Z = 0;
    record.weight = 0;
    return record;
}

// The first definition of an edge wins; a later one is only logged, with both column numbers.
void addColumnDef(QList<ColumnDef>& defs, const QString& edge, int column, const char* duplicate)
{
    for (const ColumnDef& def : defs) {
        if (def.edge == edge) {
            qDebug().noquote() << duplicate << edge << def.column << column;
            return;
        }
    }
    defs.append({edge, column});
}

// slot is a pointer to member that picks the column to fill, so one function serves energies and
// rates. With E-K-Ka1 in column 30 and Rate-K-Ka1 in column 31, the first call appends an entry
// and the second completes it.
void addLineDef(QList<LineDef>& defs, const QString& edge, const QString& line, int column,
                int LineDef::*slot)
{
    for (LineDef& def : defs) {
        if (def.edge != edge || def.line != line)
            continue;
        if (def.*slot == -1)
            def.*slot = column;
        else
            qDebug().noquote() << "Duplicate line-def" << edge << line << def.*slot << column;
        return;
    }
    LineDef def{line, edge};
    def.*slot = column;
    defs.append(def);
}

void readKeyRow(const QStringList& fields, TableKeys& keys)
{
    // Columns 0 and 1 hold the row's own marks. k is stored unchanged, as element rows are split
    // the same way and indexed with it.
    for (int k = 2; k < fields.size(); ++k) {
        const QStringList parts = fields[k].simplified().split(QLatin1Char('-'));
        const QString& type = parts.first();
        if (type == QLatin1String("AE") && parts.size() == 2)
            addColumnDef(keys.edges, parts[1], k, "Duplicate AE-def");
        else if (type == QLatin1String("w") && parts.size() == 2)
            addColumnDef(keys.yields, parts[1], k, "Duplicate w-def");
        else if (type == QLatin1String("E") && parts.size() == 3)
            addLineDef(keys.lines, parts[1], parts[2], k, &LineDef::energyColumn);
        else if (type == QLatin1String("Rate") && parts.size() == 3)
            addLineDef(keys.lines, parts[1], parts[2], k, &LineDef::rateColumn);
        else if (type != QLatin1String("#"))
            qDebug().noquote() << "unknow type of f-line definition" << fields[k];
    }
}

// Fixed columns: per edge k energy (keV) at 4k+3, C at 4k+5, D at 4k+6; the
// seven main lines (eV) from column 25.
void readFixedColumns(const QStringList& fields, ElementRecord& record)
{
    // The test is on the last column an edge needs. A row of 10 fields fills K (up to column 6)
    // but leaves L1, whose D would be column 10, at -1.
    for (int k = 0; k < ElementRecord::EdgeCount && fields.size() > 4 * k + 6; ++k) {
        record.edgeEnergy[k] = readFixedValue(fields[4 * k + 3]);
        record.coefC[k] = readFixedValue(fields[4 * k + 5]);
        record.coefD[k] = readFixedValue(fields[4 * k + 6]);
    }
    // A missing value gives 0 here, not -1; -1 stays only where the row is too short.
    for (int i = 0; i < ElementRecord::LineCount && fields.size() > 25 + i; ++i)
        record.lineEnergy[i] = readNumber(fields[25 + i]) / 1000;
}

// Keyed columns: edge energies in keV, yields, line energies in eV with rates.
void readKeyedColumns(const QStringList& fields, const TableKeys& keys,
                      const QStringList& edgeNames, ElementRecord& record)
{
    for (const ColumnDef& def : keys.edges) {
        const double energy = readKeyedValue(fields, def.column);
        const int slot = edgeSlot(edgeNames, def.edge);
        // Otherwise the slot keeps its placeholder with the empty name, which findEdgesNear skips.
        if (energy > 0 && slot >= 0)
            record.edges[slot] = {def.edge, energy, QString("%1 %2").arg(record.symbol, def.edge)};
    }
    for (const ColumnDef& def : keys.yields) {
        const double w = readKeyedValue(fields, def.column);
        const int slot = edgeSlot(edgeNames, def.edge);
        if (w > 0 && slot >= 0)
            record.yields[slot] = {def.edge, w};
    }
    for (const LineDef& def : keys.lines) {
        const double energy = readKeyedValue(fields, def.energyColumn);
        const double rate = readKeyedValue(fields, def.rateColumn);
        const int slot = edgeSlot(edgeNames, def.edge);
        // Both numbers are required: a line with only one of its columns defined reads 0 for the
        // other and is dropped.
        if (energy > 0 && rate > 0 && slot >= 0)
            record.lines[slot].append({def.line, def.edge, energy / 1000, rate});
    }
}

ElementRecord readElementRow(const QStringList& fields, const TableKeys& keys,
                             const QStringList& edgeNames)
{
    ElementRecord record;
    // Must be set before readKeyedColumns, which builds the edge labels from it.
    record.symbol = fields[0];
    // Text that is no integer gives 0, and the empty record then takes this one's place in byZ.
    record.Z = fields[1].toInt(nullptr, 10);
    record.weight = readNumber(fields[2]);
    readFixedColumns(fields, record);
    readKeyedColumns(fields, keys, edgeNames, record);
    return record;
}

// A selection sort with a strict comparison: it fixes where edges of equal
// energy end up, which a library sort leaves open.
void sortByEnergy(QList<EdgeRecord>& edges)
{
    for (qsizetype i = 0; i < edges.size(); ++i) {
        qsizetype lowest = i;
        for (qsizetype j = i + 1; j < edges.size(); ++j) {
            if (edges[j].energy < edges[lowest].energy)
                lowest = j;
        }
        // Swapping can reverse equal energies: 5a, 5b, 3 becomes 3, 5b, 5a.
        if (lowest != i)
            std::swap(edges[i], edges[lowest]);
    }
}

} // namespace

bool XrayDataBase::parseElementTable(const QString& path)
{
    edgeNames << QStringLiteral("K") << QStringLiteral("L1") << QStringLiteral("L2")
              << QStringLiteral("L3");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*"));
    TableKeys keys;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().simplified().split(separator);
        // readElementRow uses fields 0 to 2 without a check, and this test is what guarantees
        // them.
        if (fields.size() < 3)
            continue;
        if (!fields[0].isEmpty() && fields[0] != QLatin1String("#")) {
            const ElementRecord record = readElementRow(fields, keys, edgeNames);
            // A later row with the same symbol or atomic number replaces the earlier one under
            // that key.
            bySymbol[record.symbol] = record;
            byZ[record.Z] = record;
        } else if (fields[0] == QLatin1String("#") && fields[1] == QLatin1String("IDLINE")) {
            readKeyRow(fields, keys);
        }
        // Every line of three fields or more leaves the empty record at Z 0
        // and under the empty symbol, so unknown keys always find it.
        const ElementRecord empty = emptyRecord();
        bySymbol[QString()] = empty;
        byZ[0] = empty;
    }
    return true;
}

ElementRecord XrayDataBase::element(const QString& key) const
{
    if (key.isEmpty())
        return byZ.value(0);
    // Symbols come first; a number is parsed only when none matches. So "26" leads to Z 26, while
    // "-3", "0" and "Xx" all end at Z 0.
    const auto found = bySymbol.constFind(key);
    if (found != bySymbol.cend())
        return *found;
    bool ok = false;
    const int z = key.toInt(&ok, 10);
    return byZ.value(ok && z > 0 ? z : 0);
}

QList<EdgeRecord> findEdgesNear(double energy, double tolerance)
{
    QList<EdgeRecord> near;
    for (int z = 1; z <= 110; ++z) {
        const ElementRecord record = gXrayDataBase.element(QString::number(z));
        // An atomic number without a row gives a record with no symbol.
        if (record.symbol.isEmpty())
            continue;
        // Unnamed slots hold no edge, only the placeholder energy -1.
        for (const EdgeRecord& edge : record.edges) {
            // The table is in keV, the arguments in eV. For energy 8980 and tolerance 5, an edge
            // at 8.979 keV is 1 eV away and kept; one exactly 5 eV away is not.
            if (!edge.edge.isEmpty() && std::abs(energy - edge.energy * 1000) < tolerance)
                near.append(edge);
        }
    }
    sortByEnergy(near);
    return near;
}
