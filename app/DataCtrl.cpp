/*
 * Implements one entry of the image list, joining its data, its display window and its selection
 * buttons. Data arrives through setData, or through setImg, which first converts a raw image; the
 * entry then owns it and shows it in full. A changed colour range only marks the picture stale,
 * and renderPicture makes it anew when it is next drawn, saved or handed out by data(). draw0
 * paints the shown part and its overlays both for the screen and for saved files. It relies on
 * shownPart_ and the display's coordinate mapper describing the same range, so code that changes
 * one must change the other.
 */
#include "DataCtrl.h"

#include "AddInfo.h"
#include "ChCoord.h"
#include "ColorBar.h"
#include "DispA.h"
#include "DrawText.h"
#include "FileDialogs.h"
#include "FileNames.h"
#include "MouseC.h"
#include "RawImg.h"
#include "RowBands.h"
#include "TDData.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

const char* const kUnfocusedStyle = "background-color: rgb(190, 190, 160);";
const char* const kFocusedStyle = "background-color: rgb(249, 240, 107);";
const QColor kOverlayColor(190, 190, 240);
const QColor kCrossHairColor(240, 255, 240);
const QColor kAreaLabelColor(0, 190, 190);
constexpr int kLeftVCenter = Qt::AlignLeft | Qt::AlignVCenter;
constexpr double kMaxLabelPoints = 16;
// Pixels of indentation per derivation level.
constexpr int kLevelIndent = 8;

// Truncation toward zero that cannot overflow for a cursor far outside any
// image; such a pixel only has to lie outside every image.
int pixelOf(double v)
{
    // The negated test also catches NaN, for which a comparison is false, and sends it to the
    // negative side. Within the limit 3.9 gives 3 and -0.4 gives 0.
    if (!(std::fabs(v) < 1e9))
        return v > 0 ? 1000000000 : -1000000000;
    return int(v);
}

// Copies one row of samples into values and widens the two bounds pairs by
// them.
template <typename T>
void convertRow(const T* src, int n, double* dst, ValueBounds& b)
{
    // The local copy keeps the bounds out of reach of the writes through dst, so the compiler need
    // not reload and store them for each sample.
    ValueBounds local = b;
    for (int x = 0; x < n; ++x) {
        const double v = double(src[x]);
        dst[x] = v;
        local.widen(v);
    }
    b = local;
}

// Unsigned samples can be neither NaN nor below 0: their bounds are kept in
// the sample type, which the compiler can vectorise, and widen the double
// bounds once per row by the same extremes a pass per pixel would reach.
template <typename T>
void convertUnsignedRow(const T* src, int n, double* dst, ValueBounds& b)
{
    static_assert(std::is_unsigned_v<T>);
    // The first sample seeds the bounds below, so an empty row must leave before it is read.
    if (n <= 0)
        return;
    for (int x = 0; x < n; ++x)
        dst[x] = double(src[x]);
    // One less than each sample wraps 0 to the top, so the least of them is
    // one less than the least non-zero sample.
    T lo = src[0], hi = src[0], belowNonZeroLo = T(src[0] - 1);
    for (int x = 1; x < n; ++x) {
        lo = std::min(lo, src[x]);
        hi = std::max(hi, src[x]);
        belowNonZeroLo = std::min(belowNonZeroLo, T(src[x] - 1));
    }
    b.widen(double(lo));
    b.widen(double(hi));
    // hi is 0 when every sample is.
    if (hi != 0)
        b.widen(double(belowNonZeroLo) + 1);
}

// Converts rows y0 .. y1 - 1 of img into the w x h grid of values.
void convertRows(const RawImg* img, int w, int y0, int y1, double* values, ValueBounds& b)
{
    for (int y = y0; y < y1; ++y) {
        // The product is taken in 64 bits because y * w can exceed an int in a large image. Bands
        // cover separate rows, so their writes do not overlap.
        double* dst = values + qint64(y) * w;
        // Stored rows can be read directly only when the image starts at the origin and the row
        // exists. Otherwise row is null, the switch gets RAW_NONE, and the default branch asks
        // value() for each pixel.
        const bool hasRow = img->originX == 0 && img->originY == 0 && size_t(y) < img->rows.size();
        const unsigned char* row = hasRow ? img->rows[y] : nullptr;
        switch (row ? img->type : RAW_NONE) {
        case RAW_TIFF:
        case RAW_HPK16:
            convertUnsignedRow(reinterpret_cast<const quint16*>(row), w, dst, b);
            break;
        case RAW_HPK32:
            convertUnsignedRow(reinterpret_cast<const quint32*>(row), w, dst, b);
            break;
        case RAW_CT:
            convertRow(reinterpret_cast<const float*>(row), w, dst, b);
            break;
        case RAW_2DDATA:
        case RAW_PICTURE:
        case RAW_MATRIX:
        case RAW_TIFF_DOUBLE:
            convertRow(reinterpret_cast<const double*>(row), w, dst, b);
            break;
        default:
            // Rows the file did not supply, or an image placed off the origin.
            for (int x = 0; x < w; ++x) {
                // One sample at a time goes through convertRow, so these pixels widen the bounds
                // by the same rule as stored rows.
                const double v = img->value(x, y);
                convertRow(&v, 1, dst + x, b);
            }
        }
    }
}

// The name in the dialog's own folder: selectFile takes a name that begins
// with ":" for a resource path and moves the dialog there.
void proposeFile(QFileDialog* dialog, const QString& name)
{
    dialog->selectFile(pathInFolder(dialog->directory().absolutePath(), name));
}

} // namespace

DataCtrl::DataCtrl(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    Stat->setStyleSheet(kUnfocusedStyle);

    connect(&imgDisp, &ImgDisp::drawImage1, this, &DataCtrl::draw);
    // Changes during and after a drag of the bar share one slot. That is cheap because the slot
    // only marks the picture stale and asks for a repaint.
    connect(imgDisp.CBar, &ColorBar::cBarUpdated, this, &DataCtrl::cBarUpdated);
    connect(imgDisp.CBar, &ColorBar::cBarUpdating, this, &DataCtrl::cBarUpdated);
    connect(&imgDisp, &ImgDisp::closing, this, &DataCtrl::closingImgDisp);
    connect(&imgDisp, &ImgDisp::mMovedWithin, this, &DataCtrl::mMovedWithin);
    connect(&imgDisp, &ImgDisp::wMoved, this, &DataCtrl::wMoved);
    connect(&imgDisp, &ImgDisp::newRegion, this, &DataCtrl::newRegion);
    connect(&imgDisp, &ImgDisp::regionCleared, this, &DataCtrl::regionCleared);
    connect(&imgDisp, &ImgDisp::scaleReset, this, &DataCtrl::scaleReset);
    connect(Del, &QPushButton::clicked, this, &DataCtrl::deleteMe);
    connect(Stat, &QPushButton::clicked, this, &DataCtrl::statBClicked);
    // The entry zooms its shown part and the mapper together in wMoved.
    disconnect(imgDisp.mouse(), &MouseC::wMoved, &imgDisp, &ImgDisp::zoom);

    connect(Save, &QPushButton::clicked, this, [this] { saveDialog()->show(); });
}

DataCtrl::~DataCtrl()
{
    // The display outlives this destructor's body; nothing it emits while it
    // goes may reach the entry.
    disconnect(&imgDisp, nullptr, this, nullptr);
    disconnect(imgDisp.CBar, nullptr, this, nullptr);
    // Leave the tabs while the entry is still whole: the tab widget announces
    // the change at once.
    imgDisp.hide();
    // The tab widget must not keep a display that is about to be destroyed as part of this entry.
    imgDisp.setParent(nullptr);
    // Deferred, so code further up the stack that still holds the pointer can finish with it.
    if (data_)
        data_->deleteLater();
}

void DataCtrl::setData(TDData0* data)
{
    // The entry owns its data and replaces it here. Setting the same object again refreshes the
    // view without deleting it.
    if (data_ && data_ != data)
        data_->deleteLater();
    data_ = data;
    // Null drops the old data and leaves name, size and view as they were; drawing then stops in
    // draw0.
    if (!data_)
        return;
    setFName(data_->name);
    imgDisp.setWindowTitle(data_->name);
    // The sizes must be set before setFullView, which builds the shown part from them.
    imageWidth_ = data_->width;
    imageHeight_ = data_->height;
    imgDisp.setImageSize(imageWidth_, imageHeight_);

    const DisplayRange range = rangeForDisplay(*data_);
    imgDisp.CBar->min = range.min;
    imgDisp.CBar->max = range.max;
    {
        // The bar's update would render the image a second time.
        const QSignalBlocker block(imgDisp.CBar);
        imgDisp.CBar->paintCBar();
    }
    // With the bar's signals blocked cBarUpdated did not run, so the mark is set by hand. Without
    // it renderPicture would make no picture for the new data.
    pictureStale_ = true;
    setFullView();

    const auto* wl = qobject_cast<TDDataWL*>(data_);
    // Derived images are indented by level: level 3 gives 24 pixels, and data without a level
    // gives 0.
    Padding->setFixedWidth(kLevelIndent * (wl ? wl->level : 0));

    // Rectangles of one REGIONS item keep their order; a later item's come
    // before an earlier one's.
    const QList<AddInfo*> items = data_->addInfos;
    // Walks a copy of the list, so a slot that changes addInfos while regions are being set cannot
    // disturb the loop. Items [A, B] and then [C] end up as C, A, B on the display.
    for (const AddInfo* item : items) {
        if (item->type == REGIONS) {
            for (int j = 0; j < item->regions->size(); ++j)
                imgDisp.insertRegion(j, item->regions->at(j));
        } else if (item->type == REGION) {
            imgDisp.setRegion(*item->region);
        }
    }
}

void DataCtrl::setImg(const RawImg* img)
{
    // A negative size counts as 0 and gives an empty image.
    const int w = std::max(img->width, 0);
    const int h = std::max(img->height, 0);
    auto* d = new TDDataWL;
    // Every value is written below, every flag set here.
    d->allocateForOverwrite(w, h);
    d->name = QFileInfo(img->fileName).completeBaseName();
    d->valid.fill(true);
    // Rows are independent: large frames convert in bands on several threads.
    ValueBounds bounds(*d);
    // data() may detach the list, so the pointer is taken once here, before several threads write
    // through it.
    double* values = d->values.data();
    forBandsWithBounds(h, rowBandCount(w, h), bounds, [&](int y0, int y1, ValueBounds& band) {
        convertRows(img, w, y0, y1, values, band);
    });
    // The bounds must be in the data before setData, which asks for the display range at once.
    bounds.storeIn(*d);
    setData(d);
}

TDData0* DataCtrl::data(bool withRegions)
{
    // Whoever takes the data may read its picture.
    renderPicture();
    if (!withRegions || !data_)
        return data_;
    // Only a finished rectangle is stored; one still being dragged is left out.
    if (imgDisp.regionState() == ImgDisp::RegionSet) {
        auto* item = new AddInfo(REGION, QString());
        *item->region = imgDisp.region();
        addAddInfo(data_->addInfos, item);
    }
    // The list of kept rectangles goes into one REGIONS item in display order, apart from the
    // single REGION above.
    if (imgDisp.Regions->count() > 0) {
        auto* item = new AddInfo(REGIONS, QString());
        for (int i = 0; i < imgDisp.Regions->count(); ++i)
            item->regions->append(imgDisp.regionAt(i));
        addAddInfo(data_->addInfos, item);
    }
    return data_;
}

int DataCtrl::number() const
{
    // The label is the only store of the number; a text that is no number reads as 0.
    return No->text().toInt();
}

void DataCtrl::setNumber(int n)
{
    No->setText(QString::number(n));
}

void DataCtrl::setFName(const QString& name)
{
    FName->setText(name);
    // The name is remembered because the dialog may not exist yet; saveDialog() proposes it when
    // it makes one.
    proposedFile_ = QString("%1.png").arg(name);
    if (saveDialog_)
        proposeFile(saveDialog_, proposedFile_);
}

void DataCtrl::setButtonsVisible(const QList<bool>& flags)
{
    QWidget* const buttons[] = {Stat, SingleSel1, SingleSel2, MultiSelA, MultiSelB};
    // A short list leaves the remaining buttons as they are, and flags beyond the fifth are
    // ignored.
    const int n = std::min<int>(flags.size(), 5);
    for (int i = 0; i < n; ++i)
        buttons[i]->setVisible(flags[i]);
}

void DataCtrl::showImg(bool f)
{
    imgDisp.setVisible(f);
}

void DataCtrl::noticedAt(int ix, int iy)
{
    // A negative value in either coordinate hides the cross hair, as drawCrossHair tests for it.
    crossX_ = ix;
    crossY_ = iy;
    imgDisp.ImgDispA->update();
}

void DataCtrl::setFocused(bool f)
{
    // mMovedWithin calls this on each mouse move, so without the early return focused() would be
    // emitted each time. Losing the focus emits nothing.
    if (f == focused_)
        return;
    focused_ = f;
    Stat->setStyleSheet(f ? kFocusedStyle : kUnfocusedStyle);
    if (f)
        emit focused();
}

void DataCtrl::setColorRange(double min, double max)
{
    imgDisp.CBar->min = min;
    imgDisp.CBar->max = max;
    // The bar's signals are not blocked here, unlike in setData: its update reaches cBarUpdated,
    // which marks the picture stale.
    imgDisp.CBar->paintCBar();
}

void DataCtrl::saveImg(QString filePath)
{
    // The suffix selects the writer, so "a.png" is written as png.
    const QByteArray format = QFileInfo(filePath).suffix().toLatin1();
    if (format.isEmpty()) {
        qDebug().noquote() << QString("No picture format in the name [%1]").arg(filePath);
        return;
    }
    renderPicture();
    auto* d = qobject_cast<TDData*>(data_);
    // A null data_ ends here too, since qobject_cast passes null through.
    if (!d || !d->image || imageWidth_ <= 0 || imageHeight_ <= 0) {
        qDebug().noquote() << QString("No image to write [%1]").arg(filePath);
        return;
    }
    // The file has the pixel size of the whole image, whatever the window size. When zoomed, the
    // shown part is scaled to fill it.
    QImage canvas(imageWidth_, imageHeight_, QImage::Format_ARGB32);
    if (canvas.isNull()) {
        qDebug().noquote() << QString("Cannot write image [%1]").arg(filePath);
        return;
    }
    // A new QImage holds uninitialised memory, and a view zoomed out past the image edges leaves
    // parts of it unpainted.
    canvas.fill(Qt::black);
    ChCoord* c = imgDisp.coord();
    // The overlays find their places through the display's mapper, so it is pointed at the canvas
    // for one drawing and put back afterwards. Both sets of values are needed for that.
    const double screen[4] = {c->sx0, c->sy0, c->sx1, c->sy1};
    const double plot[4] = {c->mx0, c->my0, c->mx1, c->my1};
    c->setScreenRect(0, imageHeight_, imageWidth_, 0);
    {
        // The inner block destroys the painter, and so ends painting, before the canvas is saved.
        QPainter p(&canvas);
        draw0(&p, QRectF(0, 0, imageWidth_, imageHeight_));
    }
    c->setScreenRect(screen[0], screen[1], screen[2], screen[3]);
    // Written back after setScreenRect, so whatever that call does to the range is undone as well.
    c->mx0 = plot[0];
    c->my0 = plot[1];
    c->mx1 = plot[2];
    c->my1 = plot[3];

    // A picture that cannot be written completely leaves no file behind.
    QSaveFile file(filePath);
    // QSaveFile writes to a temporary file and puts it in place only at commit, so an older file
    // of the same name also survives a failed save.
    if (!file.open(QIODevice::WriteOnly) || !canvas.save(&file, format.constData())
        || !file.commit()) {
        file.cancelWriting();
        qDebug().noquote() << QString("Cannot write image [%1]").arg(filePath);
    }
}

void DataCtrl::draw(QPainter* p)
{
    const DispA* surface = imgDisp.ImgDispA;
    draw0(p, QRectF(0, 0, surface->width(), surface->height()));
}

void DataCtrl::renderPicture()
{
    auto* d = qobject_cast<TDData*>(data_);
    // Work is put off until the picture is needed: ten bar updates between two paints cost one
    // makeImage.
    if (d && pictureStale_)
        d->makeImage(imgDisp.CBar);
    pictureStale_ = false;
}

void DataCtrl::draw0(QPainter* p, QRectF dR)
{
    renderPicture();
    auto* d = qobject_cast<TDData*>(data_);
    if (!d || !d->image)
        return;
    p->save();
    p->setBrush(Qt::NoBrush);
    // Stretches the shown part over the target. The overlays below go through the mapper instead
    // and fit only while it covers the same range.
    p->drawImage(dR, *d->image, shownPart_);
    if (imgDisp.regionState() != ImgDisp::NoRegion) {
        const int kind = imgDisp.regionState() == ImgDisp::Dragging ? 0 : 1;
        p->setPen(ColorBar::regionColor(kind));
        p->drawRect(imgDisp.screenRegion());
    }
    drawCrossHair(p);
    drawRegions(p);
    drawItems(p);
    p->restore();
}

void DataCtrl::cBarUpdated()
{
    if (!qobject_cast<TDData*>(data_))
        return;
    pictureStale_ = true;
    imgDisp.ImgDispA->update();
}

void DataCtrl::closingImgDisp()
{
    emit comeMeBackToTab();
}

void DataCtrl::mMovedWithin(double rx, double ry)
{
    const int ix = pixelOf(rx);
    const int iy = pixelOf(ry);
    if (data_ && ix >= 0 && ix < imageWidth_ && iy >= 0 && iy < imageHeight_) {
        // Values lie row by row: in an image 100 wide, pixel (5, 2) is at 205. The 64-bit product
        // avoids overflow.
        const qint64 pos = ix + qint64(iy) * data_->width;
        // Read without detaching: a filter's snapshot may share the lists.
        imgDisp.showPosVal(ix, iy, data_->values.at(pos), data_->valid.at(pos));
    }
    // Also emitted for positions outside the image, so receivers must expect negative or too large
    // coordinates.
    emit pointAt(ix, iy);
    setFocused(true);
}

void DataCtrl::wMoved(int step)
{
    const double f = step >= 0 ? 0.9 : 1.1;
    const ChCoord* c = imgDisp.coord();
    const MouseC* m = imgDisp.mouse();
    // The cursor position must be converted before the range changes below, since it is the fixed
    // point of the zoom.
    const double cx = c->toRealX(m->pos.x());
    const double cy = c->toRealY(m->pos.y());
    // Distances from the cursor shrink or grow by f. With 0 to 100 shown, the cursor at 20 and f =
    // 0.9, the new range is 2 to 92, and the cursor still sits a fifth of the way across.
    const double left = cx + (shownPart_.left() - cx) * f;
    const double right = cx + (shownPart_.right() - cx) * f;
    const double top = cy + (shownPart_.top() - cy) * f;
    const double bottom = cy + (shownPart_.bottom() - cy) * f;
    shownPart_ = QRectF(left, top, right - left, bottom - top);
    // The entry, the display and the mapper each hold the range, so the three are updated
    // together. The mapper takes bottom before top because image rows grow downward.
    imgDisp.setShownPart(shownPart_);
    imgDisp.coord()->setRealRange(left, bottom, right, top, 0);
    imgDisp.ImgDispA->update();
}

void DataCtrl::newRegion(QRectF rR)
{
    if (data_)
        data_->setRegion(rR);
}

void DataCtrl::regionCleared()
{
    if (data_)
        data_->regionCleared();
}

void DataCtrl::scaleReset()
{
    if (data_)
        setFullView();
}

_FileDialog* DataCtrl::saveDialog()
{
    // Made on first use: a file dialog per entry costs time and a directory
    // watcher, and lists hold many entries.
    if (!saveDialog_) {
        saveDialog_ = new _FileDialog(tr("Img Save"), this);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setNameFilters({"Img File (*.png *.jpg)", "Any (* *.*)"});
        proposeFile(saveDialog_, proposedFile_);
        connect(saveDialog_, &QFileDialog::fileSelected, this, &DataCtrl::saveImg);
    }
    return saveDialog_;
}

void DataCtrl::setFullView()
{
    shownPart_ = QRectF(0, 0, imageWidth_, imageHeight_);
    imgDisp.setShownPart(shownPart_);
    // Image rows grow downward: y runs from the bottom (height) to the top (0).
    imgDisp.coord()->setRealRange(0, imageHeight_, imageWidth_, 0, 0);
    imgDisp.ImgDispA->update();
}

void DataCtrl::drawCrossHair(QPainter* p) const
{
    if (crossX_ < 0 || crossY_ < 0)
        return;
    const ChCoord* c = imgDisp.coord();
    // Whole pixel numbers are mapped, so the lines run along the left and top edge of the pixel,
    // not through its centre.
    const double sx = c->toScreenX(crossX_);
    const double sy = c->toScreenY(crossY_);
    p->setPen(kCrossHairColor);
    p->drawLine(QPointF(sx, c->sy0), QPointF(sx, c->sy1));
    p->drawLine(QPointF(c->sx0, sy), QPointF(c->sx1, sy));
}

void DataCtrl::drawRegions(QPainter* p) const
{
    const ChCoord* c = imgDisp.coord();
    p->setPen(kOverlayColor);
    for (int i = 0; i < imgDisp.Regions->count(); ++i) {
        const QRectF r = imgDisp.regionAt(i);
        const QPointF a(c->toScreenX(r.left()), c->toScreenY(r.top()));
        const QPointF b(c->toScreenX(r.right()), c->toScreenY(r.bottom()));
        p->drawPolygon(QPolygonF({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())}));
    }
}

void DataCtrl::drawItems(QPainter* p)
{
    const ChCoord* c = imgDisp.coord();
    DrawText text;
    const QFont font;
    auto toScreen = [c](double x, double y) { return QPointF(c->toScreenX(x), c->toScreenY(y)); };
    // data_ is used without a test here; draw0 returns before this call when there is none.
    for (const AddInfo* item : data_->addInfos) {
        if (item->type == POINTS && !item->points->isEmpty()) {
            p->setPen(kOverlayColor);
            const QPointF first = item->points->first();
            for (int k = 0; k < item->points->size(); ++k) {
                const QPointF pt = item->points->at(k);
                const QPointF s = toScreen(pt.x(), pt.y());
                // The mark is sized in screen pixels, so it stays the same at any zoom.
                p->drawLine(s + QPointF(-2, -2), s + QPointF(2, 2));
                p->drawLine(s + QPointF(-2, 2), s + QPointF(2, -2));
                text.drawFitted(p, QRectF(s.x() - 20, s.y() - 40, 400, 16), font, kLeftVCenter, 1,
                                QString("%1:(%2, %3)")
                                    .arg(k)
                                    .arg(pt.x(), 0, 'g', 6)
                                    .arg(pt.y(), 0, 'g', 6),
                                kMaxLabelPoints);
                // Offsets count from the first point with its fraction cut off: from a first point
                // (10.7, 5.2), the point (13.5, 9) shows Del(3.5, 4).
                text.drawFitted(p, QRectF(s.x() - 20, s.y() - 20, 400, 16), font, kLeftVCenter, 1,
                                tr("Del(%1, %2)")
                                    .arg(pt.x() - std::trunc(first.x()), 0, 'g', 6)
                                    .arg(pt.y() - std::trunc(first.y()), 0, 'g', 6),
                                kMaxLabelPoints);
            }
        } else if (item->type == REGIONS) {
            p->setPen(kOverlayColor);
            for (int i = 0; i < item->regions->size(); ++i) {
                const QRectF r = item->regions->at(i);
                const QPointF a = toScreen(r.left(), r.top());
                const QPointF b = toScreen(r.right(), r.bottom());
                p->drawPolygon(QPolygonF({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y())}));
                text.drawFitted(p, QRectF(a.x() + 10, a.y() + 10, 400, 16), font, kLeftVCenter, 1,
                                QString::number(i), kMaxLabelPoints);
            }
        } else if (item->type == REGIONS2) {
            const ConcAreas* set = item->areas;
            for (int m = 0; m < set->areas.size(); ++m) {
                const ConcArea& area = set->areas[m];
                // The centroid is the coordinate sum over the pixel count, so a sumX of 30 over 4
                // pixels gives 7.5. An area without pixels falls back to the origin instead of
                // dividing by zero.
                const QPointF centre =
                    area.n > 0 ? QPointF(double(area.sumX) / area.n, double(area.sumY) / area.n)
                               : QPointF(0, 0);
                // An area whose axes were never measured has no box.
                if (set->showBB && area.minU <= area.maxU && area.minV <= area.maxV) {
                    // The box is measured along the area's own axes, relative to the centroid.
                    // corner() turns such a point back into image coordinates: with ca = 0 and sa
                    // = 1, u = 3 and v = 0 lands 3 below the centroid.
                    const double ca = area.rot[0], sa = area.rot[1];
                    auto corner = [&](double u, double v) {
                        return toScreen(centre.x() + u * ca - v * sa, centre.y() + u * sa + v * ca);
                    };
                    p->setPen(kOverlayColor);
                    p->drawPolygon(QPolygonF({corner(area.minU, area.minV),
                                              corner(area.maxU, area.minV),
                                              corner(area.maxU, area.maxV),
                                              corner(area.minU, area.maxV)}));
                }
                // Paints one translucent dot for each image pixel of the area. The dots do not
                // grow with the zoom, so they spread apart when zoomed in.
                if (set->doPaint) {
                    QColor fill = kOverlayColor;
                    fill.setAlpha(50);
                    p->setPen(fill);
                    QPolygonF pixels;
                    pixels.reserve(area.points.size());
                    for (const QPoint& px : area.points)
                        pixels.append(toScreen(px.x(), px.y()));
                    p->drawPoints(pixels);
                }
                p->setPen(kAreaLabelColor);
                const QPointF s = toScreen(centre.x(), centre.y());
                // The text box is 400 by 16 and begins 200 left of and 8 above the centroid, which
                // centres the label on it.
                text.drawFitted(p, QRectF(s.x() - 200, s.y() - 8, 400, 16), font,
                                Qt::AlignCenter, 1, QString("CA: %1").arg(m), kMaxLabelPoints);
            }
        }
    }
}
