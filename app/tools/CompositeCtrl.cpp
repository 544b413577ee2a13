/*
 * Loads up to three selected images into the colour items, mixes them into one RGB picture and
 * shows it in the display window. dCSelsChanged() fills the items and calls composite(), which
 * reads only the active ones, has the relation views remake their maps, builds compImg and
 * requests a repaint. compDraw() then paints from compImg without mixing again, and saving writes
 * the same picture. Range edits, colour changes, background buttons and the relation views all
 * lead back to composite().
 */
#include "tools/CompositeCtrl.h"

#include "DataCtrl.h"
#include "DataCtrls.h"
#include "DispA.h"
#include "FileDialogs.h"
#include "TDData.h"
#include "TruncToInt.h"
#include "tools/CompositeItem.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace {

const QRgb kRgSelection = qRgb(255, 255, 0);
const QRgb kRbSelection = qRgb(255, 0, 255);
const QRgb kGbSelection = qRgb(0, 255, 255);
const QColor kRegionColor(255, 200, 0);

// Intensity 0 to 255 of value between rangeMin and rangeMax. A scaled result
// that is not finite or not an int (an empty range) counts as 0.
int channelLevel(double value, double rangeMin, double rangeMax)
{
    // Linear scaling, then truncation: 5 in the range 0 to 10 gives 127.5 and so 127, while 20
    // gives 510 and is cut to 255. Swapped ends invert the channel: 2 with rangeMin 10 and
    // rangeMax 0 gives 204.
    const double c = (value - rangeMin) / (rangeMax - rangeMin) * 255;
    // NaN fails both comparisons, so the negated test catches it too. The test must precede the
    // cast, because converting a double that does not fit an int is undefined.
    if (!(c > -2147483649.0 && c < 2147483648.0))
        return 0;
    return std::clamp(int(c), 0, 255);
}

// What the picture loop needs of one active channel.
struct Channel {
    const double* values;
    int width;
    int height;
    double rangeMin;
    double rangeMax;
    int rgb;
};

} // namespace

CompositeCtrl::CompositeCtrl(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    bgGroup.addButton(BGW);
    bgGroup.addButton(BGG);
    bgGroup.addButton(BGB);
    // Checked before toggled is connected below, so this starts no composite.
    BGB->setChecked(true);
    for (int i = 0; i < nItems; ++i)
        addItem();
    // The views get their items by row, which equals the starting colour; a later colour change
    // does not hand out new pairs.
    rgCtrl_->setItems(cItems[0], cItems[1]);
    rbCtrl_->setItems(cItems[0], cItems[2]);
    gbCtrl_->setItems(cItems[1], cItems[2]);
    rgCtrl_->setName(tr("RG"));
    rbCtrl_->setName(tr("RB"));
    gbCtrl_->setName(tr("GB"));
    for (RelationDispCtrl* view : {rgCtrl_, rbCtrl_, gbCtrl_})
        view->setCompDisp(&compDisp_);

    saveDialog_ = new _FileDialog(tr("Composite Img Save"), this);
    saveDialog_->setFileMode(QFileDialog::AnyFile);
    saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
    saveDialog_->setNameFilters({"Img File (*.png *.jpg)", "Any (* *.*)"});

    connect(SaveImg, &QPushButton::clicked, saveDialog_, &QWidget::show);
    connect(saveDialog_, &QFileDialog::fileSelected, this, &CompositeCtrl::saveCompositeImg);
    connect(ShowCompImg, &QPushButton::clicked, &compDisp_, &QWidget::show);
    connect(&compDisp_, &ImgDisp::drawImage1, this, &CompositeCtrl::compDraw);
    connect(&compDisp_, &ImgDisp::mMovedWithin, this, &CompositeCtrl::mMovedWithinComp);
    connect(&compDisp_, &ImgDisp::newRegion, this, &CompositeCtrl::newRegionInComp);
    // A change of background switches one button off and another on, so composite() runs twice for
    // it.
    for (QRadioButton* r : {BGW, BGG, BGB})
        connect(r, &QRadioButton::toggled, this, &CompositeCtrl::composite);
    for (RelationDispCtrl* view : {rgCtrl_, rbCtrl_, gbCtrl_})
        connect(view, &RelationDispCtrl::composite, this, &CompositeCtrl::composite);
    connect(Set, &QPushButton::clicked, this, &CompositeCtrl::dCSelsChanged);
}

CompositeCtrl::~CompositeCtrl()
{
    // The views hold the composite display; nothing may reach the panel while
    // its members go.
    disconnect(&compDisp_, nullptr, this, nullptr);
    for (CompositeItem* item : std::as_const(cItems)) {
        disconnect(item, nullptr, this, nullptr);
        item->deleteLater();
    }
}

void CompositeCtrl::addItem()
{
    // The count before the append serves as both the layout row and the starting colour, so the
    // first item gets 0, red.
    const int row = int(cItems.size());
    auto* item = new CompositeItem(row, this);
    CILayout->addWidget(item, row, 0);
    // Connected after construction, so the rgbChanged() that the item's constructor emits does not
    // arrive here.
    connect(item, &CompositeItem::updated, this, &CompositeCtrl::composite);
    connect(item, &CompositeItem::rgbChanged, this, &CompositeCtrl::rgbChanged);
    cItems.append(item);
}

void CompositeCtrl::setDcs(DataCtrls* d)
{
    dcs = d;
}

void CompositeCtrl::show(bool f)
{
    setVisible(f);
}

void CompositeCtrl::dCSelsChanged()
{
    if (!dcs)
        return;
    // Entries that hold no image yet count as not selected.
    QList<DataCtrl*> sels;
    for (int idx : dcs->selAIdxs())
        if (DataCtrl* dc = dcs->dcAt(idx); dc && dc->data(false))
            sels.append(dc);
    // Selected images beyond the third are ignored.
    int j = 0;
    for (; j < nItems && j < sels.size(); ++j) {
        DataCtrl* dc = sels[j];
        TDData0* image = dc->data(true);
        CompositeItem* item = cItems[j];
        item->active = true;
        item->setName(tr("%1: %2").arg(dc->number()).arg(dc->FName->text()));
        item->setData(image);
        emit item->newData();
        const DisplayRange range = rangeForDisplay(*image);
        item->setValMax(range.max);
        item->setValMin(range.min);
        // setName() above raises changed only when the name differs, so a range typed for an image
        // survives selecting the same entry again, while ValMax and ValMin are refreshed each
        // time.
        if (item->changed) {
            item->setRangeMax(range.max);
            item->setRangeMin(range.min);
            item->changed = false;
        }
        compDisp_.setImageSize(image->width, image->height);
        compDisp_.resetScale();
    }
    // Unused items keep their data pointer, but composite() skips them as inactive. Clearing the
    // name makes the next image count as changed, so its range gets filled in.
    for (; j < nItems; ++j) {
        cItems[j]->active = false;
        cItems[j]->setName(QString());
    }
    composite();
}

void CompositeCtrl::rgbChanged(int rgbSelect, int oRgbSelect)
{
    // Keeps the three colours distinct by swapping. If item 0 goes from 0 to 1, item 1 is given 0;
    // its own rgbChanged() then re-enters this slot, finds no other item with 0 and ends the
    // exchange.
    auto* changedItem = qobject_cast<CompositeItem*>(sender());
    for (CompositeItem* item : std::as_const(cItems))
        if (item != changedItem && item->rgb == rgbSelect)
            item->setRgb(oRgbSelect);
    composite();
}

void CompositeCtrl::makeMaps()
{
    rgCtrl_->makeMap();
    rbCtrl_->makeMap();
    gbCtrl_->makeMap();
}

void CompositeCtrl::composite()
{
    if (cItems.isEmpty())
        return;
    QList<Channel> channels;
    for (const CompositeItem* item : std::as_const(cItems))
        if (item->active && item->data)
            channels.append({item->data->values.constData(), item->data->width,
                             item->data->height, item->rangeMin, item->rangeMax, item->rgb});
    // With no active channel the previous picture stays in compImg.
    if (channels.isEmpty())
        return;
    const QRgb background = BGB->isChecked()   ? qRgb(0, 0, 0)
                            : BGG->isChecked() ? qRgb(192, 192, 192)
                                               : qRgb(255, 255, 255);
    // Must come before the pixel loop, which asks the views about their regions.
    makeMaps();

    // The first active channel sets the picture size; larger images are cut off at its edges.
    const int w = channels[0].width;
    const int h = channels[0].height;
    compImg = QImage(w, h, QImage::Format_RGB32);
    // A null image is expected for an empty size, where the loops below do nothing. For a positive
    // size it means the image could not be created, and there would be no scan lines to write to.
    if (compImg.isNull() && w > 0 && h > 0) {
        qDebug().noquote() << QString("Cannot make a composite of %1 x %2").arg(w).arg(h);
        return;
    }
    // Declared outside the loops because a colour without a channel is never written and has to
    // stay 0.
    int v[3] = {0, 0, 0};
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(compImg.scanLine(y));
        for (int x = 0; x < w; ++x) {
            for (const Channel& c : std::as_const(channels)) {
                // A channel gives 0 where its own image ends.
                const bool inside = x < c.width && y < c.height;
                // Widening y first keeps the index from overflowing int on large images.
                v[c.rgb] = inside ? channelLevel(c.values[x + qint64(y) * c.width], c.rangeMin,
                                                 c.rangeMax)
                                  : 0;
            }
            // The first matching view wins, and a selection hides the mixed colour. The background
            // replaces only pixels whose levels are all 0: on white, levels 0, 0, 1 still come out
            // almost black.
            if (rgCtrl_->isInRegion(x, y))
                line[x] = kRgSelection;
            else if (rbCtrl_->isInRegion(x, y))
                line[x] = kRbSelection;
            else if (gbCtrl_->isInRegion(x, y))
                line[x] = kGbSelection;
            else if (v[0] == 0 && v[1] == 0 && v[2] == 0)
                line[x] = background;
            else
                line[x] = qRgb(v[0], v[1], v[2]);
        }
    }
    compDisp_.ImgDispA->update();
}

void CompositeCtrl::compDraw(QPainter* p)
{
    const DispA* surface = compDisp_.ImgDispA;
    p->save();
    // Stretches the shown part over the whole surface, which gives the zoom.
    p->drawImage(QRectF(0, 0, surface->width(), surface->height()), compImg,
                 compDisp_.shownPart());
    if (compDisp_.regionState() != ImgDisp::NoRegion) {
        p->setPen(kRegionColor);
        p->setBrush(Qt::NoBrush);
        p->drawRect(compDisp_.screenRegion());
    }
    p->restore();
}

void CompositeCtrl::mMovedWithinComp(double rx, double ry)
{
    compDisp_.showPosVal(truncToInt(rx), truncToInt(ry), 0, false);
}

void CompositeCtrl::newRegionInComp()
{
    makeMaps();
}

void CompositeCtrl::saveCompositeImg(QString fname)
{
    if (compImg.width() <= 0 || compImg.height() <= 0)
        return;
    // A picture that cannot be written completely leaves no file behind.
    QSaveFile file(fname);
    // The format has to be named, as QImage cannot take it from a QSaveFile; an unknown suffix
    // makes save() fail.
    const QByteArray format = QFileInfo(fname).suffix().toLatin1();
    // The data goes to a temporary file until commit(), so an existing file of that name survives
    // a failed save.
    if (!file.open(QIODevice::WriteOnly) || !compImg.save(&file, format.constData())
        || !file.commit()) {
        file.cancelWriting();
        qDebug().noquote() << QString("Cannot write image [%1]").arg(fname);
    }
}
