/*
 * Computes a new image as the ratio of two weighted sums of images, both typed as text such as
 * 2*I[1]-I[3]. calc parses the two fields, takes the common size, evaluates the ratio per pixel
 * with an optional logarithm and sign change, and emits the result. selsChanged goes the other
 * way: it parses the fields and rewrites them from selection flags, keeping the weights of terms
 * still selected. Both paths rest on parseTerms, which finds the images through dcs.
 */
#include "CalcCtrl.h"

#include "DataCtrl.h"
#include "DataCtrls.h"
#include "TDData.h"
#include "TextUtils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// One term as the pixel loop reads it: the image's arrays and the inclusive
// rectangle of its display region (everything when there is none).
struct TermImage {
    double coef;
    const double* values;
    const bool* valid;
    qint64 width;
    qint64 height;
    double x0, x1, y0, y1;
};

QList<TermImage> termImages(const QList<CalcCtrl::Term>& terms)
{
    QList<TermImage> images;
    for (const CalcCtrl::Term& t : terms) {
        const TDData0* d = t.dc->data(true);
        TermImage im{t.coef, d->values.constData(), d->valid.constData(), d->width, d->height,
                     -INFINITY, INFINITY, -INFINITY, INFINITY};
        // Both ends count: a region with left 2 and width 3 lets columns 2 to 5 through. Without a
        // region the infinite bounds pass every pixel.
        if (t.dc->imgDisp.regionState() != ImgDisp::NoRegion) {
            const QRectF r = t.dc->imgDisp.region();
            im.x0 = r.left();
            im.x1 = r.right();
            im.y0 = r.top();
            im.y1 = r.bottom();
        }
        images << im;
    }
    return images;
}

// The weighted sum at (x, y), 1 for no term; usable turns false when a term
// lies outside its region or image or is invalid there.
double weightedSum(const QList<TermImage>& terms, qint64 x, qint64 y, bool& usable)
{
    // An empty side is neutral: without denominators the result is the numerator sum, without
    // numerators the reciprocal of the denominator sum.
    if (terms.isEmpty())
        return 1;
    double sum = 0;
    for (const TermImage& t : terms) {
        const bool inside = x < t.width && y < t.height;
        const qint64 pos = x + y * t.width;
        // usable is only ever cleared here, so the caller sets it to true once per pixel and both
        // sides share it.
        if (!inside || !t.valid[pos] || x < t.x0 || x > t.x1 || y < t.y0 || y > t.y1)
            usable = false;
        if (inside)
            sum += t.coef * t.values[pos];
    }
    return sum;
}

// C's %g: Qt's formatting rounds an exact binary tie away from zero, and
// snprintf would take the decimal comma of the user's locale.
QString printfG(double v)
{
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr;
    return QString::fromLatin1(text, end - text);
}

int levelOf(const TDData0* d)
{
    const auto* wl = qobject_cast<const TDDataWL*>(d);
    return wl ? wl->level : 0;
}

} // namespace

CalcCtrl::CalcCtrl(QWidget* parent)
    : QFrame(parent)
{
    setupUi(this);
    connect(Gen, &QPushButton::clicked, this, &CalcCtrl::calc);
}

void CalcCtrl::show(bool f)
{
    setVisible(f);
}

// Walks the text one character at a time through the states below. A term is stored when its
// bracket closes, so terms before a bad character stay in the list although false is returned. The
// star is optional (2I[1] equals 2*I[1]), and a term after the first needs a sign.
bool CalcCtrl::parseTerms(const QString& text, QList<Term>& terms) const
{
    enum State { Start, Signed, Integer, Fraction, Star, Opened, Index, IndexDigits, AfterTerm };
    const QString chars = text.simplified().remove(QLatin1Char(' '));
    State state = Start;
    double coef = 1;
    QString intPart, fracPart, indexText;
    for (const QChar c : chars) {
        const bool digit = c.isDigit();
        const bool sign = c == QLatin1Char('-') || c == QLatin1Char('+');
        const bool letter = c == QLatin1Char('I') || c == QLatin1Char('i');
        const bool point = c == QLatin1Char('.');
        const bool star = c == QLatin1Char('*');
        State next;
        if (sign && (state == Start || state == AfterTerm)) {
            coef = c == QLatin1Char('-') ? -1 : 1;
            next = Signed;
        } else if (digit && (state == Start || state == Signed || state == Integer)) {
            intPart += c;
            next = Integer;
        } else if (point && (state == Start || state == Signed || state == Integer)) {
            next = Fraction;
        } else if (digit && state == Fraction) {
            fracPart += c;
            next = Fraction;
        } else if (star && (state == Integer || state == Fraction)) {
            next = Star;
        } else if (letter && state != Opened && state != Index && state != IndexDigits
                   && state != AfterTerm) {
            next = Opened;
        } else if (c == QLatin1Char('[') && state == Opened) {
            next = Index;
        } else if (digit && (state == Index || state == IndexDigits)) {
            indexText += c;
            next = IndexDigits;
        } else if (c == QLatin1Char(']') && state == IndexDigits) {
            bool ok = false;
            const int n = indexText.toInt(&ok);
            // A number without an image drops its term and parsing goes on; an index too large for
            // int is looked up as 0.
            DataCtrl* dc = dcs ? dcs->dcByNumber(ok ? n : 0) : nullptr;
            if (dc) {
                // For -2.5*I[3] the sign has set coef to -1 and the parts are 2 and 5, so coef
                // becomes -2.5. With no digits the text is a lone point and coef stays 1 or -1.
                const QString number = intPart + QLatin1Char('.') + fracPart;
                if (number != QLatin1String("."))
                    coef *= finiteNumber(number);
                terms << Term{coef, dc};
            }
            intPart.clear();
            fracPart.clear();
            indexText.clear();
            coef = 1;
            next = AfterTerm;
        } else {
            return false;
        }
        state = next;
    }
    return state == AfterTerm;
}

void CalcCtrl::calc()
{
    QList<Term> numTerms, denTerms;
    parseTerms(Numerators->text(), numTerms);
    parseTerms(Denominators->text(), denTerms);
    if (numTerms.isEmpty() && denTerms.isEmpty())
        return;

    // The result covers the top left part common to all images: 100 x 80 with 90 x 120 gives 90 x
    // 80. At least one term exists here, so INT_MAX never reaches the allocation.
    int w = INT_MAX, h = INT_MAX, level = 0;
    for (const QList<Term>* side : {&numTerms, &denTerms}) {
        for (const Term& t : *side) {
            const TDData0* d = t.dc->data(false);
            w = std::min(w, d->width);
            h = std::min(h, d->height);
            level = std::max(level, levelOf(d));
        }
    }
    const QList<TermImage> num = termImages(numTerms);
    const QList<TermImage> den = termImages(denTerms);

    auto* result = new TDDataWL(w, h);
    // One above the highest source level: levels 0 and 2 give 3.
    result->level = level + 1;
    const bool log = Log->isChecked();
    const bool neg = Neg->isChecked();
    double* out = result->values.data();
    bool* outOk = result->valid.data();
    ValueBounds bounds(*result);
    for (qint64 y = 0; y < h; ++y) {
        for (qint64 x = 0; x < w; ++x) {
            bool usable = true;
            const double n = weightedSum(num, x, y, usable);
            const double d = weightedSum(den, x, y, usable);
            if (!usable || d == 0)
                continue;
            double r = n / d;
            if (log) {
                if (r <= 0)
                    continue;
                r = std::log(r);
            }
            // Weights typed with many digits can overflow the sums.
            if (!std::isfinite(r))
                continue;
            // Comes after the logarithm, so both options together give -log(n/d): a ratio of 0.5
            // becomes about 0.693.
            if (neg)
                r = -r;
            out[x + y * w] = r;
            outOk[x + y * w] = true;
            bounds.widen(r);
        }
    }
    bounds.storeIn(*result);

    QString s = QString("%1/%2").arg(Numerators->text(), Denominators->text());
    if (log)
        s = QString("log(%1)").arg(s);
    if (neg)
        s = QLatin1Char('-') + s;
    result->name = tr("Cl[%1]").arg(s);
    emit newDataGenerated(result);
}

// Both fields are replaced by what rebuiltText makes, so terms that did not parse or are no longer
// selected vanish.
void CalcCtrl::selsChanged(int, int, QList<bool> selsA, QList<bool> selsB)
{
    QList<Term> numTerms, denTerms;
    parseTerms(Numerators->text(), numTerms);
    parseTerms(Denominators->text(), denTerms);
    Numerators->setText(rebuiltText(selsA, numTerms));
    Denominators->setText(rebuiltText(selsB, denTerms));
}

// Terms follow the order of the flags, not of the old text: with 2*I[1]-I[3] and the images
// numbered 3 and 4 selected in that order, the text becomes -I[3]+I[4].
QString CalcCtrl::rebuiltText(const QList<bool>& flags, const QList<Term>& old) const
{
    QString text;
    bool first = true;
    for (int i = 0; i < flags.size(); ++i) {
        const DataCtrl* dc = flags[i] && dcs ? dcs->dcAt(i) : nullptr;
        if (!dc)
            continue;
        const int n = dc->number();
        // If the old text names an image twice, its first weight is taken.
        const auto kept = std::find_if(old.begin(), old.end(),
                                       [n](const Term& t) { return t.dc->number() == n; });
        if (kept != old.end()) {
            const double c = kept->coef;
            const QString sign = c <= 0 ? QStringLiteral("-") : first ? QString() : QStringLiteral("+");
            const QString weight = std::fabs(c) == 1 ? QString() : printfG(std::fabs(c)) + QLatin1Char('*');
            text += QString("%1%2I[%3]").arg(sign, weight).arg(n);
        } else {
            text += QString(first ? "I[%1]" : "+I[%1]").arg(n);
        }
        first = false;
    }
    return text;
}
