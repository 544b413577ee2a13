/*
 * Checks text drawing that scales a font to a rectangle, alone or rotated about a point. The size
 * calculation is tested as plain numbers first. The drawing tests then paint the same thing twice,
 * once through the class and once by hand with QPainter, and compare the two images pixel by
 * pixel. Where two results could agree merely because nothing was drawn, a further check compares
 * them with an empty image.
 */
#include "DrawText.h"

#include <QPainter>
#include <QtTest>

// The expected and the actual drawing both start from this same opaque white image, so any
// difference comes from the painting.
static QImage blank()
{
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

class TestDrawText : public QObject {
    Q_OBJECT
private slots:
    void fittedPointSize_data()
    {
        QTest::addColumn<QSizeF>("measured");
        QTest::addColumn<QSizeF>("target");
        QTest::addColumn<double>("cap");
        QTest::addColumn<double>("size");
        // The measure is taken at 10 points. Width allows a factor of 100 / 50 = 2 and height 40 /
        // 10 = 4, and the smaller one gives 20 points.
        QTest::newRow("width limits") << QSizeF(50, 10) << QSizeF(100, 40) << 0.0 << 20.0;
        // Here width would allow a factor of 10, but height allows 15 / 10 = 1.5, hence 15 points.
        QTest::newRow("height limits") << QSizeF(50, 10) << QSizeF(500, 15) << 0.0 << 15.0;
        QTest::newRow("capped") << QSizeF(50, 10) << QSizeF(100, 40) << 16.0 << 16.0;
        QTest::newRow("cap above") << QSizeF(50, 10) << QSizeF(100, 40) << 30.0 << 20.0;
        // A cap of zero or below means no limit, so the result is the same 20 as in the first row.
        QTest::newRow("negative cap") << QSizeF(50, 10) << QSizeF(100, 40) << -5.0 << 20.0;
        QTest::newRow("shrinks") << QSizeF(50, 10) << QSizeF(25, 40) << 0.0 << 5.0;
        // An empty measure gives no ratio to scale by, so the size stays at 10 points, and a cap
        // still applies to that.
        QTest::newRow("empty text") << QSizeF(0, 0) << QSizeF(100, 40) << 0.0 << 10.0;
        QTest::newRow("empty text capped") << QSizeF(0, 0) << QSizeF(100, 40) << 6.0 << 6.0;
        // One zero side is enough to keep 10 points, although the height alone would allow 40.
        QTest::newRow("no width") << QSizeF(0, 10) << QSizeF(100, 40) << 0.0 << 10.0;
    }
    void fittedPointSize()
    {
        QFETCH(QSizeF, measured);
        QFETCH(QSizeF, target);
        QFETCH(double, cap);
        QFETCH(double, size);
        QCOMPARE(DrawText::fittedPointSize(measured, target, cap), size);
    }

    // The text is drawn with the font scaled from its 10-point measure, and
    // the painter keeps its own font.
    void drawFittedScalesTheFont_data()
    {
        QTest::addColumn<double>("cap");
        QTest::newRow("free") << 0.0;
        QTest::newRow("capped") << 12.0;
    }
    void drawFittedScalesTheFont()
    {
        QFETCH(double, cap);
        const QRectF rect(10, 10, 180, 60);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter;
        QFont font;
        font.setPointSizeF(7);
        DrawText text;
        QImage fitted = blank(), expected = blank();
        {
            QPainter p(&fitted);
            text.drawFitted(&p, rect, font, flags, 1, "Fit 12.5", cap);
            // After the call the painter holds the font that was passed in at its 7 points, not
            // the scaled size used for drawing.
            QCOMPARE(p.font().pointSizeF(), 7.0);
        }
        {
            QPainter p(&expected);
            QFont f = font;
            f.setPointSizeF(10);
            p.setFont(f);
            // The box is far larger than the text, so its edges do not limit the measure.
            const QSizeF measured =
                p.boundingRect(QRectF(0, 0, 5000, 5000), flags, "Fit 12.5").size();
            const double size = DrawText::fittedPointSize(measured, rect.size(), cap);
            // Makes sure the text really grew past the measuring size; otherwise equal images
            // would say nothing about scaling.
            QVERIFY(size > 10);
            f.setPointSizeF(size);
            p.setFont(f);
            p.drawText(rect, flags, "Fit 12.5");
        }
        QCOMPARE(fitted, expected);
    }

    void withoutFitTheFontStays()
    {
        QFont font;
        font.setPointSizeF(9);
        DrawText text;
        QImage plain = blank(), expected = blank();
        {
            QPainter p(&plain);
            // With the fit argument at 0 the font is used at its own 9 points, whatever room the
            // rectangle has.
            text.drawFitted(&p, QRectF(0, 0, 200, 120), font, Qt::AlignCenter, 0, "abc", 0);
        }
        {
            QPainter p(&expected);
            p.setFont(font);
            p.drawText(QRectF(0, 0, 200, 120), Qt::AlignCenter, "abc");
        }
        QCOMPARE(plain, expected);
    }

    void negativeRectIsNormalised()
    {
        DrawText text;
        QImage a = blank(), b = blank();
        {
            QPainter p(&a);
            // Starting at x = 190 with width -180 covers 10 to 190, the same area as the rectangle
            // in the second drawing.
            text.drawFitted(&p, QRectF(190, 10, -180, 60), QFont(), 129, 1, "Label", 0);
        }
        {
            QPainter p(&b);
            text.drawFitted(&p, QRectF(10, 10, 180, 60), QFont(), 129, 1, "Label", 0);
        }
        QCOMPARE(a, b);
        QVERIFY(a != blank());
    }

    // A box (10, 50, 95, 20) at 90 degrees is a vertical 20 x 95 label
    // centred on (10, 50).
    void drawRotatedCentresTheBox()
    {
        QImage image = blank();
        QPainter p(&image);
        const QTransform before = p.transform();
        QFont font;
        font.setPointSizeF(8);
        p.setFont(font);
        DrawText text;
        // The text is empty, so what the pixels show is the red box.
        text.drawRotated(&p, 90, QRectF(10, 50, 95, 20), QFont(), 130, 1, "", 10, true,
                         Qt::red);
        QCOMPARE(p.transform(), before);
        QCOMPARE(p.font().pointSizeF(), QFont().pointSizeF());
        p.end();
        const QColor red(Qt::red), white(Qt::white);
        QCOMPARE(image.pixelColor(10, 50), red);
        // The turned box covers x from 0 to 20 and y from 2.5 to 97.5. The red samples lie just
        // inside that area and the white ones just outside.
        QCOMPARE(image.pixelColor(1, 4), red);
        QCOMPARE(image.pixelColor(18, 96), red);
        QCOMPARE(image.pixelColor(22, 50), white);
        QCOMPARE(image.pixelColor(10, 1), white);
        QCOMPARE(image.pixelColor(10, 99), white);
    }

    void drawRotatedText()
    {
        DrawText text;
        QImage rotated = blank(), expected = blank();
        {
            QPainter p(&rotated);
            text.drawRotated(&p, 90, QRectF(30, 60, 95, 20), QFont(), 129, 0, "12.5", 0, false,
                             QColor());
        }
        {
            QPainter p(&expected);
            p.rotate(90);
            // After a turn by 90 degrees the painter's point (x, y) lands on the image at (-y, x).
            // The centre (30, 60) is therefore (60, -30) here, less half of 95 and half of 20.
            p.drawText(QRectF(60 - 47.5, -30 - 10, 95, 20), 129, "12.5");
        }
        QCOMPARE(rotated, expected);
        QVERIFY(rotated != blank());
    }
};

QTEST_MAIN(TestDrawText)
#include "tst_DrawText.moc"
