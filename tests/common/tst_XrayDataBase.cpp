/*
 * Checks how XrayDataBase turns a comma-separated element table into records that can be looked up
 * by symbol or atomic number. One group of tests writes small tables to a temporary directory and
 * parses them, which shows what key rows, short rows and missing cells do. The other parses the
 * embedded table and checks its layout, its lookups and selected values. The message list is
 * shared: init() empties it and installs the handler before each test, so a test can compare
 * exactly the warnings its own parsing gave.
 */
#include "XrayDataBase.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

// A reference to the shared list, so clearing it here clears what capturedMessages() returns.
QStringList& captured = capturedMessages();

const QString embeddedTable = QStringLiteral(":XrayDataBase2.txt");

// A row of the given width: cells set by column, every other field "=".
QString tableRow(int width, const QMap<int, QString>& cells)
{
    QStringList fields;
    for (int k = 0; k < width; ++k)
        fields << cells.value(k, QStringLiteral("="));
    return fields.join(',');
}

QStringList columnNumbers(int width)
{
    QStringList numbers;
    for (int k = 0; k < width; ++k)
        numbers << QString::number(k);
    return numbers;
}

// A small table of the embedded layout: the column-number line, a key row, a
// caption, rows for H, Cu and a short Fe row, odd lines and a note line.
QStringList fixtureLines()
{
    const int width = 49;
    // Columns 5, 6, 21, 22 and 25 to 27 get no key, yet copperRow() expects their values: those
    // are read by position. The other columns tested here are found through these names.
    QMap<int, QString> keys{{0, "#"}, {1, "IDLINE"}, {3, "AE-K"}, {7, "AE-L1"},
                            {11, "AE-L2"}, {15, "AE-L3"}, {19, "AE-M1"}, {35, "w-K"},
                            {36, "w-L1"}, {39, "E-K-Kb1"}, {40, "Rate-K-Kb1"},
                            {41, "E-K-Ka1"}, {42, "Rate-K-Ka1"}, {43, "E-K-Ka3"},
                            {44, "Rate-K-Ka3"}, {45, "E-M-Ma"}, {46, "Rate-M-Ma"},
                            {47, "E-L3-La1"}, {48, "Rate-L3-La1"}};
    // Every unnamed column gets "#", which the parser accepts without a message. Columns 0 and 1
    // are already set.
    for (int k = 2; k < width; ++k) {
        if (!keys.contains(k))
            keys[k] = "#";
    }
    // Columns 5 and 6 come back as coefC[0] and coefD[0], 21 and 22 as coefC[4] and coefD[4].
    // Energies in columns 25 to 27 and under the E- keys are in eV, those under the AE- keys in
    // keV.
    const QMap<int, QString> copper{
        {0, "Cu"}, {1, "29"}, {2, "63.546"}, {3, "8.98436029"}, {5, "1.5"}, {6, "0.25"},
        {7, "1.1"}, {11, "0.954"}, {15, "0.935"}, {19, "0.12"}, {21, "7"}, {22, "0"},
        {25, "8027.8"}, {26, "8047.8"}, {27, "8905.3"}, {35, "0.44"}, {36, "="},
        {39, "8905.3"}, {40, "0.08"}, {41, "8047.8"}, {42, "0.58"}, {43, "7880"},
        {44, "="}, {45, "930"}, {46, "1"}, {47, "929.7"}, {48, "0.84"}};
    QString copperRow = tableRow(width, copper);
    // Puts blanks and a tab around the fields, so the copper lookups succeed only if the parser
    // trims each cell.
    copperRow.replace(",", " \t, ").prepend("  ");
    return {columnNumbers(width).join(','),
            tableRow(width, keys),
            "#caption,a,b",
            tableRow(width, {{0, "H"}, {1, "1"}, {2, "1.008"}}),
            copperRow,
            "Fe,26,55.845,7.112",
            "",
            "a,b",
            "#,foo,bar",
            "Zz,abc,xyz",
            "#note,,,"};
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // CRLF ends each line, the last one too, as in the embedded table.
    file.write((lines.join("\r\n") + "\r\n").toUtf8());
    return true;
}

// Reads the keyed edges list, not the fixed edgeEnergy array; the two can differ for the same
// record.
QList<double> edgeEnergies(const ElementRecord& record)
{
    QList<double> energies;
    for (const EdgeRecord& edge : record.edges)
        energies << edge.energy;
    return energies;
}

QStringList edgeLabels(const QList<EdgeRecord>& edges)
{
    QStringList labels;
    for (const EdgeRecord& edge : edges)
        labels << edge.label;
    return labels;
}

QStringList lineNames(const QList<LineRecord>& lines)
{
    QStringList names;
    for (const LineRecord& line : lines)
        names << line.line;
    return names;
}

} // namespace

class TestXrayDataBase : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    // Filled once in initTestCase() and only read afterwards.
    XrayDataBase fixture;

    // Each call overwrites the same table.txt, so a test that needs two tables must parse them one
    // after the other.
    XrayDataBase parsed(const QStringList& lines)
    {
        const QString path = dir.filePath("table.txt");
        XrayDataBase db;
        if (writeLines(path, lines))
            db.parseElementTable(path);
        return db;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Runs before the first init(), so messages from this parse are not captured; oddLines()
        // parses the same lines again to check that there are none.
        fixture = parsed(fixtureLines());
        QCOMPARE(fixture.edgeNames, QStringList({"K", "L1", "L2", "L3"}));
    }
    void init()
    {
        // Qt Test calls init() before each data row too, so no row sees the messages of another.
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    void cleanup() { qInstallMessageHandler(nullptr); }

    void missingFileFails()
    {
        XrayDataBase db;
        // A failed open leaves both maps empty, without even the empty record that a parsed table
        // gets.
        QVERIFY(!db.parseElementTable(dir.filePath("absent.txt")));
        QVERIFY(db.byZ.isEmpty());
        QVERIFY(db.bySymbol.isEmpty());
    }

    void lookupKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("Z");
        QTest::addColumn<double>("weight");
        QTest::newRow("symbol") << "Cu" << "Cu" << 29 << 63.546;
        QTest::newRow("number") << "29" << "Cu" << 29 << 63.546;
        QTest::newRow("wrong case") << "cu" << "" << 0 << 0.0;
        QTest::newRow("empty key") << "" << "" << 0 << 0.0;
        // A positive number without a row gives -1 for Z and weight, while an unknown symbol, an
        // empty key or a negative number gives 0.
        QTest::newRow("number without row") << "120" << "" << -1 << -1.0;
        QTest::newRow("negative number") << "-3" << "" << 0 << 0.0;
        // The line "0,1,2,..." is read like an element row: symbol "0", Z 1, weight 2. Hydrogen
        // also has Z 1, and its later row is the one found by number.
        QTest::newRow("column-number line") << "0" << "0" << 1 << 2.0;
        QTest::newRow("number 1 is hydrogen") << "1" << "H" << 1 << 1.008;
        // Text or nothing in a number field reads as 0, unlike "=", which marks a missing value.
        QTest::newRow("caption row") << "#caption" << "#caption" << 0 << 0.0;
        QTest::newRow("note row") << "#note" << "#note" << 0 << 0.0;
        QTest::newRow("texts for numbers") << "Zz" << "Zz" << 0 << 0.0;
    }
    void lookupKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, symbol);
        QFETCH(int, Z);
        QFETCH(double, weight);
        const ElementRecord record = fixture.element(key);
        QCOMPARE(record.symbol, symbol);
        QCOMPARE(record.Z, Z);
        QCOMPARE(record.weight, weight);
    }

    void copperRow()
    {
        const ElementRecord cu = fixture.element("Cu");
        // Four edges are named, so the fifth slot keeps -1 and an empty label.
        QCOMPARE(edgeEnergies(cu), QList<double>({8.98436029, 1.1, 0.954, 0.935, -1}));
        QCOMPARE(edgeLabels(cu.edges), QStringList({"Cu K", "Cu L1", "Cu L2", "Cu L3", ""}));
        QCOMPARE(cu.edges[0].edge, QString("K"));
        const QList<double> fixedEdges(cu.edgeEnergy, cu.edgeEnergy + ElementRecord::EdgeCount);
        // The last slot has 0.12 from column 19 here, although AE-M1 has no slot in the keyed list
        // above.
        QCOMPARE(fixedEdges, QList<double>({8.98436029, 1.1, 0.954, 0.935, 0.12}));
        QCOMPARE(cu.coefC[0], 1.5);
        QCOMPARE(cu.coefD[0], 0.25);
        QCOMPARE(cu.coefC[1], -1.0); // "=" is missing
        QCOMPARE(cu.coefC[4], 7.0);
        QCOMPARE(cu.coefD[4], -1.0); // 0 is missing too
        const QList<double> lines(cu.lineEnergy, cu.lineEnergy + ElementRecord::LineCount);
        // The eV cells come back in keV, 8027.8 as 8.0278. A "=" cell gives 0 here, not the -1
        // used for edges and coefficients.
        QCOMPARE(lines, QList<double>({8027.8 / 1000, 8047.8 / 1000, 8905.3 / 1000, 0, 0, 0, 0}));
        QCOMPARE(cu.yields[0].edge, QString("K"));
        QCOMPARE(cu.yields[0].w, 0.44);
        // A "=" yield leaves the slot unnamed as well as at -1.
        QVERIFY(cu.yields[1].edge.isEmpty());
        QCOMPARE(cu.yields[1].w, -1.0);
    }

    void copperLines()
    {
        const ElementRecord cu = fixture.element("29");
        // Key-row order within an edge; Ka3 has no rate and M lines have no edge slot.
        QCOMPARE(lineNames(cu.lines[0]), QStringList({"Kb1", "Ka1"}));
        QCOMPARE(cu.lines[0][1].edge, QString("K"));
        // Keyed line energies are converted too: 8047.8 eV becomes 8.0478 keV.
        QCOMPARE(cu.lines[0][1].energy, 8.0478);
        QCOMPARE(cu.lines[0][1].rate, 0.58);
        QVERIFY(cu.lines[1].isEmpty());
        QVERIFY(cu.lines[2].isEmpty());
        QCOMPARE(lineNames(cu.lines[3]), QStringList({"La1"}));
        QCOMPARE(cu.lines[3][0].energy, 0.9297);
        QVERIFY(cu.lines[4].isEmpty());
    }

    void missingValues()
    {
        const ElementRecord h = fixture.element("H");
        QCOMPARE(edgeLabels(h.edges), QStringList({"", "", "", "", ""}));
        QCOMPARE(edgeEnergies(h), QList<double>({-1, -1, -1, -1, -1}));
        QCOMPARE(h.edgeEnergy[0], -1.0);
        QCOMPARE(h.coefC[0], -1.0);
        QCOMPARE(h.lineEnergy[0], 0.0);
        for (const QList<LineRecord>& lines : h.lines)
            QVERIFY(lines.isEmpty());
        // A short row: its keyed edge is read, fixed columns beyond it are not.
        const ElementRecord fe = fixture.element("26");
        QCOMPARE(fe.symbol, QString("Fe"));
        QCOMPARE(edgeLabels(fe.edges), QStringList({"Fe K", "", "", "", ""}));
        // Column 3 does hold 7.112, but a row of four fields is too short for the fixed columns,
        // so only the keyed edge has the value.
        QCOMPARE(fe.edgeEnergy[0], -1.0);
        // A row too short gives -1, where hydrogen's "=" cell above gives 0.
        QCOMPARE(fe.lineEnergy[0], -1.0);
    }

    void oddLines()
    {
        const XrayDataBase db = parsed(fixtureLines());
        QVERIFY(captured.isEmpty());
        // Key 0 is the empty record; the others are the H, Fe and Cu rows.
        QCOMPARE(db.byZ.keys(), QList<int>({0, 1, 26, 29}));
        // The caption, note and Zz rows also have Z 0, but they must not replace the empty record.
        QCOMPARE(db.byZ.value(0).symbol, QString());
        QCOMPARE(db.bySymbol.value("").Z, 0);
        QVERIFY(!db.bySymbol.contains("a"));
        // Lines of fewer than three fields leave even the empty record out; a
        // "#" line that is no key row leaves only it.
        QVERIFY(parsed({"", "a,b", "#"}).byZ.isEmpty());
        const XrayDataBase comment = parsed({"#,x,y"});
        QCOMPARE(comment.byZ.keys(), QList<int>({0}));
        QCOMPARE(comment.bySymbol.keys(), QStringList({""}));
    }

    void keyRowMessages()
    {
        const XrayDataBase db = parsed({
            "#,IDLINE,AE-K,AE-K,E-K-Ka1,E-K-Ka1,Rate-K-Ka1,Rate-K-Ka1,w-K,w-K,Bogus,AE,E-K,#-x,#",
            "Xx,5,7,8,9,10,11,12,13,14",
            "#,IDLINE,#,AE-L1",
            "Yy,6,7,8,9,10,11,12,13,14"});
        // Each duplicate message gives the column that holds, then the one ignored. AE without an
        // edge and E-K without a line count as unknown, while "#" and "#-x" pass silently.
        QCOMPARE(captured, QStringList({"Duplicate AE-def K 2 3",
                                        "Duplicate line-def K Ka1 4 5",
                                        "Duplicate line-def K Ka1 6 7",
                                        "Duplicate w-def K 8 9",
                                        "unknow type of f-line definition Bogus",
                                        "unknow type of f-line definition AE",
                                        "unknow type of f-line definition E-K"}));
        // The first definition of a key holds; a later key row adds its own.
        const ElementRecord x = db.element("Xx");
        // 7 comes from column 2; the 8 under the second AE-K in column 3 is ignored.
        QCOMPARE(edgeEnergies(x), QList<double>({7, -1, -1, -1, -1}));
        QCOMPARE(x.lines[0].size(), 1);
        // Column 4 holds 9 eV, hence 0.009 keV; the rate 11 in column 6 is not scaled.
        QCOMPARE(x.lines[0][0].energy, 0.009);
        QCOMPARE(x.lines[0][0].rate, 11.0);
        QCOMPARE(x.yields[0].w, 13.0);
        // K still comes from column 2, although the second key row has "#" there, and L1 now comes
        // from column 3.
        QCOMPARE(edgeEnergies(db.element("Yy")), QList<double>({7, 8, -1, -1, -1}));
    }

    void embeddedLayout()
    {
        QFile file(embeddedTable);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.endsWith("\r\n"));
        // Dropping the final newline first keeps split() from adding an empty last line; each line
        // still has its carriage return.
        const QList<QByteArray> lines = text.chopped(1).split('\n');
        // Column numbers, key row and caption, then 98 elements and the sources line: 3 + 98 + 1.
        QCOMPARE(lines.size(), 102);
        for (const QByteArray& line : lines) {
            QVERIFY(line.endsWith('\r'));
            QCOMPARE(line.count(',') + 1, 91);
        }
        QCOMPARE(lines[0].chopped(1), columnNumbers(91).join(',').toLatin1());
        QVERIFY(lines[1].startsWith("#,IDLINE,#,AE-K,"));
        QVERIFY(lines[2].startsWith('#'));
        QVERIFY(lines[101].startsWith("#Sources:"));
        // Element z stands at index z + 2, so hydrogen is at 3 and element 98 at 100.
        for (int z = 1; z <= 98; ++z)
            QCOMPARE(lines[z + 2].split(',').at(1), QByteArray::number(z));
    }

    void embeddedLookupsAgree()
    {
        XrayDataBase db;
        QVERIFY(db.parseElementTable(embeddedTable));
        // No message means that the embedded key row has no duplicate or unknown keys.
        QVERIFY(captured.isEmpty());
        for (int z = 1; z <= 98; ++z) {
            const ElementRecord byNumber = db.element(QString::number(z));
            QCOMPARE(byNumber.Z, z);
            const ElementRecord bySymbol = db.element(byNumber.symbol);
            QCOMPARE(bySymbol.Z, z);
            QCOMPARE(bySymbol.weight, byNumber.weight);
            QCOMPARE(edgeEnergies(bySymbol), edgeEnergies(byNumber));
            QVERIFY(byNumber.weight > 0);
            QVERIFY(byNumber.edges[0].energy > 0);
        }
        // 98 elements plus the empty record under 0; the column-number, caption and sources lines
        // add no number of their own.
        QCOMPARE(db.byZ.size(), 99);
        QCOMPARE(db.element("0").Z, 1);
        // The caption is UTF-8, the encoding the table is read in.
        QVERIFY(db.bySymbol.contains(QStringLiteral("#元素記号")));
    }

    // Values of the Elam-Ravel-Sieber database the table was written from.
    void embeddedValues_data()
    {
        QTest::addColumn<QString>("symbol");
        // The slot indexes edges, edgeEnergy, yields and edgeNames alike: 0 is K, 1 to 3 are L1 to
        // L3.
        QTest::addColumn<int>("slot");
        QTest::addColumn<double>("edge");
        QTest::addColumn<double>("yield");
        QTest::addColumn<double>("weight");
        QTest::newRow("Fe K") << "Fe" << 0 << 7.112 << 0.350985 << 55.845;
        QTest::newRow("Cu K") << "Cu" << 0 << 8.979 << 0.441091 << 63.546;
        QTest::newRow("Cu L1") << "Cu" << 1 << 1.0967 << 0.0016 << 63.546;
        QTest::newRow("Cu L2") << "Cu" << 2 << 0.9523 << 0.0057 << 63.546;
        QTest::newRow("Cu L3") << "Cu" << 3 << 0.9327 << 0.011 << 63.546;
        QTest::newRow("Pb L3") << "Pb" << 3 << 13.035 << 0.36 << 207.2;
    }
    void embeddedValues()
    {
        QFETCH(QString, symbol);
        QFETCH(int, slot);
        QFETCH(double, edge);
        QFETCH(double, yield);
        QFETCH(double, weight);
        XrayDataBase db;
        QVERIFY(db.parseElementTable(embeddedTable));
        const ElementRecord record = db.element(symbol);
        QCOMPARE(record.edges[slot].energy, edge);
        QCOMPARE(record.edges[slot].label, symbol + " " + db.edgeNames[slot]);
        // The keyed and the fixed-column energy must agree for a full row.
        QCOMPARE(record.edgeEnergy[slot], edge);
        QCOMPARE(record.yields[slot].w, yield);
        QCOMPARE(record.weight, weight);
        QVERIFY(record.coefC[0] > 0); // these K edges all have a Victoreen fit
    }

    void embeddedCopperLines()
    {
        XrayDataBase db;
        QVERIFY(db.parseElementTable(embeddedTable));
        const ElementRecord cu = db.element("Cu");
        QCOMPARE(lineNames(cu.lines[0]), QStringList({"Ka3", "Ka2", "Ka1", "Kb3", "Kb1", "Kb5"}));
        QCOMPARE(cu.lines[0][2].energy, 8.0463);
        QCOMPARE(cu.lines[0][2].rate, 0.577108);
        QCOMPARE(lineNames(cu.lines[3]), QStringList({"LI", "La2", "La1"}));
        // The fixed slot 1 holds the same energy as the keyed Ka1 line above.
        QCOMPARE(cu.lineEnergy[1], 8.0463);
        QCOMPARE(cu.lineEnergy[2], 8.9039);
        // Victoreen C lambda^3 - D lambda^4 just above the K edge (cm2/g) stays
        // close to the Elam photoabsorption cross section there, 275.1.
        const double lambda = 12398.424360742056 / 9000;
        const double mu = cu.coefC[0] * std::pow(lambda, 3) - cu.coefD[0] * std::pow(lambda, 4);
        // Two percent allows about 269.6 to 280.6.
        QVERIFY2(qAbs(mu / 275.1 - 1) < 0.02, qPrintable(QString::number(mu)));
    }

    void edgesNear_data()
    {
        QTest::addColumn<double>("energy");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<QStringList>("labels");
        // Energy and tolerance are in eV while the table holds keV: 8.979 keV is 8979 eV, 0.4 away
        // and so within 0.5.
        QTest::newRow("copper K") << 8979.4 << 0.5 << QStringList{"Cu K"};
        // The window is 6950 to 7150 eV. The order is by energy, not by atomic number, and mixes K
        // and L edges.
        QTest::newRow("sorted by energy") << 7050.0 << 100.0
                                          << QStringList{"Eu L3", "Pm L2", "Fe K", "Nd L1"};
        // An unfilled slot holds -1, which is -1000 eV, so it would match here if findEdgesNear()
        // did not skip it.
        QTest::newRow("unnamed slots are no edges") << -1000.0 << 1.0 << QStringList{};
    }
    void edgesNear()
    {
        QFETCH(double, energy);
        QFETCH(double, tolerance);
        QFETCH(QStringList, labels);
        // findEdgesNear() takes no database and searches this global one, so each row starts it
        // afresh and must fill it before the call.
        gXrayDataBase = XrayDataBase();
        QVERIFY(gXrayDataBase.parseElementTable(embeddedTable));
        QCOMPARE(edgeLabels(findEdgesNear(energy, tolerance)), labels);
    }
};

QTEST_GUILESS_MAIN(TestXrayDataBase)
#include "tst_XrayDataBase.moc"
