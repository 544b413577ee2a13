/*
 * Checks the helpers that cut text lines into items, strip comments, match keys and parse numbers
 * and colors. Most cases are tables of an input with its expected result, where the items, the
 * remaining text and the warnings are compared together. init empties the shared message list and
 * installs the capturing handler before each row, so a row sees just its own warnings. Many test
 * functions have the name of the helper they check, which is why the helpers are called with a
 * leading ::.
 */
#include "TextUtils.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

QStringList& captured = capturedMessages();

} // namespace

class TestTextUtils : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init and cleanup around each data row, so without this the warnings of
        // earlier rows would pile up.
        captured.clear();
        qInstallMessageHandler(captureMessage);
    }
    // A null handler brings back Qt's default message output.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void takeItem_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("message");
        // Leading blanks are skipped, but the separator after the item stays in the rest.
        QTest::newRow("blanks then words") << "  alpha beta" << "alpha" << " beta" << "";
        QTest::newRow("quoted then word") << "\"a b\" c" << "a b" << " c" << "";
        // The closing quote ends the item even when no blank follows.
        QTest::newRow("quoted glued") << "\"a b\"c" << "a b" << "c" << "";
        QTest::newRow("empty quotes") << "\"\" x" << "" << " x" << "";
        QTest::newRow("unclosed quote") << "\"abc" << "abc" << ""
                                        << "In a line [\"abc] item is started from quote but not ended by quote";
        // A quote at the end of an unquoted item stays part of it and gives a warning; a quote in
        // the middle, as in ab"c, gives none.
        QTest::newRow("trailing quote at end") << "abc\"" << "abc\"" << ""
                                               << "In a line [abc\"] item is started from not quote but ended by quote";
        QTest::newRow("trailing quote before blank") << "abc\" def" << "abc\"" << " def"
                                                     << "In a line [abc\" def] item is started from not quote but ended by quote";
        QTest::newRow("inner quote") << "ab\"c d" << "ab\"c" << " d" << "";
        QTest::newRow("only blanks") << "   " << "" << "" << "";
        QTest::newRow("empty") << "" << "" << "" << "";
        QTest::newRow("tab separated") << "a\tb" << "a" << "\tb" << "";
        QTest::newRow("vertical tab separates") << "a\vb" << "a" << "\vb" << "";
        QTest::newRow("form feed separates") << "\fa\fb" << "a" << "\fb" << "";
        QTest::newRow("carriage return separates") << "a\r\n" << "a" << "\r\n" << "";
        QTest::newRow("ideographic space inside") << QString::fromUtf8("C:/データ\u30001/a.img next")
                                                  << QString::fromUtf8("C:/データ\u30001/a.img") << " next" << "";
        QTest::newRow("no-break space inside") << QString("a\u00a0b c") << QString("a\u00a0b") << " c" << "";
        QTest::newRow("next line inside") << QString("a\u0085b") << QString("a\u0085b") << "" << "";
        QTest::newRow("line separator inside") << QString("\u2028a b") << QString("\u2028a") << " b" << "";
    }
    void takeItem()
    {
        QFETCH(QString, line);
        QFETCH(QString, item);
        QFETCH(QString, rest);
        QFETCH(QString, message);
        // The old content shows that the item is overwritten even when nothing is found.
        QString got = "stale";
        QCOMPARE(::takeItem(line, got), rest);
        QCOMPARE(got, item);
        QCOMPARE(captured, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void lineItemsWalkLikeTakeItem_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "  KEY a \"b c\" d";
        QTest::newRow("glued quotes") << "\"a\"\"b\"c \"\"";
        QTest::newRow("trailing quotes") << "p q\" r\" s";
        QTest::newRow("unclosed") << "x \"y z";
        // The blank left after b is not an empty rest, so both walks give a third, empty item.
        QTest::newRow("trailing blank") << "a b ";
    }
    void lineItemsWalkLikeTakeItem()
    {
        QFETCH(QString, line);
        QStringList byTakeItem;
        for (QString rest = line; !rest.isEmpty();) {
            QString item;
            rest = ::takeItem(rest, item);
            byTakeItem << item;
        }
        const QStringList takeItemMessages = captured;
        captured.clear();
        // LineItems must give the same items as repeated takeItem calls, including the empty ones.
        QStringList byView;
        LineItems items(line);
        while (!items.rest().isEmpty())
            byView << items.next().toString();
        QCOMPARE(byView, byTakeItem);
        // One walk reports its first unbalanced quote only.
        QCOMPARE(captured, takeItemMessages.mid(0, 1));
        QVERIFY(items.atEnd());
        // Asking again after the end is allowed and gives an empty item.
        QVERIFY(items.next().isEmpty());
    }

    void finiteNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("number") << "-2.5e3" << -2500.0 << true;
        QTest::newRow("largest") << "1.7976931348623157e308" << 1.7976931348623157e308 << true;
        // Text that is no number, is not finite or overflows a double gives 0 and false. The
        // decimal comma is refused too.
        for (const char* text : {"nan", "NaN", "inf", "-inf", "Infinity", "1e999", "-1e999", "abc", "", "1,5"})
            QTest::newRow(text) << text << 0.0 << false;
    }
    void finiteNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, ok);
        // Starts with the opposite of the expected flag, so the check fails if the function does
        // not write it.
        bool got = !ok;
        QCOMPARE(::finiteNumber(text, &got), value);
        QCOMPARE(got, ok);
        QCOMPARE(::finiteNumber(text), value);
    }

    void splitComment_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("comment");
        QTest::newRow("quoted hash kept") << "x = 'a#b' # c" << "x = 'a#b' " << " c";
        QTest::newRow("no comment") << "plain line" << "plain line" << "unchanged";
        // Three quote characters come before the hash, an odd number, so it still counts as quoted
        // and nothing is cut off.
        QTest::newRow("odd quotes keep quoted state") << "KEY \"it's\" # note" << "KEY \"it's\" # note" << "unchanged";
        QTest::newRow("hash first") << "# all" << "" << " all";
    }
    void splitComment()
    {
        QFETCH(QString, line);
        QFETCH(QString, before);
        QFETCH(QString, comment);
        // Without a comment the output argument must keep what it held before.
        QString got = "unchanged";
        QCOMPARE(::splitComment(line, got), before);
        QCOMPARE(got, comment);
        QCOMPARE(stripComment(line), before);
    }

    void lineTests()
    {
        QVERIFY(isBlankLine("   # only a comment"));
        QVERIFY(!isBlankLine(" a # b"));
        QVERIFY(isCommentLine("  # x"));
        // A line of blanks counts as a comment line as well.
        QVERIFY(isCommentLine("   "));
        QVERIFY(!isCommentLine("'#' x"));
        QVERIFY(startsWithKey("KEY a", "KEY"));
        QVERIFY(!startsWithKey("KE", "KEY"));
        QVERIFY(!startsWithKey("key a", "KEY"));
    }

    void itemsAfterKey()
    {
        // The trailing blank gives one empty item at the end, while the key alone gives no items.
        QCOMPARE(::itemsAfterKey("KEY a b ", "KEY"), (QStringList{"a", "b", ""}));
        QCOMPARE(::itemsAfterKey("KEY", "KEY"), QStringList());
        QStringList items{"old"};
        QVERIFY(!takeItemsAfterKey("OTHER a", items, 1, "KEY"));
        // With another key the list is left alone; with too few items, as in the last call, it is
        // already replaced although the result is false.
        QCOMPARE(items, QStringList{"old"});
        QVERIFY(takeItemsAfterKey("KEY a \"b c\"", items, 2, "KEY"));
        QCOMPARE(items, (QStringList{"a", "b c"}));
        QVERIFY(!takeItemsAfterKey("KEY a", items, 2, "KEY"));
        QCOMPARE(items, QStringList{"a"});
    }

    void colorFromStyleSheet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("plain") << "background-color: rgb(255, 243, 162);" << QColor(255, 243, 162);
        // A part outside 0 to 255 makes the whole color invalid, whereas an absent or unreadable
        // part counts as 0.
        QTest::newRow("256") << "background-color: rgb(256, 0, 0);" << QColor();
        QTest::newRow("-1") << "background-color: rgb(0, -1, 0);" << QColor();
        QTest::newRow("missing part reads 0") << "background-color: rgb(10, 20);" << QColor(10, 20, 0);
        QTest::newRow("text part reads 0") << "background-color: rgb(10, x, 30);" << QColor(10, 0, 30);
    }
    void colorFromStyleSheet()
    {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QCOMPARE(::colorFromStyleSheet(text), color);
    }
};

// QColor is a plain value type, so a core application without a GUI is enough here.
QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_TextUtils.moc"
