#pragma once
#include "ui_DataCtrls.h"

#include "ImgBase.h"

#include <QButtonGroup>
#include <QFrame>
#include <QList>
#include <QString>

class DataCtrl;
class QAbstractButton;

// A list of image entries, one per row, with the selection model the tools
// read: exclusive single selections S1 and S2, free multiple selections A and
// B. Entries are numbered (numbers are never reused) and addressed by index
// (their row, shifting on deletion) or by number. Their displays are the tabs
// of the list's image base.
class DataCtrls : public QFrame, public Ui_DataCtrls {
    Q_OBJECT
public:
    explicit DataCtrls(QWidget* parent = nullptr);
    ~DataCtrls() override;

    // Appends dc (the list owns it from now on) and returns its number - 1.
    int addADc(DataCtrl* dc);
    // Takes dc out of the list; deleteIt gives it a deferred delete, else
    // the caller owns it again.
    void removeADc(DataCtrl* dc, bool deleteIt);
    // Deletes every entry at once, without selsChanged; numbers go on.
    void deleteAllDcs();
    void ensureSelS1();

    // Indices are list positions; -1 for none.
    int selS1Idx() const;
    int selS2Idx() const;
    QList<int> selAIdxs() const;
    QList<int> selBIdxs() const;
    QList<DataCtrl*> selADcs() const;
    DataCtrl* dcByNumber(int n) const;
    // The entry at index idx; null outside the list.
    DataCtrl* dcAt(int idx) const;
    // The entry whose display is w (e.g. the image base's current widget).
    DataCtrl* dcOfDisp(const QWidget* w) const;
    int count() const { return dcs_.size(); }
    const QList<DataCtrl*>& dcs() const { return dcs_; }

    // idx must lie within the list.
    void setSelS1(int idx);
    void setSelS2(int idx);
    void setSelA(int idx);
    void setSelB(int idx);
    void clearSelsA();
    void clearSelsB();

    // Visibility of Stat, S1, S2, A and B of every entry, present and future.
    void setButtonsVisible(const QList<bool>& flags);
    QString title() const { return title_; }
    void setTitle(const QString& title);
    void setImgBaseSize(int w, int h);
    // Smallest image width and height among the entries as of the last
    // addADc; 0 for a list that never had one.
    int minImageWidth() const { return minWidth_; }
    int minImageHeight() const { return minHeight_; }

    ImgBase* imgBase() { return &imgBase_; }

public slots:
    void showImgBase(bool f);
    void showImgBase();
    void showImgBase0();
    void showShowImgsB(bool f);

private slots:
    void aCtrlFocused();
    void aTabRised(QWidget* imgDisp);
    void multiSelsChanged(bool);
    void singleSels1Changed(QAbstractButton*, bool);
    void singleSels2Changed(QAbstractButton*, bool);
    void selsChanged_();
    void noticedAt(int ix, int iy);
    void deleteAnDc();
    void comeBackADcToTab();
    void attentionADc();
    void forgetDc(QObject* gone);

signals:
    void selsChanged(int selS1Idx, int selS2Idx, QList<bool> selsA, QList<bool> selsB);

private:
    void disconnectDc(DataCtrl* dc);
    void dockDisp(DataCtrl* dc);

    QString title_;
    int counter_ = 0;
    QList<DataCtrl*> dcs_;
    QButtonGroup s1Group_;
    QButtonGroup s2Group_;
    QList<bool> buttonFlags_;
    ImgBase imgBase_;
    int minWidth_ = 0;
    int minHeight_ = 0;
};
