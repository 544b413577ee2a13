/*
 * Keeps one channel's image, colour and range in step with its widgets. Typed ranges are stored
 * first and then announced through updated(), while a colour choice passes through setRgb(), which
 * reports the old colour too so that the owner can swap. The image is only watched, and its
 * destruction empties the channel.
 */
#include "tools/CompositeItem.h"

#include "TDData.h"
#include "TextUtils.h"

#include <QRadioButton>

namespace {

QString shortNumber(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

CompositeItem::CompositeItem(int rgb, QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    colorRadios = {ColorR, ColorG, ColorB};
    setRgb(rgb);
    setRangeMaxV();
    setRangeMinV();
    connect(RangeMax, &QLineEdit::editingFinished, this, &CompositeItem::setRangeMaxV);
    connect(RangeMin, &QLineEdit::editingFinished, this, &CompositeItem::setRangeMinV);
    for (QRadioButton* r : std::as_const(colorRadios))
        connect(r, &QRadioButton::toggled, this, &CompositeItem::changedColor);
    // After the value slots, so the new value is stored first.
    connect(RangeMin, &QLineEdit::editingFinished, this, &CompositeItem::updated);
    connect(RangeMax, &QLineEdit::editingFinished, this, &CompositeItem::updated);
}

void CompositeItem::setData(TDData0* d)
{
    // Returning here keeps destroyed from being connected twice for the same image.
    if (data == d)
        return;
    if (data)
        disconnect(data, &QObject::destroyed, this, &CompositeItem::dataGone);
    data = d;
    if (d)
        connect(d, &QObject::destroyed, this, &CompositeItem::dataGone);
}

void CompositeItem::setRgb(int c)
{
    if (c == rgb)
        return;
    oldRgb = rgb;
    rgb = c;
    // rgb is stored before the buttons change: checking one raises toggled, and changedColor()
    // then calls setRgb() with the stored value, which returns at once.
    for (int i = 0; i < colorRadios.size(); ++i)
        colorRadios[i]->setChecked(i == rgb);
    emit rgbChanged(rgb, oldRgb);
}

void CompositeItem::setName(const QString& name)
{
    if (name == Id->text())
        return;
    changed = true;
    Id->setText(name);
    Id->setCursorPosition(0);
}

void CompositeItem::setValMax(double v)
{
    ValMax->setText(shortNumber(v));
}

void CompositeItem::setValMin(double v)
{
    ValMin->setText(shortNumber(v));
}

void CompositeItem::setRangeMax(double v)
{
    // setText() does not emit editingFinished, so the value is stored by hand. It is read back
    // from the rounded text: 1234567.8 is shown as 1.23457e+06.
    RangeMax->setText(shortNumber(v));
    setRangeMaxV();
}

void CompositeItem::setRangeMin(double v)
{
    RangeMin->setText(shortNumber(v));
    setRangeMinV();
}

void CompositeItem::changedColor()
{
    // toggled also arrives from the button being switched off; only the checked one sets the
    // colour.
    const int c = colorRadios.indexOf(qobject_cast<QRadioButton*>(sender()));
    if (c >= 0 && colorRadios[c]->isChecked())
        setRgb(c);
}

void CompositeItem::setRangeMaxV()
{
    rangeMax = finiteNumber(RangeMax->text());
}

void CompositeItem::setRangeMinV()
{
    rangeMin = finiteNumber(RangeMin->text());
}

void CompositeItem::dataGone()
{
    // The entry that owned the image was deleted: the channel goes with it.
    data = nullptr;
    // Cleared before updated(), so the composite made in response already leaves this channel out.
    active = false;
    setName(QString());
    emit updated();
}
