// Every visible button and label text of the forms fits its widget, in
// English and with the Japanese catalogue installed.
#include "Body.h"
#include "ColorTables.h"
#include "DataCtrl.h"
#include "DataCtrls.h"
#include "ImgBase.h"
#include "ImgDisp.h"
#include "Startup.h"
#include "xafs/LCFReference.h"
#include "xafs/XafsFileSelect.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<QWidget*()>;

// The width the style leaves for the text of w, or -1 when w shows none.
int textRoom(QWidget* w, QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // The width of a single line says nothing about wrapped text, rich text or a picture, so
        // such labels are left out.
        if (label->wordWrap() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return -1;
        text = label->text();
        return label->contentsRect().width() - 2 * label->margin() - 2 * label->indent();
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button)
        return -1;
    text = button->text();
    QStyleOptionButton option;
    // Copies the widget's rectangle, state and font metrics, from which the style works out the
    // room.
    option.initFrom(button);
    option.text = text;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto* push = qobject_cast<QPushButton*>(button))
        option.features = push->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    else
        return -1;
    // For check boxes and radio buttons the contents exclude the indicator, so what remains is the
    // room for the label.
    return button->style()->subElementRect(contents, &option, button).width();
}

// Gives one message for each text wider than its room, with the room first and the needed width
// second; an empty list means that all measured texts fit.
QStringList cutTexts(QWidget* form)
{
    QStringList cut;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QString text;
        const int room = textRoom(w, text);
        // The mnemonic mark takes no room on screen: "&Open" is measured as "Open".
        text.remove(QLatin1Char('&'));
        if (room < 0 || text.isEmpty() || !w->isVisibleTo(form))
            continue;
        const int need = w->fontMetrics().horizontalAdvance(text);
        if (need > room)
            cut << QString("%1 \"%2\": %3 of %4 px").arg(w->objectName(), text).arg(room).arg(need);
    }
    return cut;
}

} // namespace

// Lets a factory be stored in a test data column. The macro specialises a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Factory)

class TestFormTexts : public QObject {
    Q_OBJECT
    QTranslator japanese;

private slots:
    void initTestCase()
    {
        // The room for text depends on the style, so a fixed one keeps the result independent of
        // the desktop's own.
        QApplication::setStyle("Fusion");
        initColorTables();
        QVERIFY(installTranslator(japanese, QCoreApplication::applicationDirPath()));
        // The catalogue is only checked for loading here; the rows that need it install it again.
        QCoreApplication::removeTranslator(&japanese);
    }

    void textsFit_data()
    {
        QTest::addColumn<bool>("inJapanese");
        QTest::addColumn<Factory>("make");
        const QList<std::pair<const char*, Factory>> forms{
            {"Body", [] { return new Body; }},
            {"DataCtrl", [] { return new DataCtrl; }},
            {"DataCtrls", [] { return new DataCtrls; }},
            {"ImgBase", [] { return new ImgBase; }},
            {"ImgDisp", [] { return new ImgDisp; }},
            {"LCFReference", [] { return new LCFReference; }},
            {"XafsFileSelect", [] { return new XafsFileSelect; }},
        };
        // Seven forms in two languages give 14 rows, the English ones first. The rows hold
        // factories rather than widgets, so a form is built after its language is set.
        for (bool ja : {false, true})
            for (const auto& [name, make] : forms)
                QTest::newRow(qPrintable(QString("%1 %2").arg(name, ja ? "ja" : "en"))) << ja << make;
    }
    void textsFit()
    {
        QFETCH(bool, inJapanese);
        QFETCH(Factory, make);
        // Must come before make(), since texts translated in a constructor use the translators
        // installed at that moment.
        if (inJapanese)
            QCoreApplication::installTranslator(&japanese);
        std::unique_ptr<QWidget> form(make());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Measured once the window is exposed, when the layouts have given the widgets their
        // widths.
        const QStringList cut = cutTexts(form.get());
        // Removed before the verdict, so a cut text does not leave the next row in Japanese.
        QCoreApplication::removeTranslator(&japanese);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }
};

QTEST_MAIN(TestFormTexts)
#include "tst_FormTexts.moc"
