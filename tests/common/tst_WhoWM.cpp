#include "WhoWM.h"

#include <QtTest>

namespace {

const QHostAddress kLoopback(QHostAddress::LocalHost);

// A socket on the loopback address standing in for another instance.
struct Peer {
    Peer() { QVERIFY(socket.bind(kLoopback, 0)); }
    void send(const QByteArray& bytes, quint16 toPort)
    {
        QCOMPARE(socket.writeDatagram(bytes, kLoopback, toPort), qint64(bytes.size()));
    }
    QUdpSocket socket;
};

} // namespace

class TestWhoWM : public QObject {
    Q_OBJECT
private slots:
    void twoDatagramsKeepTheSecond()
    {
        WhoWM probe(6059, "WhoWithMe", kLoopback);
        QSignalSpy spy(&probe, &WhoWM::withMe);
        Peer a, b;
        a.send("first", probe.localPort());
        b.send("second", probe.localPort());
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(probe.datagram(), QByteArray("second"));
        QCOMPARE(probe.senderPort(), b.socket.localPort());
        QCOMPARE(probe.senderAddress().toIPv4Address(), kLoopback.toIPv4Address());
    }

    void askSendsTheQuestionAndKeepsTheLastReply()
    {
        Peer listener;
        WhoWM probe(listener.socket.localPort(), "WhoWithMe", kLoopback);
        QSignalSpy spy(&probe, &WhoWM::withMe);

        // Nobody answers: empty the first time.
        QCOMPARE(probe.ask(), QString());
        QVERIFY(listener.socket.hasPendingDatagrams() || listener.socket.waitForReadyRead(5000));
        QByteArray question(int(listener.socket.pendingDatagramSize()), '\0');
        listener.socket.readDatagram(question.data(), question.size());
        QCOMPARE(question, QByteArray("WhoWithMe"));

        // An answer waiting when asked is the reply.
        listener.send("I am here \xc3\xa9", probe.localPort());
        QCOMPARE(probe.ask(), QString::fromUtf8("I am here \xc3\xa9"));
        QCOMPARE(spy.count(), 1);

        // No answer again: the last earlier reply.
        QCOMPARE(probe.ask(), QString::fromUtf8("I am here \xc3\xa9"));
        QCOMPARE(spy.count(), 1);
    }

    void messageAndPortAreTheProbesOwn()
    {
        Peer listener;
        WhoWM probe(listener.socket.localPort(), QString::fromLatin1("Qui est l\xe0"), kLoopback);
        probe.ask();
        QVERIFY(listener.socket.hasPendingDatagrams() || listener.socket.waitForReadyRead(5000));
        QByteArray question(int(listener.socket.pendingDatagramSize()), '\0');
        listener.socket.readDatagram(question.data(), question.size());
        // Latin-1, no terminator.
        QCOMPARE(question, QByteArray("Qui est l\xe0"));
    }
};

QTEST_GUILESS_MAIN(TestWhoWM)
#include "tst_WhoWM.moc"
