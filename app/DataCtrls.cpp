/*
 * Keeps the rows of an image list in step with the tabs of its image base and condenses their
 * buttons into one selection signal. The position in dcs_ is an entry's index; slots serving a
 * single entry find it through sender() or the address of its display. Toggling a selection button
 * ends in selsChanged_, which reads all rows afresh instead of tracking changes. Raising a tab
 * focuses its entry, and an entry announcing focus takes it from the others. Tab changes call back
 * into the list, so addADc fills dcs_ before adding the tab and removeADc empties the slot before
 * removing it.
 */
#include "DataCtrls.h"

#include "DataCtrl.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

DataCtrls::DataCtrls(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    ImgListBase->setAlignment(Qt::AlignTop);
    connect(&s1Group_, &QButtonGroup::buttonToggled, this, &DataCtrls::singleSels1Changed);
    connect(&s2Group_, &QButtonGroup::buttonToggled, this, &DataCtrls::singleSels2Changed);
    connect(&imgBase_, &ImgBase::currentChanged, this, &DataCtrls::aTabRised);
    connect(ShowImgsB, &QPushButton::clicked, this, &DataCtrls::showImgBase0);
}

DataCtrls::~DataCtrls()
{
    // Must happen while imgBase_ still exists: the displays are members of their entries but
    // children of the tab widget, which would otherwise delete them itself.
    deleteAllDcs();
}

int DataCtrls::addADc(DataCtrl* dc)
{
    ImgListBase->addWidget(dc);
    dc->setNumber(counter_ + 1);
    dcs_.append(dc);
    connect(dc, &DataCtrl::focused, this, &DataCtrls::aCtrlFocused);
    connect(dc, &DataCtrl::pointAt, this, &DataCtrls::noticedAt);
    connect(dc, &DataCtrl::deleteMe, this, &DataCtrls::deleteAnDc);
    connect(dc, &DataCtrl::comeMeBackToTab, this, &DataCtrls::comeBackADcToTab);
    connect(dc, &DataCtrl::statBClicked, this, &DataCtrls::attentionADc);
    connect(dc, &QObject::destroyed, this, &DataCtrls::forgetDc);
    s1Group_.addButton(dc->SingleSel1);
    s2Group_.addButton(dc->SingleSel2);
    connect(dc->MultiSelA, &QCheckBox::toggled, this, &DataCtrls::multiSelsChanged);
    connect(dc->MultiSelB, &QCheckBox::toggled, this, &DataCtrls::multiSelsChanged);
    imgBase_.ImgBaseTab->addTab(&dc->imgDisp, QString::number(dc->number()));
    imgBase_.setCurrentWidget(&dc->imgDisp);
    dc->setButtonsVisible(buttonFlags_);

    // Recomputed from the present entries, with the first as the seed, since a start at 0 would
    // stay 0: widths 640 and 512 give 512.
    minWidth_ = minHeight_ = 0;
    for (int i = 0; i < dcs_.size(); ++i) {
        minWidth_ = i == 0 ? dcs_[i]->imageWidth() : std::min(minWidth_, dcs_[i]->imageWidth());
        minHeight_ =
            i == 0 ? dcs_[i]->imageHeight() : std::min(minHeight_, dcs_[i]->imageHeight());
    }
    ensureSelS1();
    // The first entry gets number 1 and returns 0. After a deletion the returned value can exceed
    // the entry's index.
    return counter_++;
}

void DataCtrls::removeADc(DataCtrl* dc, bool deleteIt)
{
    if (!dcs_.contains(dc))
        return;
    s1Group_.removeButton(dc->SingleSel1);
    s2Group_.removeButton(dc->SingleSel2);
    // Keeps the later destruction of dc from reaching forgetDc.
    disconnectDc(dc);
    dcs_.removeAll(dc);
    // The display leaves the tabs now, not when the entry is finally
    // destroyed, so no tab or window of the list refers to it meanwhile.
    const int tab = imgBase_.ImgBaseTab->indexOf(&dc->imgDisp);
    if (tab >= 0)
        imgBase_.ImgBaseTab->removeTab(tab);
    dc->imgDisp.hide();
    // removeTab leaves the page a child of the tab widget; without this the image base could
    // delete a display that dc holds by value.
    dc->imgDisp.setParent(nullptr);
    ImgListBase->removeWidget(dc);
    dc->hide();
    // Indices have shifted, so listeners are told at once. If dc held S1 they first see -1, then a
    // second signal once ensureSelS1 has picked the last row.
    selsChanged_();
    // Deferred because deleteAnDc gets here from a signal of dc itself, which must survive until
    // that emission returns.
    if (deleteIt)
        dc->deleteLater();
    ensureSelS1();
}

void DataCtrls::deleteAllDcs()
{
    // Deleting a display removes its tab; the tab widget must not announce
    // the change to entries that are gone or about to go.
    const QList<DataCtrl*> doomed = dcs_;
    dcs_.clear();
    const QSignalBlocker blockTabs(imgBase_.ImgBaseTab);
    for (DataCtrl* dc : doomed) {
        // With dcs_ already empty and the signals cut, no handler runs for a half-deleted entry.
        disconnectDc(dc);
        delete dc;
    }
}

void DataCtrls::ensureSelS1()
{
    if (!dcs_.isEmpty() && selS1Idx() < 0)
        dcs_.last()->SingleSel1->setChecked(true);
}

int DataCtrls::selS1Idx() const
{
    QAbstractButton* checked = s1Group_.checkedButton();
    for (int i = 0; checked && i < dcs_.size(); ++i)
        if (dcs_[i]->SingleSel1 == checked)
            return i;
    return -1;
}

int DataCtrls::selS2Idx() const
{
    QAbstractButton* checked = s2Group_.checkedButton();
    for (int i = 0; checked && i < dcs_.size(); ++i)
        if (dcs_[i]->SingleSel2 == checked)
            return i;
    return -1;
}

QList<int> DataCtrls::selAIdxs() const
{
    QList<int> idxs;
    for (int i = 0; i < dcs_.size(); ++i)
        if (dcs_[i]->MultiSelA->isChecked())
            idxs.append(i);
    return idxs;
}

QList<int> DataCtrls::selBIdxs() const
{
    QList<int> idxs;
    for (int i = 0; i < dcs_.size(); ++i)
        if (dcs_[i]->MultiSelB->isChecked())
            idxs.append(i);
    return idxs;
}

QList<DataCtrl*> DataCtrls::selADcs() const
{
    QList<DataCtrl*> sel;
    for (DataCtrl* dc : dcs_)
        if (dc->MultiSelA->isChecked())
            sel.append(dc);
    return sel;
}

DataCtrl* DataCtrls::dcByNumber(int n) const
{
    for (DataCtrl* dc : dcs_)
        if (dc->number() == n)
            return dc;
    return nullptr;
}

DataCtrl* DataCtrls::dcAt(int idx) const
{
    return idx >= 0 && idx < dcs_.size() ? dcs_[idx] : nullptr;
}

// Compares addresses only, so it also finds an undocked display and gives null for a null w.
DataCtrl* DataCtrls::dcOfDisp(const QWidget* w) const
{
    for (DataCtrl* dc : dcs_)
        if (&dc->imgDisp == w)
            return dc;
    return nullptr;
}

void DataCtrls::setSelS1(int idx)
{
    if (DataCtrl* dc = dcAt(idx))
        dc->SingleSel1->setChecked(true);
}

void DataCtrls::setSelS2(int idx)
{
    if (DataCtrl* dc = dcAt(idx))
        dc->SingleSel2->setChecked(true);
}

void DataCtrls::setSelA(int idx)
{
    if (DataCtrl* dc = dcAt(idx))
        dc->MultiSelA->setChecked(true);
}

void DataCtrls::setSelB(int idx)
{
    if (DataCtrl* dc = dcAt(idx))
        dc->MultiSelB->setChecked(true);
}

// Each box that was checked sends its own selsChanged, so with three checked the first signal
// still reports two.
void DataCtrls::clearSelsA()
{
    for (DataCtrl* dc : dcs_)
        dc->MultiSelA->setChecked(false);
}

void DataCtrls::clearSelsB()
{
    for (DataCtrl* dc : dcs_)
        dc->MultiSelB->setChecked(false);
}

void DataCtrls::setButtonsVisible(const QList<bool>& flags)
{
    buttonFlags_ = flags;
    for (DataCtrl* dc : dcs_)
        dc->setButtonsVisible(flags);
}

void DataCtrls::setTitle(const QString& title)
{
    title_ = title;
    setWindowTitle(title);
    imgBase_.setWindowTitle(tr("%1 Images").arg(title));
    IdL->setText(title);
}

void DataCtrls::setImgBaseSize(int, int) {}

void DataCtrls::showImgBase(bool f)
{
    imgBase_.setVisible(f);
}

void DataCtrls::showImgBase()
{
    imgBase_.show();
}

// Has no overload, so clicked connects to it plainly; the bool of clicked would make
// showImgBase(bool) hide the window.
void DataCtrls::showImgBase0()
{
    imgBase_.show();
}

void DataCtrls::showShowImgsB(bool f)
{
    ShowImgsB->setVisible(f);
}

void DataCtrls::aCtrlFocused()
{
    auto* focusedDc = qobject_cast<DataCtrl*>(sender());
    if (!focusedDc)
        return;
    focusedDc->showImg(true);
    for (DataCtrl* dc : dcs_)
        if (dc != focusedDc)
            dc->setFocused(false);
}

void DataCtrls::aTabRised(QWidget* imgDisp)
{
    if (DataCtrl* dc = dcOfDisp(imgDisp))
        dc->setFocused(true);
}

void DataCtrls::multiSelsChanged(bool)
{
    selsChanged_();
}

// Moving S1 toggles two buttons, the one released and the one taken, so selsChanged goes out
// twice.
void DataCtrls::singleSels1Changed(QAbstractButton*, bool)
{
    selsChanged_();
}

void DataCtrls::singleSels2Changed(QAbstractButton*, bool)
{
    selsChanged_();
}

// With three rows, S1 on the last, no S2 and A on the first and last, this sends 2, -1, [true,
// false, true] and three times false for B.
void DataCtrls::selsChanged_()
{
    int s1 = -1;
    int s2 = -1;
    QList<bool> selsA;
    QList<bool> selsB;
    for (int i = 0; i < dcs_.size(); ++i) {
        if (dcs_[i]->SingleSel1->isChecked())
            s1 = i;
        if (dcs_[i]->SingleSel2->isChecked())
            s2 = i;
        selsA.append(dcs_[i]->MultiSelA->isChecked());
        selsB.append(dcs_[i]->MultiSelB->isChecked());
    }
    emit selsChanged(s1, s2, selsA, selsB);
}

void DataCtrls::noticedAt(int ix, int iy)
{
    for (DataCtrl* dc : dcs_)
        dc->noticedAt(ix, iy);
}

void DataCtrls::deleteAnDc()
{
    if (auto* dc = qobject_cast<DataCtrl*>(sender()))
        removeADc(dc, true);
}

void DataCtrls::comeBackADcToTab()
{
    // Runs from the undocked window's close event, which hides the widget
    // once the event returns: dock it on the next turn of the event loop.
    QPointer<DataCtrl> dc = qobject_cast<DataCtrl*>(sender());
    // sender() is only valid during the slot, so dc is captured. By the next turn it may be
    // deleted, which the QPointer shows, or removed from the list, which contains shows.
    QTimer::singleShot(0, this, [this, dc] {
        if (dc && dcs_.contains(dc))
            dockDisp(dc);
    });
}

void DataCtrls::attentionADc()
{
    if (auto* dc = qobject_cast<DataCtrl*>(sender()))
        imgBase_.setCurrentWidget(&dc->imgDisp);
}

void DataCtrls::forgetDc(QObject* gone)
{
    // An entry deleted without removeADc: only its address is left to compare.
    const auto it = std::find_if(dcs_.begin(), dcs_.end(),
                                 [gone](const DataCtrl* dc) { return dc == gone; });
    if (it == dcs_.end())
        return;
    // Erased before selsChanged_, which would otherwise read the buttons of the dead entry.
    dcs_.erase(it);
    selsChanged_();
    ensureSelS1();
}

// S1 and S2 report through their button groups, so they are not cut here: removeADc takes them out
// of the groups, and deletion does so by itself.
void DataCtrls::disconnectDc(DataCtrl* dc)
{
    disconnect(dc, nullptr, this, nullptr);
    disconnect(dc->MultiSelA, nullptr, this, nullptr);
    disconnect(dc->MultiSelB, nullptr, this, nullptr);
}

void DataCtrls::dockDisp(DataCtrl* dc)
{
    ImgDisp* disp = &dc->imgDisp;
    if (imgBase_.ImgBaseTab->indexOf(disp) >= 0)
        return;
    // Undoes the window flag set by ImgBase::closeTab. The tab is appended at the end, so closing
    // and docking 1 of 1, 2, 3 gives 2, 3, 1.
    disp->setWindowFlag(Qt::Window, false);
    imgBase_.ImgBaseTab->addTab(disp, QString::number(dc->number()));
    imgBase_.setCurrentWidget(disp);
    disp->show();
}
