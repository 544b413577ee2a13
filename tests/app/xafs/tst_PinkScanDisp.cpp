/*
 * Operates the scan display through its fields, lists and setters and compares the texts it shows
 * with known Bragg energies. The element table and the configuration are globals loaded once,
 * while every test gets a fresh display from init. An edge energy, a crystal and a stage angle fix
 * the edge's Bragg angle; setPeaks then makes one row per peak, and peakEnergy and copyEnergiesTo
 * hand the energies of checked rows on. Signals are observed with spies or a connected function.
 */
#include "xafs/AbsEdge.h"
#include "xafs/LcfACtrl.h"
#include "xafs/PinkScanDisp.h"

#include "Config.h"
#include "TestSupport.h"
#include "XrayDataBase.h"
#include "pinkxafs/PinkScanCond.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Types a text into a field and presses Return, as a user would.
void typeInto(QLineEdit* edit, const QString& text)
{
    // With the old text selected, the typed keys replace it instead of being inserted into it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Collects one text per peak row, the energies for 0 and the differences for other values.
QStringList column(const PinkScanDisp& disp, int which)
{
    QStringList texts;
    for (const AbsEdge* r : disp.rows.list)
        texts << (which == 0 ? r->energyLabel.text() : r->diffLabel.text());
    return texts;
}

// Bragg's law written out: energy of a peak at stage angle a, edge seen at stage s.
double reference(double edgeEV, double s, double a)
{
    const double hc = 12398.424360387684, d = 3.1355316, pi = 3.141592653589793;
    // Bragg's law gives sin(theta) = hc / E / (2 d). For 8984.36 eV and this spacing theta is
    // 12.7125 degrees.
    const double thetaEdge = std::asin(hc / edgeEV / (2 * d)) * 180 / pi;
    // A peak at the stage angle itself returns the edge energy. A larger peak angle means a
    // smaller Bragg angle and so a higher energy: 0.1 degrees more leaves 12.6125 and gives
    // 9054.43 eV.
    return hc / (2 * d * std::sin((s + thetaEdge - a) * pi / 180));
}

} // namespace

class TestPinkScanDisp : public QObject {
    Q_OBJECT
    std::unique_ptr<PinkScanDisp> disp;

    void checkRows(const QList<bool>& checked)
    {
        // Sets the leading rows and leaves later ones as they are; the display must have at least
        // as many rows as there are flags.
        for (qsizetype i = 0; i < checked.size(); ++i)
            disp->rows.list[i]->checkBox.setChecked(checked[i]);
    }

private slots:
    void initTestCase()
    {
        // These globals serve the whole test class, so a test that changes them has to put them
        // back.
        QVERIFY(gXrayDataBase.parseElementTable(":XrayDataBase2.txt"));
        gConfig = Config();
        QVERIFY(gConfig.readConfig(":config0.cfg"));
    }

    void init()
    {
        MessageLog quiet; // the crystal lines of every new display
        disp = std::make_unique<PinkScanDisp>();
    }
    void cleanup() { disp.reset(); }

    void startState()
    {
        // The log has to exist before the display, because the crystal messages come while the
        // display is built. That is also why this test builds its own display.
        MessageLog log;
        PinkScanDisp d;
        QCOMPARE(d.windowTitle(), QString("Pink Scan Disp"));
        QCOMPARE(d.AName->text(), QString("Cu"));
        QCOMPARE(d.CoreName->count(), 4);
        QCOMPARE(d.CoreName->currentText(), QString("K-edge"));
        // Each core entry carries a short name as data beside its visible text, and setCore
        // accepts either.
        QCOMPARE(d.CoreName->itemData(1).toString(), QString("L3"));
        QCOMPARE(d.Crystals->count(), 6);
        QCOMPARE(d.Crystals->currentText(), QString("Si(111)"));
        QCOMPARE(d.Crystals->itemText(5), QString("Ge(333)"));
        // The data of a crystal entry is its lattice spacing, which enters the Bragg angle.
        QCOMPARE(d.Crystals->itemData(3).toDouble(), 1.3577343);
        QCOMPARE(capturedMessages().first(), QString("pink scan disp Si(111) 3.1355316"));
        // This program's table holds 8.979 keV for the Cu K edge.
        QCOMPARE(d.AbsEdgeEV->text(), QString("8979"));
        QCOMPARE(d.StageAngleDeg->text(), QString("0.0"));
        QVERIFY(d.rows.list.isEmpty());
    }

    void braggTable_data()
    {
        QTest::addColumn<double>("stage");
        QTest::newRow("stage 0") << 0.0;
        QTest::newRow("stage 7.5") << 7.5;
        QTest::newRow("stage -3.25") << -3.25;
    }

    void braggTable()
    {
        QFETCH(double, stage);
        typeInto(disp->AbsEdgeEV, "8984.36");
        QCOMPARE(QString::number(disp->edgeBraggAngle(), 'g', 6), QString("12.7125"));
        disp->setStageAngle(stage);
        // The peaks move along with the stage, so the expected energies are the same for every
        // stage angle; what counts is the distance from the stage angle.
        disp->setPeaks({stage, stage + 0.1, stage - 0.1}, {5, 3, 2});
        QCOMPARE(column(*disp, 0), QStringList({"8984.36", "9054.43", "8915.4"}));
        // The differences are formed before the energies are rounded. Subtracting the shown texts,
        // 9054.43 - 8984.36, would give 70.07 and not 70.0659.
        QCOMPARE(column(*disp, 1), QStringList({"0", "70.0659", "-68.9629"}));
        QCOMPARE(disp->rows.list[1]->energyLabel.text(),
                 QString::number(reference(8984.36, stage, stage + 0.1), 'g', 6));
        QCOMPARE(disp->rows.list[1]->textLabel.text(), QString("%1: 3").arg(stage + 0.1));
    }

    // Each configured crystal, chosen in the list, gives its own spacing to
    // the edge angle and the peak energies.
    void everyCrystal_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<QString>("edgeAngle");
        QTest::addColumn<QStringList>("energies");
        QTest::addColumn<QStringList>("differences");
        // The larger the edge angle, the less energy 0.1 degrees is worth, roughly in proportion
        // to its cotangent: about 70 eV at 12.7 degrees but about 18 eV at 41.3 degrees.
        QTest::newRow("Si(111)") << 0 << "Si(111)" << 3.1355316 << "12.7125"
                                 << QStringList({"8984.36", "9054.43"}) << QStringList({"0", "70.0659"});
        QTest::newRow("Si(311)") << 1 << "Si(311)" << 1.637478 << "24.9217"
                                 << QStringList({"8984.36", "9018.25"}) << QStringList({"0", "33.8886"});
        QTest::newRow("Si(333)") << 2 << "Si(333)" << 1.0451772 << "41.3133"
                                 << QStringList({"8984.36", "9002.25"}) << QStringList({"0", "17.8898"});
        QTest::newRow("Si(400)") << 3 << "Si(400)" << 1.3577343 << "30.544"
                                 << QStringList({"8984.36", "9011.03"}) << QStringList({"0", "26.6664"});
        QTest::newRow("Ge(111)") << 4 << "Ge(111)" << 3.2663822 << "12.1952"
                                 << QStringList({"8984.36", "9057.52"}) << QStringList({"0", "73.1599"});
        QTest::newRow("Ge(333)") << 5 << "Ge(333)" << 1.0887941 << "39.3258"
                                 << QStringList({"8984.36", "9003.56"}) << QStringList({"0", "19.195"});
    }
    void everyCrystal()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(double, spacing);
        QFETCH(QString, edgeAngle);
        QFETCH(QStringList, energies);
        QFETCH(QStringList, differences);
        typeInto(disp->AbsEdgeEV, "8984.36");
        // The peaks are set before the crystal is chosen, so for a new choice the existing rows
        // have to be recalculated by the selection change alone.
        disp->setPeaks({0, 0.1}, {5, 3});
        disp->Crystals->setCurrentIndex(index);
        QCOMPARE(disp->Crystals->currentText(), name);
        QCOMPARE(disp->Crystals->currentData().toDouble(), spacing);
        QCOMPARE(QString::number(disp->edgeBraggAngle(), 'g', 6), edgeAngle);
        QCOMPARE(column(*disp, 0), energies);
        QCOMPARE(column(*disp, 1), differences);
    }

    void elementTableReachesEdge()
    {
        typeInto(disp->AName, "Fe");
        QCOMPARE(disp->AbsEdgeEV->text(), QString("7112"));
        typeInto(disp->AName, "Cu");
        // Going to another core and back makes the display look up the K edge again.
        disp->CoreName->setCurrentIndex(1);
        disp->CoreName->setCurrentIndex(0);
        QCOMPARE(disp->AbsEdgeEV->text(), QString("8979"));
        // The field takes an atomic number as well as a symbol.
        typeInto(disp->AName, "29");
        QCOMPARE(disp->AbsEdgeEV->text(), QString("8979"));
    }

    void unknownAtomGivesNaN()
    {
        disp->setPeaks({0, 0.1}, {1, 1});
        // The lookup is case sensitive, so this finds no element and the edge becomes 0. hc / 0 is
        // infinite, its arcsine is NaN, and the rows that already exist must show that.
        typeInto(disp->AName, "cu");
        QCOMPARE(disp->AbsEdgeEV->text(), QString("0"));
        QVERIFY(std::isnan(disp->edgeBraggAngle()));
        QCOMPARE(column(*disp, 0), QStringList({"nan", "nan"}));
        // Although the label reads nan, callers of peakEnergy get 0.
        QCOMPARE(disp->peakEnergy(0), 0.0);
    }

    void noCrystalGivesNaN()
    {
        // The configuration is empty just while the display is built, then restored at once. A
        // failed check leaves the function early, so restoring later could deprive the following
        // tests of their crystals.
        const Config kept = gConfig;
        gConfig = Config();
        PinkScanDisp d;
        gConfig = kept;
        QCOMPARE(d.Crystals->count(), 0);
        d.setPeaks({0}, {1});
        QVERIFY(std::isnan(d.edgeBraggAngle()));
        QCOMPARE(column(d, 0), QStringList({"nan"}));
    }

    // Every number is used as its 6-digit text.
    void sixDigitRounding()
    {
        // The getters read the field back, so what was set comes out with the precision of its
        // text.
        disp->setStageAngle(1.23456789);
        QCOMPARE(disp->StageAngleDeg->text(), QString("1.23457"));
        QCOMPARE(disp->stageAngle(), 1.23457);
        disp->setCurrentDeg(-0.000123456789);
        QCOMPARE(disp->CurrentDeg->text(), QString("-0.000123457"));
        QCOMPARE(disp->currentDeg(), -0.000123457);
        typeInto(disp->AbsEdgeEV, "8984.36");
        // The peak lies 0.1 degrees above the rounded stage angle. The result is the number on the
        // label, 9054.43, and not the unrounded 8984.36 + 70.0659 = 9054.4259.
        disp->setPeaks({1.23457 + 0.1}, {1});
        QCOMPARE(disp->peakEnergy(0), 9054.43);
    }

    void setCore_data()
    {
        QTest::addColumn<QString>("core");
        QTest::addColumn<int>("index");
        QTest::newRow("data") << "L3" << 1;
        QTest::newRow("text") << "L3-edge" << 1;
        QTest::newRow("L1") << "L1" << 3;
        // Index 0 is also where a new display starts, so this row expects no visible change.
        QTest::newRow("no match") << "M1" << 0;
    }

    void setCore()
    {
        QFETCH(QString, core);
        QFETCH(int, index);
        disp->setCore(core);
        QCOMPARE(disp->CoreName->currentIndex(), index);
    }

    void setConditions()
    {
        // The peaks exist before the conditions arrive. Once the stage angle is 0.5, the first
        // peak sits exactly on the edge and has to show the new edge energy, 7112.
        disp->setPeaks({0.5, 0.6}, {1, 1});
        QSignalSpy updated(disp.get(), &PinkScanDisp::updatedEnergy);
        disp->setConditions(PinkScanCond{"", "Fe", "K", "0.5"});
        QCOMPARE(disp->AName->text(), QString("Fe"));
        QCOMPARE(disp->AbsEdgeEV->text(), QString("7112"));
        QCOMPARE(disp->StageAngleDeg->text(), QString("0.5"));
        QCOMPARE(disp->rows.list[0]->energyLabel.text(), QString("7112"));
        // The conditions change several fields, so the test asks for at least one signal and
        // leaves the exact number open.
        QVERIFY(updated.count() >= 1);
        disp->setConditions(PinkScanCond{"", "Cu", "L3-edge", "abc"});
        QCOMPARE(disp->CoreName->currentIndex(), 1);
        // Text that is not a number counts as angle 0 and is replaced in the field.
        QCOMPARE(disp->StageAngleDeg->text(), QString("0"));
    }

    void peakEnergy_data()
    {
        QTest::addColumn<QList<bool>>("checked");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("row"); // -1: none
        // n counts the checked rows from 0, and the expected row index also starts at 0. With the
        // first and third rows checked, n = 1 gives row 2, and n = 2, past the end, stays on that
        // last checked row.
        QTest::newRow("rows 1 and 3, n 2") << QList<bool>{true, false, true, false, false} << 2 << 2;
        QTest::newRow("rows 1 and 3, n 1") << QList<bool>{true, false, true, false, false} << 1 << 2;
        QTest::newRow("rows 1 and 3, n 0") << QList<bool>{true, false, true, false, false} << 0 << 0;
        QTest::newRow("all, n 3") << QList<bool>{true, true, true, true, true} << 3 << 3;
        QTest::newRow("none") << QList<bool>{false, false, false, false, false} << 0 << -1;
    }

    void peakEnergy()
    {
        QFETCH(QList<bool>, checked);
        QFETCH(int, n);
        QFETCH(int, row);
        typeInto(disp->AbsEdgeEV, "8984.36");
        disp->setPeaks({0, 0.1, 0.2, 0.3, 0.4}, {1, 1, 1, 1, 1});
        checkRows(checked);
        // Without any checked row the expected energy is 0.
        const double expected = row < 0 ? 0 : disp->rows.list[row]->energyLabel.text().toDouble();
        QCOMPARE(disp->peakEnergy(n), expected);
    }

    void rowsPlacedAndOwned()
    {
        // Three angles but two heights give two rows: the shorter list decides.
        disp->setPeaks({0.1, 0.2, 0.3}, {4, 5});
        QCOMPARE(disp->rows.list.size(), 2);
        const AbsEdge* r = disp->rows.list[1];
        QVERIFY(r->checkBox.isChecked());
        QCOMPARE(disp->gridLayout_3->itemAtPosition(1, 0)->widget(), &r->checkBox);
        QCOMPARE(disp->gridLayout_3->itemAtPosition(1, 1)->widget(), &r->textLabel);
        QCOMPARE(disp->gridLayout_3->itemAtPosition(1, 2)->widget(), &r->energyLabel);
        QCOMPARE(disp->gridLayout_3->itemAtPosition(1, 3)->widget(), &r->diffLabel);
        // A QPointer turns null when its object is destroyed. The box is a member of the row, so
        // this shows that setPeaks destroys the old rows. The layout must then hold just the four
        // widgets of the new one.
        QPointer<QCheckBox> box(&disp->rows.list[0]->checkBox);
        disp->setPeaks({0.5}, {1});
        QVERIFY(!box);
        QCOMPARE(disp->gridLayout_3->count(), 4);
    }

    void rowEnergies_data()
    {
        QTest::addColumn<QList<bool>>("checked");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no scan") << QList<bool>() << QStringList({"7000", "7100.5", "abc", "7300"});
        QTest::newRow("none checked") << QList<bool>{false, false, false}
                                      << QStringList({"7000", "7100.5", "abc", "7300"});
        QTest::newRow("all checked") << QList<bool>{true, true, true}
                                     << QStringList({"8984.36", "9054.43", "8915.4", "8915.4"});
        // The copy goes by peakEnergy's rule: a list row beyond the last checked peak receives
        // that peak's energy, so one checked peak fills all four rows.
        QTest::newRow("fewer checked") << QList<bool>{false, true, false}
                                       << QStringList({"9054.43", "9054.43", "9054.43", "9054.43"});
    }

    // Typed energies survive every recalculation while no peak is checked.
    void rowEnergies()
    {
        QFETCH(QList<bool>, checked);
        QFETCH(QStringList, expected);
        PinkScanDisp* d = disp.get();
        typeInto(d->AbsEdgeEV, "8984.36");
        if (!checked.isEmpty()) {
            d->setPeaks({0, 0.1, -0.1}, {1, 1, 1});
            checkRows(checked);
        }
        QList<LcfACtrl*> rows;
        QWidget list;
        const QStringList typed{"7000", "7100.5", "abc", "7300"};
        for (const QString& t : typed) {
            rows << new LcfACtrl(&list);
            typeInto(rows.last()->EeV_, t);
        }
        // Copies on every update, as an owner of the display might. Each of the three changes
        // below triggers a recalculation, and the last one returns to the first crystal, whose
        // energies are expected.
        connect(d, &PinkScanDisp::updatedEnergy, d, [d, &rows] { d->copyEnergiesTo(rows); });
        typeInto(d->StageAngleDeg, "0");
        d->Crystals->setCurrentIndex(1);
        d->Crystals->setCurrentIndex(0);
        QStringList got;
        for (LcfACtrl* r : rows)
            got << r->EeV_->text();
        QCOMPARE(got, expected);
    }

    // Both forms in Japanese at their own sizes: no label or button is cut.
    void japaneseTextsFit()
    {
        QTranslator japanese;
        QVERIFY(japanese.load(":/Tarnic_ja_JP.qm"));
        QCoreApplication::installTranslator(&japanese);
        MessageLog quiet;
        PinkScanDisp d;
        LcfACtrl row;
        // The texts are looked up while the forms are built, so the translator can go before the
        // checks. A failed check then cannot leave later tests in Japanese.
        QCoreApplication::removeTranslator(&japanese);
        QCOMPARE(d.label_4->text(), QString::fromUtf8("吸収端"));
        QCOMPARE(row.label->text(), QString::fromUtf8("エネルギー [eV]"));
        for (QWidget* form : {static_cast<QWidget*>(&d), static_cast<QWidget*>(&row)}) {
            form->show();
            // The layout sets the final widths when the form is shown, so comparing them earlier
            // would be meaningless.
            QVERIFY(QTest::qWaitForWindowExposed(form));
            for (QWidget* w : form->findChildren<QWidget*>()) {
                if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w))
                    QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            }
        }
    }

    void signalsReachOwners()
    {
        QSignalSpy addPeak(disp.get(), &PinkScanDisp::askAddPeak);
        QSignalSpy closing(disp.get(), &PinkScanDisp::closing);
        QSignalSpy updated(disp.get(), &PinkScanDisp::updatedEnergy);
        QSignalSpy toggled(&disp->rows, &AbsEdges::selBUpdated);
        QTest::mouseClick(disp->AddPeak, Qt::LeftButton);
        QCOMPARE(addPeak.count(), 1);
        typeInto(disp->StageAngleDeg, "0.2");
        QCOMPARE(updated.count(), 1);
        disp->setPeaks({0.1}, {1});
        // New rows start out checked, yet making them must not count as toggling: setPeaks emits
        // updatedEnergy but not selBUpdated. The click below does emit it.
        QCOMPARE(updated.count(), 2);
        QCOMPARE(toggled.count(), 0);
        disp->rows.list[0]->checkBox.click();
        QCOMPARE(toggled.count(), 1);
        disp->show();
        QVERIFY(disp->close());
        QCOMPARE(closing.count(), 1);
    }
};

QTEST_MAIN(TestPinkScanDisp)
#include "tst_PinkScanDisp.moc"
