/*
 * Turns a run condition into setup text and back. Writing checks the texts first, builds the lines
 * in memory and then sends them out in one go; reading collects the lines into an Args table and
 * lets SetupReader move them into the fields, where an absent or unreadable value leaves the field
 * as it was. Both directions share the key tables for plain texts, while knownKeys decides which
 * lines the reader accepts. Reference rows are handled as plain PXCondRef records, without
 * touching refs.
 */
#include "pinkxafs/PXCond.h"

#include "Config.h"
#include "TextUtils.h"

#include <QDebug>
#include <QLocale>
#include <QTextStream>

namespace {

// Runs during static initialisation, so that the type is known to the meta-object system by name
// before a signal carries it. The variable exists just to hold that call.
[[maybe_unused]] const int pxCondTypeId = qRegisterMetaType<PXCond>("PXCond");

// With the flag on, "Cu" and 7 give "Cu-000007"; with it off the name is returned as it stands.
// The padding to six digits keeps the names in index order when they are sorted as text.
QString derivedBaseName(bool autoBaseName, const QString& base0, int index)
{
    if (!autoBaseName)
        return base0;
    return QString("%1-%2").arg(base0).arg(QString::asprintf("%06d", index));
}

// Every item of a rest of a line; an empty pair of quotes is an empty item.
QStringList itemsOf(const QString& rest)
{
    QStringList items;
    LineItems walk(rest);
    while (!walk.atEnd())
        items << walk.next().toString();
    return items;
}

// Does no escaping, so the text must hold neither a double quote nor a line break; writeWithRows
// checks that before it calls here.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString flag(bool f)
{
    return f ? QStringLiteral("1") : QStringLiteral("0");
}

// Shortest text that reads back to the same double.
QString exactNumber(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Tells the user that a value was present but unusable, and that the field kept its earlier
// content.
void notRead(const QString& key, const QString& value)
{
    qDebug().noquote() << QString("Setup value not read, kept : %1 %2").arg(key, value);
}

// Accepts integers equal to 0 or 1: "01" gives true, while "2" and "true" return false and leave f
// alone.
bool parseFlag(const QString& text, bool& f)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || (v != 0 && v != 1))
        return false;
    f = v == 1;
    return true;
}

// A finite number replaces field; anything else leaves it.
bool parseNumber(const QString& text, double& field)
{
    bool ok = false;
    const double v = finiteNumber(text, &ok);
    if (ok)
        field = v;
    return ok;
}

// toInt gives 0 on failure, so n is assigned after the check and a bad text cannot overwrite it
// with 0.
bool parseInt(const QString& text, int& n)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        return false;
    n = v;
    return true;
}

// The setup keys of a condition and how their first item reaches the record.
// Keys shared with the configuration carry the same meaning there.
struct TextKey {
    const char* key;
    // A pointer to member lets one loop serve reading and writing: this->*field is the text to
    // write or the place to fill.
    QString PXCond::*field;
};

// A table of its own is needed because a pointer to a member of LcfCond is a different type from
// one of PXCond.
struct LcfTextKey {
    const char* key;
    QString LcfCond::*field;
};

// write and read both walk this table, so a text added here is saved and loaded together. Its key
// must also be in knownKeys, and its field in the check list of writeWithRows.
const TextKey textKeys[] = {
    {"PXS_I1_FILE", &PXCond::i1File},
    {"PXC_I0_FILE", &PXCond::i0File},
    {"PXC_MASK_FILE", &PXCond::maskFile},
    {"PXC_I0_CA_FILE", &PXCond::i0CAFile},
};

const LcfTextKey lcfTextKeys[] = {
    {"PXS_INT_RANGE_X", &LcfCond::intRangeX},   {"PXS_INT_RANGE_Y", &LcfCond::intRangeY},
    {"PXS_A_STEP_X", &LcfCond::aStepX},         {"PXS_A_STEP_Y", &LcfCond::aStepY},
    {"PXS_CR_DMUT_MAX", &LcfCond::crDMutMax},   {"PXS_CR_DMUT_MIN", &LcfCond::crDMutMin},
    {"PXS_CR_RATIO_MAX", &LcfCond::crRatioMax}, {"PXS_CR_RATIO_MIN", &LcfCond::crRatioMin},
};

// The gate for reading: a key that is written but not listed here would be reported as unknown and
// dropped before PXCond::read could see it.
const char* const knownKeys[] = {
    "PXS_I1_FILE", "PXC_I0_FILE", "PXC_MASK_FILE", "PXC_I0_CA_FILE", "PXC_DO_CA_MATCHING",
    "PXC_CA_MIN_AREA", "PXC_CA_TH_PC", "PXC_CA_SHOW_BB", "PXC_CA_DO_PAINT", "PXC_CA_FIND_MAX",
    "PXC_CA_SHOW_ON_IMG", "PXC_PINK_SPECTRUM", "PXC_ELEM", "PXC_CORE", "PXC_STAGE_ANGLE",
    "PXS_INT_RANGE_X", "PXS_INT_RANGE_Y", "PXS_A_STEP_X", "PXS_A_STEP_Y", "PXS_CR_DMUT_MAX",
    "PXS_CR_DMUT_MIN", "PXS_CR_RATIO_MAX", "PXS_CR_RATIO_MIN", "PXS_CR_DMUT_FIX",
    "PXS_CR_RATIO_FIX", "RXC_OUTDIR", "PXS_AUTO_BASE_NAME", "PXS_OUT_BASE_NAME",
    "PXS_NEXT_TARGET_IDX", "PXS_REMOVE_LCFA", "PXS_EXEC_LCFA", "PXS_REF_ROWS", "PXC_REF",
};

// Compares exactly with upper-case names, so the caller converts the key first; that makes the
// test accept keys in any case.
bool isKnownKey(const QString& upperKey)
{
    for (const char* k : knownKeys)
        if (upperKey == QLatin1String(k))
            return true;
    return false;
}

// Reads the setup lines into a table of their own; whole-line "#" comments only,
// so a "#" inside a quoted path stays part of it. A configuration file read as
// a setup keeps its %COMMENT blocks skipped, as the configuration reader does.
Args readSetupLines(QTextStream& in)
{
    Args args;
    bool inBlockComment = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        LineItems walk(line);
        // Blank lines and comment lines are passed over before a key is taken from them.
        if (walk.atEnd() || walk.rest().startsWith(QLatin1Char('#')))
            continue;
        QString key;
        const QString rest = takeItem(line, key);
        // Tested before the block check below, or the line that ends a block would be skipped with
        // its content. "%COMMENT 1" starts a block; "%COMMENT 0", another number or no number ends
        // it.
        if (key.toUpper() == QLatin1String("%COMMENT")) {
            QString value;
            takeItem(rest, value);
            bool ok = false;
            inBlockComment = value.toInt(&ok) == 1 && ok;
            continue;
        }
        if (inBlockComment)
            continue;
        // An unknown key costs one debug line and the reading goes on, so a file with foreign
        // entries still loads.
        if (!isKnownKey(key.toUpper())) {
            qDebug().noquote() << "Setup key not known, ignored : " + key;
            continue;
        }
        QString value;
        takeItem(rest, value);
        // Keeps both forms: the first item for keys with a single value, and the whole rest for
        // RXC_OUTDIR and PXC_REF, which carry several items in a line.
        args.addEntry(key, value, rest);
    }
    return args;
}

// Gives the fields their values under one rule: an absent key changes nothing, and a value that
// cannot be parsed is reported and changes nothing either.
class SetupReader {
public:
    explicit SetupReader(const Args& args) : args(args) {}

    // Asks for the lines rather than the value, so that a key given with an empty text can be told
    // from a key that is not there.
    bool has(const char* key) const { return !args.rests(key).isEmpty(); }
    QString value(const char* key) const { return args.value(key, QString()); }

    // No value is refused here; a key present with "" empties the field, which is how a cleared
    // text survives saving and loading.
    void text(const char* key, QString& field) const
    {
        if (has(key))
            field = value(key);
    }
    void flagOf(const char* key, bool& field) const
    {
        if (has(key) && !parseFlag(value(key), field))
            notRead(key, value(key));
    }
    void intOf(const char* key, int& field) const
    {
        if (has(key) && !parseInt(value(key), field))
            notRead(key, value(key));
    }
    void numberOf(const char* key, double& field) const
    {
        if (has(key) && !parseNumber(value(key), field))
            notRead(key, value(key));
    }

    // A reference, so the table must outlive the reader; in PXCond::read both are locals and the
    // table is declared first.
    const Args& args;
};

// Items are taken by position: file, dE, use, isVictreen. Missing or unreadable ones keep the
// defaults of PXCondRef, so a line with "a.dat" 0.5 0 gives dE 0.5, use false and isVictreen true.
PXCondRef refRowOf(const QStringList& items)
{
    PXCondRef row;
    if (!items.isEmpty())
        row.file = items[0];
    if (items.size() > 1 && !parseNumber(items[1], row.dE))
        notRead("PXC_REF", items[1]);
    if (items.size() > 2 && !parseFlag(items[2], row.use))
        notRead("PXC_REF", items[2]);
    if (items.size() > 3 && !parseFlag(items[3], row.isVictreen))
        notRead("PXC_REF", items[3]);
    return row;
}

} // namespace

// Delegates so that outBaseName is derived here too: with an empty base, the automatic name on and
// index 0 it becomes "-000000".
PXCond::PXCond()
    : PXCond(QString(), QString(), QString(), false, QString(), CACond(), PinkScanCond(), nullptr,
             LcfCond(), QString(), true, QString(), 0, true, true, true)
{
}

// The names in the initialisers' brackets are the parameters, not the members, so outBaseName does
// not depend on the order in which the members are declared.
PXCond::PXCond(const QString& i1File, const QString& i0File, const QString& maskFile, bool doCAM,
               const QString& i0CAFile, const CACond& caCond, const PinkScanCond& pinkScanCond,
               LCFReferences* refs, const LcfCond& lcfCond, const QString& outDir,
               bool autoBaseName, const QString& outBaseName0, int nextTargetIdx, bool removeLCFA,
               bool outInEachDir, bool execLCFA)
    : i1File(i1File), i0File(i0File), maskFile(maskFile), i0CAFile(i0CAFile), doCAM(doCAM),
      caCond(caCond), pinkScanCond(pinkScanCond), refs(refs), lcfCond(lcfCond), outDir(outDir),
      autoBaseName(autoBaseName), outBaseName0(outBaseName0),
      outBaseName(derivedBaseName(autoBaseName, outBaseName0, nextTargetIdx)),
      nextTargetIdx(nextTargetIdx), removeLCFA(removeLCFA), outInEachDir(outInEachDir),
      execLCFA(execLCFA)
{
}

bool PXCond::writeWithRows(QTextStream& out, const QList<PXCondRef>& rows) const
{
    // Each text that goes out in quotes is listed with the name shown in the refusal. A new text
    // field belongs here as well as in the output below, otherwise a quote or line break in it
    // would go unnoticed.
    QList<QPair<QString, QString>> texts{
        {"i1File", i1File}, {"i0File", i0File}, {"maskFile", maskFile}, {"i0CAFile", i0CAFile},
        {"pinkScanFile", pinkScanCond.pinkScanFile}, {"elem", pinkScanCond.elem},
        {"core", pinkScanCond.core}, {"stageAngle", pinkScanCond.stageAngle},
        {"intRangeX", lcfCond.intRangeX}, {"intRangeY", lcfCond.intRangeY},
        {"aStepX", lcfCond.aStepX}, {"aStepY", lcfCond.aStepY},
        {"crDMutMax", lcfCond.crDMutMax}, {"crDMutMin", lcfCond.crDMutMin},
        {"crRatioMax", lcfCond.crRatioMax}, {"crRatioMin", lcfCond.crRatioMin},
        {"outDir", outDir}, {"outBaseName0", outBaseName0}, {"outBaseName", outBaseName}};
    // Numbered from 0, so the second row is reported as "reference 1 file".
    for (qsizetype i = 0; i < rows.size(); ++i)
        texts.append({QString("reference %1 file").arg(i), rows[i].file});
    for (const auto& t : texts) {
        if (t.second.contains(QLatin1Char('"'))) {
            qDebug().noquote() << "Setup not saved, double quote in : " + t.first;
            return false;
        }
        if (t.second.contains(QLatin1Char('\n')) || t.second.contains(QLatin1Char('\r'))) {
            qDebug().noquote() << "Setup not saved, line break in : " + t.first;
            return false;
        }
    }

    // Collected in a string first; out receives nothing until the whole text is complete.
    QString text;
    QTextStream s(&text);
    s << "# Tarnic Pink-XAFS setup\n";
    for (const TextKey& k : textKeys)
        s << k.key << ' ' << quoted(this->*k.field) << '\n';
    s << "PXC_DO_CA_MATCHING " << flag(doCAM) << '\n';
    s << "PXC_CA_MIN_AREA " << caCond.minArea << '\n';
    s << "PXC_CA_TH_PC " << exactNumber(caCond.thPC) << '\n';
    s << "PXC_CA_SHOW_BB " << flag(caCond.showBB) << '\n';
    s << "PXC_CA_DO_PAINT " << flag(caCond.doPaint) << '\n';
    s << "PXC_CA_FIND_MAX " << flag(caCond.findMax) << '\n';
    s << "PXC_CA_SHOW_ON_IMG " << flag(caCond.showOnImg) << '\n';
    s << "PXC_PINK_SPECTRUM " << quoted(pinkScanCond.pinkScanFile) << '\n';
    s << "PXC_ELEM " << quoted(pinkScanCond.elem) << '\n';
    s << "PXC_CORE " << quoted(pinkScanCond.core) << '\n';
    s << "PXC_STAGE_ANGLE " << quoted(pinkScanCond.stageAngle) << '\n';
    for (const LcfTextKey& k : lcfTextKeys)
        s << k.key << ' ' << quoted(lcfCond.*k.field) << '\n';
    s << "PXS_CR_DMUT_FIX " << flag(lcfCond.crDMutFix) << '\n';
    s << "PXS_CR_RATIO_FIX " << flag(lcfCond.crRatioFix) << '\n';
    // Three items share this key, and read takes them back by position, so their order must stay
    // the same on both sides.
    s << "RXC_OUTDIR " << quoted(outDir) << ' ' << quoted(outBaseName0) << ' '
      << flag(outInEachDir) << '\n';
    s << "PXS_AUTO_BASE_NAME " << flag(autoBaseName) << '\n';
    s << "PXS_OUT_BASE_NAME " << quoted(outBaseName) << '\n';
    s << "PXS_NEXT_TARGET_IDX " << nextTargetIdx << '\n';
    s << "PXS_REMOVE_LCFA " << flag(removeLCFA) << '\n';
    s << "PXS_EXEC_LCFA " << flag(execLCFA) << '\n';
    // Marks that the rows below are all of them, also when there are none.
    s << "PXS_REF_ROWS " << rows.size() << '\n';
    for (const PXCondRef& r : rows)
        s << "PXC_REF " << quoted(r.file) << ' ' << exactNumber(r.dE) << ' ' << flag(r.use) << ' '
          << flag(r.isVictreen) << '\n';
    s.flush();
    out << text;
    // Pushes the text on to the device, so that a failed write shows in the status returned below.
    out.flush();
    return out.status() == QTextStream::Ok;
}

// Works on top of the present content, so the caller decides what absent keys fall back to.
void PXCond::read(QTextStream& in)
{
    const Args args = readSetupLines(in);
    const SetupReader r(args);
    for (const TextKey& k : textKeys)
        r.text(k.key, this->*k.field);
    r.flagOf("PXC_DO_CA_MATCHING", doCAM);
    r.intOf("PXC_CA_MIN_AREA", caCond.minArea);
    r.numberOf("PXC_CA_TH_PC", caCond.thPC);
    r.flagOf("PXC_CA_SHOW_BB", caCond.showBB);
    r.flagOf("PXC_CA_DO_PAINT", caCond.doPaint);
    r.flagOf("PXC_CA_FIND_MAX", caCond.findMax);
    r.flagOf("PXC_CA_SHOW_ON_IMG", caCond.showOnImg);
    r.text("PXC_PINK_SPECTRUM", pinkScanCond.pinkScanFile);
    r.text("PXC_ELEM", pinkScanCond.elem);
    r.text("PXC_CORE", pinkScanCond.core);
    r.text("PXC_STAGE_ANGLE", pinkScanCond.stageAngle);
    for (const LcfTextKey& k : lcfTextKeys)
        r.text(k.key, lcfCond.*k.field);
    r.flagOf("PXS_CR_DMUT_FIX", lcfCond.crDMutFix);
    r.flagOf("PXS_CR_RATIO_FIX", lcfCond.crRatioFix);
    // Each item is taken if it is there: a line with just a directory sets outDir and leaves the
    // base name and outInEachDir alone.
    if (r.has("RXC_OUTDIR")) {
        const QStringList items = itemsOf(args.rest("RXC_OUTDIR", QString()));
        if (items.size() > 0)
            outDir = items[0];
        if (items.size() > 1)
            outBaseName0 = items[1];
        if (items.size() > 2 && !parseFlag(items[2], outInEachDir))
            notRead("RXC_OUTDIR", items[2]);
    }
    r.flagOf("PXS_AUTO_BASE_NAME", autoBaseName);
    // Taken as stored. A new outBaseName0 or index read here does not derive the name again.
    r.text("PXS_OUT_BASE_NAME", outBaseName);
    r.intOf("PXS_NEXT_TARGET_IDX", nextTargetIdx);
    r.flagOf("PXS_REMOVE_LCFA", removeLCFA);
    r.flagOf("PXS_EXEC_LCFA", execLCFA);

    const QStringList refLines = args.rests("PXC_REF");
    // Neither rows nor a row count means the text says nothing about references, so the earlier
    // rows stay. "PXS_REF_ROWS 0" without rows passes this test and empties the list.
    if (refLines.isEmpty() && !r.has("PXS_REF_ROWS"))
        return;
    // The rows read replace the earlier ones instead of being added to them.
    refRows.clear();
    for (const QString& line : refLines)
        refRows.append(refRowOf(itemsOf(line)));
    refRowsRead = true;
    int count = 0;
    // A check that only reports: with "PXS_REF_ROWS 3" and two PXC_REF lines the message ends in
    // "2 3", and the two rows are used.
    if (r.has("PXS_REF_ROWS") && (!parseInt(r.value("PXS_REF_ROWS"), count) || count != refRows.size()))
        qDebug().noquote() << QString("Setup reference rows differ from PXS_REF_ROWS : %1 %2")
                                  .arg(refRows.size())
                                  .arg(r.value("PXS_REF_ROWS"));
}
