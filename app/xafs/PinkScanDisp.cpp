/*
 * Turns the stage angles of peaks into X-ray energies and shows them in the window's fields. Atom
 * and core select the edge energy in setAbsEnergy; recalc combines it with the crystal spacing and
 * the stage angle, rewrites the energy of each peak row, repaints and emits updatedEnergy. The
 * text fields themselves hold these inputs, so code that sets one of them has to see that recalc
 * runs afterwards. The checked rows supply the energies that peakEnergy and copyEnergiesTo hand
 * out.
 */
#include "xafs/PinkScanDisp.h"

#include "Config.h"
#include "DispA.h"
#include "MouseC.h"
#include "TextUtils.h"
#include "XrayDataBase.h"
#include "pinkxafs/PinkScanCond.h"
#include "xafs/AbsEdge.h"
#include "xafs/LcfACtrl.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// eV Angstrom. The calibration's own value, a little off Units' hcEvA.
constexpr double hc = 12398.424360387684;
constexpr double pi = 3.141592653589793;

QString sixDigits(double v)
{
    return QString::number(v, 'g', 6);
}

// First-order Bragg's law, E = hc / (2 d sin theta). A spacing of 2 Angstrom at 30 degrees gives
// 12398.42 / (2 * 2 * 0.5) = 6199.21 eV.
double braggEnergy(double d, double thetaDeg)
{
    return hc / (2 * d * std::sin(thetaDeg * pi / 180));
}

} // namespace

PinkScanDisp::PinkScanDisp(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    // The mouse object is a member of the draw area, so the pointer is good only while that widget
    // lives.
    mouse = &PinkScanDispA->mouse;
    // The scan is drawn in black, which the draw area's own ground would hide.
    PinkScanDispA->background = Qt::white;
    gridLayout_3->setAlignment(Qt::AlignTop);

    for (const QString& rest : gConfig.rests("crystal")) {
        QString name, dText;
        takeItem(takeItem(rest, name), dText);
        // The spacing travels as the item's data, which is where crystalSpacing reads it.
        Crystals->addItem(name, finiteNumber(dText));
        qDebug().noquote() << "pink scan disp" << name << dText;
    }
    // Item texts stay untranslated: setCore and the configuration match them.
    CoreName->addItem(QStringLiteral("K-edge"), QStringLiteral("K"));
    CoreName->addItem(QStringLiteral("L3-edge"), QStringLiteral("L3"));
    CoreName->addItem(QStringLiteral("L2-edge"), QStringLiteral("L2"));
    CoreName->addItem(QStringLiteral("L1-edge"), QStringLiteral("L1"));
    // The boxes are filled and the first energy is set before the connections below, so none of
    // this triggers the slots a second time.
    setAbsEnergy();

    connect(PinkScanDispA, &DispA::drawImage1, this, &PinkScanDisp::drawImage1);
    connect(PinkScanDispA, &DispA::drawImage2, this, &PinkScanDisp::drawImage2);
    connect(mouse, &MouseC::mMoved, this, &PinkScanDisp::mMoved);
    connect(mouse, &MouseC::mPressed, this, &PinkScanDisp::mPressed);
    connect(mouse, &MouseC::mReleased, this, &PinkScanDisp::mReleased);
    connect(mouse, &MouseC::wMoved, this, &PinkScanDisp::wMoved);
    connect(&rows, &AbsEdges::selBUpdated, this, qOverload<>(&QWidget::update));
    connect(AName, &QLineEdit::editingFinished, this, &PinkScanDisp::setAbsEnergy);
    connect(CoreName, &QComboBox::currentIndexChanged, this, &PinkScanDisp::setAbsEnergy);
    connect(AbsEdgeEV, &QLineEdit::editingFinished, this, &PinkScanDisp::recalc);
    connect(StageAngleDeg, &QLineEdit::editingFinished, this, &PinkScanDisp::recalc);
    connect(Crystals, &QComboBox::currentIndexChanged, this, &PinkScanDisp::recalc);
    connect(AddPeak, &QPushButton::clicked, this, &PinkScanDisp::askAddPeak);
}

PinkScanDisp::~PinkScanDisp()
{
    // A field that has the focus finishes its editing when the window goes,
    // after this part of the object is gone.
    for (QLineEdit* field : {AName, AbsEdgeEV, StageAngleDeg})
        field->disconnect(this);
    // The rows' widgets sit in the peak list; they go before it does.
    rows.clear();
}

double PinkScanDisp::stageAngle() const
{
    return finiteNumber(StageAngleDeg->text());
}

double PinkScanDisp::currentDeg() const
{
    return finiteNumber(CurrentDeg->text());
}

void PinkScanDisp::setCurrentDeg(double deg)
{
    CurrentDeg->setText(sixDigits(deg));
}

double PinkScanDisp::absEdgeEnergy() const
{
    return finiteNumber(AbsEdgeEV->text());
}

double PinkScanDisp::crystalSpacing() const
{
    return Crystals->currentData().toDouble();
}

// Bragg's law solved for the angle. When hc / (2 d E) exceeds 1, as with an edge energy of 0, no
// angle exists and the result is NaN, which recalc carries into the energies of the rows.
double PinkScanDisp::edgeBraggAngle() const
{
    return std::asin(hc / absEdgeEnergy() / (2 * crystalSpacing())) * 180 / pi;
}

void PinkScanDisp::setAngle(double deg)
{
    setStageAngle(deg);
}

void PinkScanDisp::setStageAngle(double deg)
{
    StageAngleDeg->setText(sixDigits(deg));
    // setText does not emit editingFinished, so the recalculation has to be started here.
    recalc();
}

void PinkScanDisp::setAbsEnergy()
{
    const QString core = CoreName->currentData().toString();
    const ElementRecord record = gXrayDataBase.element(AName->text());
    double e = 0;
    for (const EdgeRecord& edge : record.edges) {
        if (edge.edge == core) {
            // The table's energies are in keV, the field is in eV. An unknown atom or a missing
            // edge leaves 0.
            e = 1000 * edge.energy;
            break;
        }
    }
    AbsEdgeEV->setText(sixDigits(e));
    recalc();
}

void PinkScanDisp::recalc()
{
    const double d = crystalSpacing();
    const double stage = stageAngle();
    const double thetaEdge = edgeBraggAngle();
    if (!rows.list.isEmpty()) {
        // Differences from the unrounded energies.
        const double e0 = braggEnergy(d, stage + thetaEdge - rows.list.first()->angle);
        for (AbsEdge* row : rows.list) {
            // A peak at the stage angle gets exactly the edge's Bragg angle and thus the edge
            // energy. With stage 20, edge angle 13 and a peak at 21 the angle is 20 + 13 - 21 = 12
            // degrees, so a larger stage angle means a higher energy.
            const double e = braggEnergy(d, stage + thetaEdge - row->angle);
            row->setEnergy(e);
            row->setEnergyDiff(e - e0);
        }
    }
    update();
    emit updatedEnergy();
}

void PinkScanDisp::setPeaks(const QList<double>& angles, const QList<double>& values)
{
    rows.clear();
    // Surplus entries of the longer list are dropped: three angles with two values make two rows.
    const qsizetype n = std::min(angles.size(), values.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto* row = new AbsEdge(angles[i], values[i]);
        rows.append(row);
        const int r = int(i);
        gridLayout_3->addWidget(&row->checkBox, r, 0);
        gridLayout_3->addWidget(&row->textLabel, r, 1);
        gridLayout_3->addWidget(&row->energyLabel, r, 2);
        gridLayout_3->addWidget(&row->diffLabel, r, 3);
    }
    // The new rows have no energies until this call.
    recalc();
}

QStringList PinkScanDisp::checkedEnergyTexts() const
{
    QStringList texts;
    for (const AbsEdge* row : rows.list)
        if (row->checkBox.isChecked())
            texts << row->energyLabel.text();
    return texts;
}

double PinkScanDisp::peakEnergy(int n) const
{
    const QStringList texts = checkedEnergyTexts();
    if (texts.isEmpty())
        return 0;
    // With two rows checked, n = 5 is clamped to index 1 and a negative n to index 0.
    return finiteNumber(texts[std::clamp<qsizetype>(n, 0, texts.size() - 1)]);
}

void PinkScanDisp::copyEnergiesTo(const QList<LcfACtrl*>& rowsToSet) const
{
    const QStringList texts = checkedEnergyTexts();
    if (texts.isEmpty())
        return;
    for (qsizetype i = 0; i < rowsToSet.size(); ++i) {
        // An energy that is no number (an unknown atom) leaves the row as it is.
        bool ok = false;
        const double e = finiteNumber(texts[std::min(i, texts.size() - 1)], &ok);
        if (ok)
            rowsToSet[i]->setEnergy(e);
    }
}

void PinkScanDisp::setCore(const QString& core)
{
    for (int i = 0; i < CoreName->count(); ++i) {
        if (CoreName->itemText(i) == core || CoreName->itemData(i).toString() == core) {
            // This reaches setAbsEnergy through currentIndexChanged, but only if the index really
            // changes.
            CoreName->setCurrentIndex(i);
            return;
        }
    }
    recalc();
}

void PinkScanDisp::setConditions(const PinkScanCond& c)
{
    AName->setText(c.elem);
    setCore(c.core);
    // Needed even after setCore: when the core stays the same no signal comes, and the energy
    // would still be that of the previous atom.
    setAbsEnergy();
    setAngle(finiteNumber(c.stageAngle));
}

void PinkScanDisp::closeEvent(QCloseEvent* e)
{
    emit closing();
    QFrame::closeEvent(e);
}
