#pragma once
// Presence probe: asks by one UDP datagram whether another instance of the
// program listens, and keeps the last datagram that came back.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUdpSocket>

class WhoWM : public QObject {
    Q_OBJECT
public:
    // The question goes to the local broadcast address on port.
    explicit WhoWM(int port = 6059, const QString& message = "WhoWithMe", QObject* parent = nullptr);

    // Where the question goes instead of the broadcast address, such as the
    // loopback address for a probe that must stay on this machine.
    void setDestination(const QHostAddress& destination) { destination_ = destination; }

    // Sends the question and waits at most 100 ms for an answer; returns the
    // last datagram received, empty while none ever came.
    QString ask();

    QByteArray datagram() const { return datagram_; }
    QHostAddress senderAddress() const { return senderAddress_; }
    quint16 senderPort() const { return senderPort_; }
    // The port the system chose for the socket; answers are sent there.
    quint16 localPort() const { return socket_.localPort(); }

public slots:
    void readPendingDatagrams();

signals:
    void withMe();

private:
    int port_;
    QString message_;
    QHostAddress destination_{QHostAddress::Broadcast};
    QUdpSocket socket_;
    QByteArray datagram_;
    QHostAddress senderAddress_;
    quint16 senderPort_ = 0;
};
