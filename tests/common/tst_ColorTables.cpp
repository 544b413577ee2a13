/*
 * Checks the grey and hot colour tables and the functions that map a value to an entry in them.
 * The tables are filled once before the first test, and the tests after that only read them. One
 * group of tests reads table bytes by index, in three layouts of the hot scale. Another passes
 * values through the entry functions and checks which entry comes back, out-of-range and
 * non-finite values included.
 */
#include "ColorTables.h"

#include <QtTest>

#include <cmath>
#include <limits>

using Rgb = std::array<int, 3>;
// Lets a test data column hold an Rgb. The alias is needed because the comma in std::array<int, 3>
// would split the macro argument.
Q_DECLARE_METATYPE(Rgb)

static Rgb rgbAt(const unsigned char* p)
{
    return {p[0], p[1], p[2]};
}

class TestColorTables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initColorTables(); }

    void greyTable()
    {
        for (int i = 0; i <= 255; ++i)
            QCOMPARE(int(greyLevels[i]), i);
        // The entry after the 256 grey levels is the one greyEntry returns for an invalid value.
        QCOMPARE(int(greyLevels[256]), 192);
    }

    void hotTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Rgb>("rgb");
        QTest::newRow("black") << 0 << Rgb{0, 0, 0};
        QTest::newRow("dark red") << 1 << Rgb{1, 0, 0};
        QTest::newRow("red") << 255 << Rgb{255, 0, 0};
        QTest::newRow("first orange") << 256 << Rgb{255, 1, 0};
        // 383 = 255 + 128: red is full and green has risen by 128.
        QTest::newRow("middle") << 383 << Rgb{255, 128, 0};
        QTest::newRow("yellow") << 510 << Rgb{255, 255, 0};
        QTest::newRow("first pale") << 511 << Rgb{255, 255, 1};
        QTest::newRow("white") << 765 << Rgb{255, 255, 255};
        QTest::newRow("white again") << 766 << Rgb{255, 255, 255};
    }
    void hotTable()
    {
        QFETCH(int, index);
        QFETCH(Rgb, rgb);
        QCOMPARE(rgbAt(hotColors[index]), rgb);
        QCOMPARE(rgbAt(hotRgb[index]), rgb);
        // Bytes lie in the order blue, green, red, so they are read backwards. The outer
        // parentheses keep the commas in the braces from splitting the macro arguments.
        QCOMPARE((Rgb{hotBgra[index][2], hotBgra[index][1], hotBgra[index][0]}), rgb);
        QCOMPARE(int(hotBgra[index][3]), 255);
    }

    void hotRunsAreMonotonic()
    {
        // Each step of the scale raises exactly one channel by one.
        for (int i = 1; i <= 765; ++i) {
            // The loop ends at 765 because entry 766 repeats white, where the rise would be 0.
            const int rise = (hotColors[i][0] - hotColors[i - 1][0])
                + (hotColors[i][1] - hotColors[i - 1][1])
                + (hotColors[i][2] - hotColors[i - 1][2]);
            QCOMPARE(rise, 1);
        }
    }

    void invalidHot()
    {
        QCOMPARE(rgbAt(invalidHotColor), (Rgb{210, 220, 210}));
        QCOMPARE(rgbAt(hotRgb[767]), (Rgb{210, 220, 210}));
        QCOMPARE((Rgb{hotBgra[767][2], hotBgra[767][1], hotBgra[767][0]}), (Rgb{210, 220, 210}));
    }

    void entries_data()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<double>("t");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("grey");
        QTest::addColumn<int>("hot"); // -1: the invalid colour
        QTest::newRow("zero") << 0.0 << true << 0 << 0;
        QTest::newRow("half") << 0.5 << true << 128 << 383;
        // 0.999 * 766 = 765.2, cut to 765; only 1.0 reaches entry 766.
        QTest::newRow("0.999") << 0.999 << true << 255 << 765;
        QTest::newRow("one") << 1.0 << true << 255 << 766;
        QTest::newRow("below") << -0.3 << true << 0 << 0;
        QTest::newRow("above") << 7.0 << true << 255 << 766;
        QTest::newRow("NaN") << nan << true << 0 << 0;
        // A product beyond int counts as the smallest int: index 0.
        QTest::newRow("+inf") << inf << true << 0 << 0;
        QTest::newRow("-inf") << -inf << true << 0 << 0;
        QTest::newRow("huge") << 1e300 << true << 0 << 0;
        // 3e6 * 766 is about 2.3e9, above the largest int of about 2.1e9.
        QTest::newRow("beyond int on the hot scale only") << 3e6 << true << 255 << 0;
        QTest::newRow("largest product in an int") << 2147483647.0 / 766 << true << 255 << 766;
        QTest::newRow("invalid") << 0.5 << false << 256 << -1;
        QTest::newRow("invalid NaN") << nan << false << 256 << -1;
    }
    void entries()
    {
        QFETCH(double, t);
        QFETCH(bool, valid);
        QFETCH(int, grey);
        QFETCH(int, hot);
        QCOMPARE(greyEntry(t, valid) - greyLevels, grey);
        const unsigned char* h = hotEntry(t, valid);
        // Addresses are compared, not colours, so entries 765 and 766, both white, are still told
        // apart.
        if (hot < 0)
            QCOMPARE(h, static_cast<const unsigned char*>(invalidHotColor));
        else
            QCOMPARE(h, static_cast<const unsigned char*>(hotColors[hot]));
    }

    void lookupPerFormat()
    {
        QVERIFY(colorLookupFor(4) == &hotEntry);
        QVERIFY(colorLookupFor(5) == &hotEntry);
        QVERIFY(colorLookupFor(13) == &hotEntry);
        QVERIFY(colorLookupFor(24) == &greyEntry);
    }
};

QTEST_GUILESS_MAIN(TestColorTables)
#include "tst_ColorTables.moc"
