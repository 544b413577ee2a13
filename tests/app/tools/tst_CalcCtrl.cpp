/*
 * Checks a panel that combines list images pixel by pixel into a weighted ratio, optionally with
 * logarithm and sign change. Most tests build a whole Body, add small images as entries and put
 * expressions such as I[1]+2*I[3] into the two text fields. They then start the calculation and
 * read the result from the end of the entry list. Others check how a text is parsed into terms and
 * how a changed selection rewrites the texts. The number in I[n] is an entry's own number, not its
 * list index, so several tests delete an entry first to make the two differ.
 */
#include "Body.h"
#include "ChCoord.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "DispA.h"
#include "TDData.h"
#include "TestSupport.h"
#include "app/BodyEntries.h"
#include "tools/CalcCtrl.h"

#include <QtTest>

#include <cmath>

namespace {

// A 3 x 2 image of the six values, valid except where a value is NaN.
TDDataWL* image3x2(const QString& name, const QList<double>& v, int level = 0)
{
    // The list must hold six values, since v[i] is read for each pixel. NaN is only the marker in
    // the test's input: the image itself stores 0 with its valid flag off.
    auto* d = new TDDataWL(3, 2);
    d->name = name;
    d->level = level;
    for (int i = 0; i < 6; ++i) {
        const bool ok = !std::isnan(v[i]);
        d->setValue(i, ok ? v[i] : 0, ok);
    }
    return d;
}

using Pairs = QList<QPair<double, int>>;

// Rounds to whole surface pixels because QTest takes mouse positions as QPoint. The surface must
// have painted once before, or the mapper has no screen range to convert with.
QPoint screenOf(const ImgDisp& disp, double x, double y)
{
    const ChCoord* c = disp.coord();
    return QPoint(qRound(c->toScreenX(x)), qRound(c->toScreenY(y)));
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row and reads its columns with QFETCH.
class TestCalcCtrl : public QObject {
    Q_OBJECT
private:
    // Body with entries 1 to 4 of which entry 2 was deleted, so the list
    // holds numbers 1, 3, 4 at indices 0, 1, 2.
    static void fillWithGap(Body& body)
    {
        for (int i = 0; i < 4; ++i)
            addEntry(body, image3x2(QString("im%1").arg(i + 1), {1, 1, 1, 1, 1, 1}));
        // Index 1 holds entry number 2 at this point. The remaining entries keep their numbers, so
        // I[2] now names nothing while I[3] is found at index 1.
        body.dataCtrls().removeADc(body.dataCtrls().dcAt(1), true);
    }
    // The search is by type among the children of body, so the pointer is valid only as long as
    // body lives.
    static CalcCtrl* panel(Body& body) { return body.findChild<CalcCtrl*>(); }
    // Results are appended, so after a calculation this is the new image. The list must not be
    // empty, as the index would be -1.
    static DataCtrl* last(Body& body) { return body.dataCtrls().dcAt(body.dataCtrls().count() - 1); }

private slots:
    void initTestCase()
    {
        initColorTables();
        qRegisterMetaType<TDDataWL*>();
    }

    // The panel exists as a hidden child from the start, which lets other tests use it without
    // showing it. Log starts checked, so tests that expect plain ratios have to uncheck it first.
    void calcCheckBoxShowsThePanel()
    {
        Body body;
        body.show();
        CalcCtrl* calc = panel(body);
        QVERIFY(calc);
        QVERIFY(!calc->isVisible());
        body.Calc->setChecked(true);
        QVERIFY(calc->isVisible());
        QVERIFY(calc->Log->isChecked());
        QVERIFY(!calc->Neg->isChecked());
    }

    // Each row gives the weights with entry numbers, and whether the text was read to its end.
    // Terms read before a stop are kept: "I[1]I[3]" yields I[1] with weight 1 and false. A number
    // without an entry drops its term but does not stop the reading.
    void parseTerms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Pairs>("terms");
        QTest::addColumn<bool>("complete");
        QTest::newRow("plain") << "I[1]" << Pairs{{1, 1}} << true;
        QTest::newRow("blanks anywhere") << " 2 * I [ 1 ] - 0.5 I[3]" << Pairs{{2, 1}, {-0.5, 3}} << true;
        QTest::newRow("further term needs a sign") << "I[1]I[3]" << Pairs{{1, 1}} << false;
        QTest::newRow("3I") << "3I[4]" << Pairs{{3, 4}} << true;
        QTest::newRow("3*I") << "3*I[4]" << Pairs{{3, 4}} << true;
        QTest::newRow("+3.0*i") << "+3.0*i[4]" << Pairs{{3, 4}} << true;
        QTest::newRow("3.I") << "3.I[4]" << Pairs{{3, 4}} << true;
        QTest::newRow(".I") << ".I[4]" << Pairs{{1, 4}} << true;
        QTest::newRow("-.I") << "-.I[4]" << Pairs{{-1, 4}} << true;
        QTest::newRow("star needs a number") << "-*I[4]" << Pairs{} << false;
        QTest::newRow("deleted number dropped") << "I[2]+2I[3]" << Pairs{{2, 3}} << true;
        QTest::newRow("unknown number dropped") << "I[9]-I[1]" << Pairs{{-1, 1}} << true;
        QTest::newRow("missing number") << "I[]+I[1]" << Pairs{} << false;
        QTest::newRow("double sign ends") << "I[1]+-I[3]" << Pairs{{1, 1}} << false;
        // Reading stops at the e, before the first term is complete, so not even I[1] is returned.
        // Weights that a rebuild writes in exponent form therefore cannot be read again.
        QTest::newRow("exponent ends") << "1e-05*I[1]+I[3]" << Pairs{} << false;
        // 400 nines exceed the largest double, about 1.8e308. The weight becomes 0, but the term
        // stays in the list and the text counts as complete.
        QTest::newRow("huge weight reads 0") << QString(400, '9') + "I[1]" << Pairs{{0, 1}} << true;
        QTest::newRow("same image twice") << "I[1]+I[1]" << Pairs{{1, 1}, {1, 1}} << true;
        QTest::newRow("empty") << "" << Pairs{} << false;
    }
    void parseTerms()
    {
        QFETCH(QString, text);
        QFETCH(Pairs, terms);
        QFETCH(bool, complete);
        Body body;
        fillWithGap(body);
        QList<CalcCtrl::Term> parsed;
        QCOMPARE(panel(body)->parseTerms(text, parsed), complete);
        Pairs got;
        // Terms point to the entries themselves, so they are compared by entry number while body
        // still exists.
        for (const CalcCtrl::Term& t : parsed)
            got << qMakePair(t.coef, t.dc->number());
        QCOMPARE(got, terms);
    }

    // Worked per pixel with a + 2b over c: (1+2)/1.5 = 2, (2+2)/4 = 1, then a division by 0,
    // (4+2)/3 = 2, (5+2)/-7 = -1, and an invalid input. The division by 0 and the invalid input
    // give invalid pixels. With Log the ratio -1 becomes invalid too.
    void calc_data()
    {
        QTest::addColumn<bool>("log");
        QTest::addColumn<bool>("neg");
        QTest::addColumn<QList<double>>("values"); // NaN for invalid
        QTest::addColumn<QString>("name");
        const double nan = std::nan("");
        const double l2 = std::log(2.0);
        QTest::newRow("ratio") << false << false << QList<double>{2, 1, nan, 2, -1, nan}
                               << "Cl[I[1]+2*I[3]/I[4]]";
        QTest::newRow("log") << true << false << QList<double>{l2, 0, nan, l2, nan, nan}
                             << "Cl[log(I[1]+2*I[3]/I[4])]";
        QTest::newRow("neg") << false << true << QList<double>{-2, -1, nan, -2, 1, nan}
                             << "Cl[-I[1]+2*I[3]/I[4]]";
        // The second ratio is 1, whose logarithm 0 turns into -0.0 when negated. The sign check in
        // calc() tells it from 0.
        QTest::newRow("neg log") << true << true << QList<double>{-l2, -0.0, nan, -l2, nan, nan}
                                 << "Cl[-log(I[1]+2*I[3]/I[4])]";
    }
    void calc()
    {
        QFETCH(bool, log);
        QFETCH(bool, neg);
        QFETCH(QList<double>, values);
        QFETCH(QString, name);
        const double nan = std::nan("");
        Body body;
        // Numbers 1, 3, 4: entry 2 is deleted in between.
        addEntry(body, image3x2("a", {1, 2, 3, 4, 5, nan}));
        addEntry(body, image3x2("gone", {0, 0, 0, 0, 0, 0}));
        addEntry(body, image3x2("b", {1, 1, 1, 1, 1, 1}, 2));
        addEntry(body, image3x2("c", {1.5, 4, 0, 3, -7, 1}));
        body.dataCtrls().removeADc(body.dataCtrls().dcAt(1), true);
        CalcCtrl* calc = panel(body);
        calc->Numerators->setText("I[1]+2*I[3]");
        calc->Denominators->setText("I[4]");
        calc->Log->setChecked(log);
        calc->Neg->setChecked(neg);

        // The spy must exist before the click, because it records only signals sent after its
        // construction.
        QSignalSpy generated(calc, &CalcCtrl::newDataGenerated);
        QTest::mouseClick(calc->Gen, Qt::LeftButton);
        QCOMPARE(generated.count(), 1);
        // Three entries were left after the deletion, so the result is the fourth, at index 3, and
        // becomes the S1 selection.
        QCOMPARE(body.dataCtrls().count(), 4);
        QCOMPARE(body.dataCtrls().selS1Idx(), 3);
        const auto* r = qobject_cast<TDDataWL*>(last(body)->data(false));
        QCOMPARE(r->name, name);
        QCOMPARE(r->width, 3);
        QCOMPARE(r->height, 2);
        // The inputs have levels 0, 2 and 0, so the result lies one above the highest.
        QCOMPARE(r->level, 3);
        // Starting from opposite infinities lets the first valid value set both limits. Invalid
        // pixels are skipped, so the image's own range must leave them out as well.
        double lo = INFINITY, hi = -INFINITY;
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(r->valid[i], !std::isnan(values[i]));
            if (!r->valid[i])
                continue;
            QCOMPARE(r->values[i], values[i]);
            // QCOMPARE treats 0 and -0 as equal, so the sign needs its own comparison.
            QCOMPARE(std::signbit(r->values[i]), std::signbit(values[i]));
            lo = std::min(lo, values[i]);
            hi = std::max(hi, values[i]);
        }
        QCOMPARE(r->minW0, lo);
        QCOMPARE(r->maxW0, hi);
    }

    // A weight typed with many digits can overflow the sums: a ratio that is
    // not a finite number leaves its pixel invalid and the ranges finite.
    void nonFiniteRatioIsInvalid_data()
    {
        QTest::addColumn<QString>("numerators");
        QTest::addColumn<bool>("log");
        QTest::addColumn<QList<double>>("values"); // NaN for invalid
        const double nan = std::nan("");
        // The weight 1e308 is written out as digits because the parser stops at an exponent. Times
        // pixel value 1 it is still finite; times 2 it exceeds the double range and becomes
        // infinite. In the last row infinity minus infinity gives NaN, while pixel 0 gives 1e308 -
        // 1e308 = 0.
        const QString huge = "1" + QString(308, '0');
        QTest::newRow("overflow") << huge + "I[1]" << false << QList<double>{1e308, nan, nan, nan, nan, nan};
        QTest::newRow("overflow, log") << huge + "I[1]" << true
                                       << QList<double>{std::log(1e308), nan, nan, nan, nan, nan};
        QTest::newRow("inf - inf") << huge + "I[1]-" + huge + "I[1]" << false
                                   << QList<double>{0, nan, nan, nan, nan, nan};
    }
    void nonFiniteRatioIsInvalid()
    {
        QFETCH(QString, numerators);
        QFETCH(bool, log);
        QFETCH(QList<double>, values);
        Body body;
        addEntry(body, image3x2("a", {1, 2, 3, 4, 5, 6}));
        CalcCtrl* calc = panel(body);
        calc->Numerators->setText(numerators);
        calc->Log->setChecked(log);
        calc->calc();
        const TDData0* r = last(body)->data(false);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(r->valid[i], !std::isnan(values[i]));
            if (r->valid[i])
                QCOMPARE(r->values[i], values[i]);
        }
        // One infinite pixel taken into the ranges would make them infinite, so both pairs of
        // limits are checked.
        QVERIFY(std::isfinite(r->minW0) && std::isfinite(r->maxW0));
        QVERIFY(std::isfinite(r->minWO0) && std::isfinite(r->maxWO0));
    }

    void missingSidesAndSizes()
    {
        Body body;
        addEntry(body, image3x2("a", {1, 2, 3, 4, 5, 6}));
        auto* small = new TDDataWL(2, 3);
        for (int i = 0; i < 6; ++i)
            small->setValue(i, 1, true);
        addEntry(body, small);
        CalcCtrl* calc = panel(body);
        QSignalSpy generated(calc, &CalcCtrl::newDataGenerated);

        // The text is not blank but names no existing entry, so no numerator term is left. That
        // differs from an empty field: nothing is calculated, no signal is sent and the list stays
        // at two entries.
        calc->Numerators->setText(" I[7] ");
        calc->Denominators->clear();
        calc->calc();
        QCOMPARE(generated.count(), 0);
        QCOMPARE(body.dataCtrls().count(), 2);

        // No numerator counts as 1; the smallest width and height win.
        calc->Numerators->clear();
        calc->Denominators->setText("I[1] + I[2]");
        calc->Log->setChecked(false);
        calc->calc();
        QCOMPARE(generated.count(), 1);
        const TDData0* r = last(body)->data(false);
        QCOMPARE(r->name, QString("Cl[/I[1] + I[2]]"));
        QCOMPARE(r->width, 2);
        QCOMPARE(r->height, 2);
        // Pixels are matched by column and row, not by running index. The second row of the 3 wide
        // image starts at value 4, so the four results are 1/(1+1), 1/(2+1), 1/(4+1) and 1/(5+1).
        QCOMPARE(r->values, (QList<double>{0.5, 1.0 / 3, 0.2, 1.0 / 6}));
    }

    void regionLimitsUsablePixels()
    {
        Body body;
        addEntry(body, image3x2("a", {1, 2, 3, 4, 5, 6}));
        DataCtrl* b = addEntry(body, image3x2("b", {1, 1, 1, 1, 1, 1}));
        // Drawn from right to left and bottom to top, edges included.
        b->imgDisp.setRegion(QRectF(QPointF(2, 1), QSizeF(-1, -1)));
        CalcCtrl* calc = panel(body);
        calc->Log->setChecked(false);
        calc->Numerators->setText("I[1]");
        calc->Denominators->setText("I[2]");
        calc->calc();
        const TDData0* r = last(body)->data(false);
        // The negative size makes the region span x from 1 to 2 and y from 0 to 1. Columns 1 and 2
        // of both rows stay valid, and the excluded pixels hold 0. A region on the denominator
        // image alone is enough to limit the result.
        QCOMPARE(r->valid, (QList<bool>{false, true, true, false, true, true}));
        QCOMPARE(r->values, (QList<double>{0, 2, 3, 0, 5, 6}));
    }

    // Pressed and moved but not yet released: the region being drawn limits
    // the term as a set one does.
    void regionBeingDrawnLimitsUsablePixels()
    {
        Body body;
        addEntry(body, image3x2("a", {1, 2, 3, 4, 5, 6}));
        DataCtrl* b = addEntry(body, image3x2("b", {1, 1, 1, 1, 1, 1}));
        ImgBase* base = body.dataCtrls().imgBase();
        base->show();
        // Without an exposed window the surface might not paint, and the mouse positions below
        // depend on the range set by that paint.
        QVERIFY(QTest::qWaitForWindowExposed(base));
        DispA* surface = b->imgDisp.ImgDispA;
        // The surface sets its mapper's screen range when it paints.
        surface->repaint();
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, screenOf(b->imgDisp, 2.5, 1.5));
        QTest::mouseMove(surface, screenOf(b->imgDisp, 0.5, 0.5));
        // Confirms that the drag is really in progress, since calc() must run before the release
        // for this case to be tested.
        QCOMPARE(b->imgDisp.regionState(), int(ImgDisp::Dragging));
        CalcCtrl* calc = panel(body);
        calc->Log->setChecked(false);
        calc->Numerators->setText("I[1]");
        calc->Denominators->setText("I[2]");
        calc->calc();
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, screenOf(b->imgDisp, 0.5, 0.5));
        const TDData0* r = last(body)->data(false);
        // The drag covers x from 0.5 to 2.5 and y from 0.5 to 1.5. The whole coordinates inside
        // are columns 1 and 2 of row 1, which are the pixels 4 and 5.
        QCOMPARE(r->valid, (QList<bool>{false, false, false, false, true, true}));
        QCOMPARE(r->values, (QList<double>{0, 0, 0, 0, 5, 6}));
    }

    void selectionsRewriteTheTexts()
    {
        Body body;
        for (int i = 0; i < 3; ++i)
            addEntry(body, image3x2(QString("im%1").arg(i + 1), {1, 1, 1, 1, 1, 1}));
        DataCtrls& dcs = body.dataCtrls();
        CalcCtrl* calc = panel(body);
        for (int i = 0; i < 3; ++i)
            dcs.setSelA(i);
        // A selections feed the numerators and B selections the denominators. A weight of 1 is
        // left out of the text.
        QCOMPARE(calc->Numerators->text(), QString("I[1]+I[2]+I[3]"));
        dcs.setSelB(0);
        dcs.setSelB(1);
        calc->Numerators->setText("2*I[1] - 0.5 I[3]+0I[2]");
        calc->Denominators->setText("0.00001I[1]+3I[2]");
        dcs.setSelB(2);
        // The rebuild keeps typed weights but sorts the terms by entry. A weight of 0 gets a minus
        // sign, so +0I[2] comes back as -0*I[2].
        QCOMPARE(calc->Numerators->text(), QString("2*I[1]-0*I[2]-0.5*I[3]"));
        // I[3] was not in the typed text, so the newly selected entry joins with weight 1.
        QCOMPARE(calc->Denominators->text(), QString("1e-05*I[1]+3*I[2]+I[3]"));
        // Unchecking A of entry 1 by its box; the exponent form cannot be
        // read back, so every denominator term falls back to 1.
        dcs.dcAt(0)->MultiSelA->click();
        QCOMPARE(calc->Numerators->text(), QString("-0*I[2]-0.5*I[3]"));
        QCOMPARE(calc->Denominators->text(), QString("I[1]+I[2]+I[3]"));
        // A change of S2 alone rewrites too: unselected typed terms go.
        calc->Denominators->setText("I[3]+4I[2]");
        dcs.setSelS2(2);
        // I[1] is still selected in B but was missing from the typed text, so it returns with
        // weight 1, while I[2] keeps its 4.
        QCOMPARE(calc->Denominators->text(), QString("I[1]+4*I[2]+I[3]"));
    }

    // Weights are written back as C's %g writes them: an exact tie in binary
    // goes to the even digit.
    void rebuildWritesWeightsAsPrintf_data()
    {
        // %g keeps six significant digits. 123456.5 lies exactly between two candidates and goes
        // to the even 123456, while -123457.5 goes to -123458. Rounding halves away from zero
        // would give 123457 in the first row.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rebuilt");
        QTest::newRow("tie to even in the units") << "123456.5I[1]" << "123456*I[1]";
        QTest::newRow("tie to even in the fraction") << "12345.25I[1]" << "12345.2*I[1]";
        QTest::newRow("tie to even in exponent form") << "1234565I[1]" << "1.23456e+06*I[1]";
        QTest::newRow("tie to even upward") << "-123457.5I[1]" << "-123458*I[1]";
        QTest::newRow("small") << "0.00001I[1]" << "1e-05*I[1]";
    }
    void rebuildWritesWeightsAsPrintf()
    {
        QFETCH(QString, typed);
        QFETCH(QString, rebuilt);
        Body body;
        addEntry(body, image3x2("a", {1, 1, 1, 1, 1, 1}));
        DataCtrls& dcs = body.dataCtrls();
        CalcCtrl* calc = panel(body);
        dcs.setSelA(0);
        calc->Numerators->setText(typed);
        // Changing B rewrites the numerator text as well, which is what triggers the formatting
        // here. Entry 1 has to be selected in A beforehand, or its typed term would be dropped.
        dcs.setSelB(0);
        QCOMPARE(calc->Numerators->text(), rebuilt);
    }

    // The smaller width wins, so 3 x 2 combined with 0 x 2 gives an image without pixels. It is
    // still added to the list as a normal result.
    void zeroPixelImage()
    {
        Body body;
        addEntry(body, image3x2("a", {1, 2, 3, 4, 5, 6}));
        addEntry(body, new TDDataWL(0, 2));
        CalcCtrl* calc = panel(body);
        calc->Numerators->setText("I[1]");
        calc->Denominators->setText("I[2]");
        calc->calc();
        QCOMPARE(body.dataCtrls().count(), 3);
        const TDData0* r = last(body)->data(false);
        QCOMPARE(r->width, 0);
        QCOMPARE(r->values.size(), 0);
    }
};

// Supplies main() with an application object and runs the class. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCalcCtrl)
#include "tst_CalcCtrl.moc"
