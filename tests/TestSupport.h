#pragma once
// What many tests need: the debug messages the code gives, a command line
// built from words, and a fixed number of bands for banded work.
#include "RowBands.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QtGlobal>

inline QStringList& capturedMessages()
{
    static QStringList messages;
    return messages;
}

inline void captureMessage(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    capturedMessages() << msg;
}

// Collects the debug messages given while it lives, from an empty list.
class MessageLog {
public:
    MessageLog() : previous(qInstallMessageHandler(captureMessage)) { capturedMessages().clear(); }
    ~MessageLog() { qInstallMessageHandler(previous); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

private:
    QtMessageHandler previous;
};

// argc and argv for words, valid while the object lives.
struct Argv {
    explicit Argv(const QStringList& words)
    {
        for (const QString& w : words)
            storage << w.toUtf8();
        for (QByteArray& b : storage)
            pointers << b.data();
    }
    int argc() const { return int(pointers.size()); }
    char** argv() { return pointers.data(); }
    QList<QByteArray> storage;
    QList<char*> pointers;
};

// Every banded loop uses n bands while it lives, on any machine and for
// inputs of any size.
class FixedBands {
public:
    explicit FixedBands(int n) { fixedBandCount = n; }
    ~FixedBands() { fixedBandCount = 0; }
    FixedBands(const FixedBands&) = delete;
    FixedBands& operator=(const FixedBands&) = delete;
};
