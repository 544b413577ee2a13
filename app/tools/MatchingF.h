#pragma once
// Pattern matching: the template is the source's region; each pixel of the
// working area gets the normalised inner product of the block starting there
// with the template (or that cosine on an angle scale). exec2 runs in the
// caller's thread; exec5 hands one row at a time to a worker in a new thread,
// at most maxThreads alive, and takes the rows back by queued signals.
#include "Filter.h"
#include "TDData.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QThread>

// Computes one row in its own thread and reports it once.
class MatchingFExec5 : public QObject {
    Q_OBJECT
public:
    QThread* thread = nullptr; // not owned
    bool done = false;

signals:
    void calced(int iy, QList<double> vals);

public slots:
    QThread* th() { return thread; }
    // Only the first call counts: a worker computes the one row it was made for.
    void calc(TDDataWL* data, int iy, int wsx, int wex, int rw, int rh, double* r, double a2);
};

class MatchingF : public Filter {
    Q_OBJECT
public:
    MatchingF(int measure, int mode, int threads, QObject* parent = nullptr);
    ~MatchingF() override;

    int measure;      // 2: ArcCosTh, else CosTh
    int mode;         // 1: exec2, 2: exec5
    double* templ = nullptr; // owned, (rw + 1) x (rh + 1) entries
    double templEnergy = 0;
    int rw = -1, rh = -1;
    int wsx = 0, wsy = 0, wex = 0, wey = 0;
    // A threaded run reads this private copy of its source (values, flags,
    // name, items), so the entry may be deleted while rows are computed.
    TDDataWL* src = nullptr;    // owned during a threaded run
    TDDataWL* result = nullptr; // owned until emitted
    int maxThreads;
    QList<QThread*> threads;
    qint64 rowsDone = 0;
    QList<MatchingFExec5*> workers;
    QElapsedTimer* timer = nullptr;
    int nextRow = 0;

    void exec2(TDDataWL* src, QRectF area);
    // The filter releases itself when a threaded run ends, on every path.
    void exec5(TDDataWL* src, QRectF area);

signals:
    void doExec5Next();
    void calcMatchingALine(TDDataWL* data, int iy, int wsx, int wex, int rw, int rh, double* r, double a2);

private slots:
    double normalizedInnerP(TDDataWL* data, int ix, int iy, int rw, int rh, double* r, double a2);
    void exec5Next();
    void givenMachingALine(int iy, QList<double> vals);
    void deleteTh();
    void endRun();

private:
    void buildTemplate(const TDData0& s);
    void recordRow(TDDataWL* r, int iy, int x0, const double* vals, qint64 n) const;
    void startRow(int iy);
    void releaseRun();

    // Threads asked to quit, with the worker each still holds; a worker is
    // deleted once its thread has finished, so nothing is left behind.
    QHash<QThread*, MatchingFExec5*> ending;
    bool stopped = false;
};
