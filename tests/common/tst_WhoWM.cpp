#include "WhoWM.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>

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

// A probe whose questions stay on this machine.
std::unique_ptr<WhoWM> loopbackProbe(int port, const QString& message = "WhoWithMe")
{
    auto probe = std::make_unique<WhoWM>(port, message);
    probe->setDestination(kLoopback);
    return probe;
}

// Another instance on its own thread: it takes the first question that
// reaches its loopback socket and answers it after delayMs.
class Replier {
public:
    Replier(const QByteArray& reply, int delayMs)
        : thread(QThread::create([this, reply, delayMs] { run(reply, delayMs); }))
    {
        thread->start();
        bound.acquire();
    }
    ~Replier() { thread->wait(); }
    // The question received, once the thread has finished.
    QByteArray question()
    {
        thread->wait();
        return received;
    }

    quint16 port = 0;

private:
    void run(const QByteArray& reply, int delayMs)
    {
        QUdpSocket socket;
        socket.bind(kLoopback, 0);
        port = socket.localPort();
        bound.release();
        if (!socket.waitForReadyRead(5000))
            return;
        received.resize(qsizetype(socket.pendingDatagramSize()));
        QHostAddress from;
        quint16 fromPort = 0;
        socket.readDatagram(received.data(), received.size(), &from, &fromPort);
        QThread::msleep(ulong(delayMs));
        socket.writeDatagram(reply, from, fromPort);
    }

    QSemaphore bound;
    QByteArray received;
    std::unique_ptr<QThread> thread;
};

} // namespace

class TestWhoWM : public QObject {
    Q_OBJECT
private slots:
    void constructedWithPortMessageAndParent()
    {
        QObject parent;
        auto* probe = new WhoWM(6059, "WhoWithMe", &parent);
        QCOMPARE(probe->parent(), &parent);
        WhoWM plain;
        QCOMPARE(plain.parent(), nullptr);
        QVERIFY(plain.localPort() != 0);
    }

    void twoDatagramsKeepTheSecond()
    {
        const auto probe = loopbackProbe(6059);
        QSignalSpy spy(probe.get(), &WhoWM::withMe);
        Peer a, b;
        a.send("first", probe->localPort());
        b.send("second", probe->localPort());
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(probe->datagram(), QByteArray("second"));
        QCOMPARE(probe->senderPort(), b.socket.localPort());
        QCOMPARE(probe->senderAddress().toIPv4Address(), kLoopback.toIPv4Address());
    }

    void askSendsTheQuestionAndKeepsTheLastReply()
    {
        Peer listener;
        const auto probe = loopbackProbe(listener.socket.localPort());
        QSignalSpy spy(probe.get(), &WhoWM::withMe);

        // Nobody answers: empty the first time.
        QCOMPARE(probe->ask(), QString());
        QVERIFY(listener.socket.hasPendingDatagrams() || listener.socket.waitForReadyRead(5000));
        QByteArray question(int(listener.socket.pendingDatagramSize()), '\0');
        listener.socket.readDatagram(question.data(), question.size());
        QCOMPARE(question, QByteArray("WhoWithMe"));

        // An answer waiting when asked is the reply.
        listener.send("I am here \xc3\xa9", probe->localPort());
        QCOMPARE(probe->ask(), QString::fromUtf8("I am here \xc3\xa9"));
        QCOMPARE(spy.count(), 1);

        // No answer again: the last earlier reply.
        QCOMPARE(probe->ask(), QString::fromUtf8("I am here \xc3\xa9"));
        QCOMPARE(spy.count(), 1);
    }

    // An answer within the wait is what ask returns; a later one is not, but
    // still arrives as a datagram and is the reply of the next ask.
    void answerDuringOrAfterTheWait_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("firstReply");
        // The answer can only leave after the question, so it comes during the wait.
        QTest::newRow("during the wait") << 0 << "here";
        QTest::newRow("after the wait") << 600 << "";
    }
    void answerDuringOrAfterTheWait()
    {
        QFETCH(int, delayMs);
        QFETCH(QString, firstReply);
        Replier other("here", delayMs);
        const auto probe = loopbackProbe(other.port);
        QSignalSpy spy(probe.get(), &WhoWM::withMe);
        QCOMPARE(probe->ask(), firstReply);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(probe->datagram(), QByteArray("here"));
        QCOMPARE(probe->senderPort(), other.port);
        QCOMPARE(other.question(), QByteArray("WhoWithMe"));
        // Nobody answers the second question.
        QCOMPARE(probe->ask(), QString("here"));
        QCOMPARE(spy.count(), 1);
    }

    void messageAndPortAreTheProbesOwn()
    {
        Peer listener;
        const auto probe = loopbackProbe(listener.socket.localPort(), QString::fromLatin1("Qui est l\xe0"));
        probe->ask();
        QVERIFY(listener.socket.hasPendingDatagrams() || listener.socket.waitForReadyRead(5000));
        QByteArray question(int(listener.socket.pendingDatagramSize()), '\0');
        listener.socket.readDatagram(question.data(), question.size());
        // Latin-1, no terminator.
        QCOMPARE(question, QByteArray("Qui est l\xe0"));
    }
};

QTEST_GUILESS_MAIN(TestWhoWM)
#include "tst_WhoWM.moc"
