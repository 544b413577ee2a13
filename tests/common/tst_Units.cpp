/*
 * Pins the constants of a default-built Units and of gUnits to exact doubles, then checks a setter
 * called by name and the table of number formats. Qt Test calls constants() once for each row that
 * constants_data() adds.
 */
#include "Units.h"

#include <QtTest>

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    // Exact doubles: the Victoreen fits and the angle-scan reader depend on these bits.
    void constants_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        const Units u;
        QTest::newRow("dSi111") << u.dSi111 << 3.1355316;
        QTest::newRow("pi") << u.pi << 3.141592653589793;
        QTest::newRow("c") << u.c << 299792458.0;
        QTest::newRow("hbar") << u.hbar << 1.05457266e-34;
        QTest::newRow("h") << u.h << 6.6260754426652935e-34;
        QTest::newRow("e") << u.e << 1.60217733e-19;
        QTest::newRow("me") << u.me << 9.10938356e-31;
        QTest::newRow("eps0") << u.eps0 << 8.85418782e-12;
        QTest::newRow("hcEvA") << u.hcEvA << 12398.424360742056;
        QTest::newRow("hcKevA") << u.hcKevA << 12.398424360742055;
        QTest::newRow("hb2mEvA2") << u.hb2mEvA2 << 3.809986606798852;
        QTest::newRow("hb2mKevA2") << u.hb2mKevA2 << 0.003809986606798852;
        QTest::newRow("d") << u.d << 3.13553;
        QTest::newRow("global hcEvA") << gUnits.hcEvA << 12398.424360742056;
    }
    void constants()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        // Plain == on purpose: QCOMPARE on doubles accepts a small relative difference. Seventeen
        // digits are enough to tell two doubles apart in the failure message.
        QVERIFY2(value == expected, qPrintable(QString::number(value, 'g', 17)));
    }

    void hcIsNotThePinkScanValue()
    {
        QVERIFY(gUnits.hcEvA != 12398.424360387684);
    }

    void setDBySignal()
    {
        Units u;
        // invokeMethod looks setD up at run time and returns false if the meta-object has no such
        // method taking a double.
        QVERIFY(QMetaObject::invokeMethod(&u, "setD", Q_ARG(double, 3.84)));
        QCOMPARE(u.d, 3.84);
        // dSi111 is a separate value and must not follow d.
        QCOMPARE(u.dSi111, 3.1355316);
    }

    void unitFormatTable()
    {
        QStringList rows;
        for (const UnitFormat& f : unitFormats)
            rows << f.name + "=" + f.format;
        QCOMPARE(rows, (QStringList{"eV=% 8.2f", "keV=% 8.5f", "A=% 8.5f", "deg=% 8.5f"}));
        // 8979.00 takes seven characters, so width 8 leaves one leading space.
        QCOMPARE(QString::asprintf(qPrintable(unitFormats[0].format), 8979.0), QString(" 8979.00"));
    }
};

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_Units.moc"
