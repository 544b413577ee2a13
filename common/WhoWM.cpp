#include "WhoWM.h"

WhoWM::WhoWM(int port, const QString& message, QObject* parent)
    : QObject(parent), port_(port), message_(message)
{
    // Failures are not reported: ask then returns the last datagram received.
    socket_.bind(QHostAddress(QHostAddress::AnyIPv4), 0, QUdpSocket::ShareAddress);
    connect(&socket_, &QUdpSocket::readyRead, this, &WhoWM::readPendingDatagrams);
}

QString WhoWM::ask()
{
    socket_.writeDatagram(message_.toLatin1(), destination_, quint16(port_));
    // Answers arriving meanwhile reach readPendingDatagrams through readyRead.
    socket_.waitForReadyRead(100);
    return QString::fromUtf8(datagram_);
}

void WhoWM::readPendingDatagrams()
{
    while (socket_.hasPendingDatagrams()) {
        const qint64 size = socket_.pendingDatagramSize();
        if (size < 0)
            break;
        datagram_.resize(qsizetype(size));
        socket_.readDatagram(datagram_.data(), datagram_.size(), &senderAddress_, &senderPort_);
        emit withMe();
    }
}
