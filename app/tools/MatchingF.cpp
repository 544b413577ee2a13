#include "MatchingF.h"

#include "MatchKernel.h"
#include "TruncToInt.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

void MatchingFExec5::calc(TDDataWL* data, int iy, int wsx, int wex, int rw, int rh, double* r, double a2)
{
    if (done)
        return;
    done = true;
    QList<double> vals(std::max(wex - wsx, 0));
    matchRow(*data, iy, wsx, wex, rw, rh, r, a2, vals.data());
    emit calced(iy, vals);
}

MatchingF::MatchingF(int measure, int mode, int threads, QObject* parent)
    : Filter(3, parent), measure(measure), mode(mode), maxThreads(threads)
{
    connect(this, &MatchingF::doExec5Next, this, &MatchingF::exec5Next);
}

MatchingF::~MatchingF()
{
    releaseRun();
    delete[] templ;
}

// Entries outside the image count as invalid (0). Columns and rows of the
// template beyond width - 1 and height - 1 always pair with window pixels
// past the image's edge, so they are not stored (they still add to the
// energy): the values stay the same and a region far larger than the image
// costs no memory.
void MatchingF::buildTemplate(const TDData0& s)
{
    delete[] templ;
    templ = nullptr;
    templEnergy = 0;
    const QRectF reg = s.region;
    const qint64 x0 = truncToInt(reg.x());
    const qint64 y0 = truncToInt(reg.y());
    const qint64 fullW = truncToInt(reg.width()), fullH = truncToInt(reg.height());
    rw = int(std::clamp<qint64>(fullW, -1, std::max(s.width - 1, -1)));
    rh = int(std::clamp<qint64>(fullH, -1, std::max(s.height - 1, -1)));
    const qint64 cols = qint64(rw) + 1, rows = qint64(rh) + 1;
    templ = new double[size_t(std::max<qint64>(cols * rows, 1))]();
    const qint64 w = s.width;
    const qint64 iEnd = std::min(fullH + 1, s.height - y0);
    const qint64 jEnd = std::min(fullW + 1, w - x0);
    for (qint64 i = std::max<qint64>(0, -y0); i < iEnd; ++i) {
        for (qint64 j = std::max<qint64>(0, -x0); j < jEnd; ++j) {
            const qint64 pos = x0 + j + (y0 + i) * w;
            if (!s.valid[pos])
                continue;
            const double v = s.values[pos];
            templEnergy += v * v;
            if (i < rows && j < cols)
                templ[j + i * cols] = v;
        }
    }
}

double MatchingF::normalizedInnerP(TDDataWL* data, int ix, int iy, int rw, int rh, double* r, double a2)
{
    return matchWindowValue(*data, ix, iy, rw, rh, r, a2);
}

void MatchingF::recordRow(TDDataWL* r, int iy, int x0, const double* vals, qint64 n) const
{
    // What setValue does pixel by pixel, with the bounds kept in locals.
    const qint64 base = qint64(iy) * r->width + x0;
    double* out = r->values.data() + base;
    bool* ok = r->valid.data() + base;
    ValueBounds b(*r);
    for (qint64 j = 0; j < n; ++j) {
        if (vals[j] > -2) {
            const double v = matchMapped(vals[j], measure);
            out[j] = v;
            ok[j] = true;
            b.widen(v);
        }
    }
    b.storeIn(*r);
}

void MatchingF::exec2(TDDataWL* source, QRectF area)
{
    if (!source->regionSet)
        return;
    QElapsedTimer t;
    t.start();
    TDDataWL* r = freshResult(source);
    buildTemplate(*source);
    if (templEnergy > 0) {
        const PixelSpan span = areaSpan(area, source->width, source->height, false);
        QList<double> vals(std::max(span.x1 - span.x0, 0));
        for (int iy = span.y0; iy < span.y1; ++iy) {
            emit filteringLine(iy);
            matchRow(*source, iy, span.x0, span.x1, rw, rh, templ, templEnergy, vals.data());
            recordRow(r, iy, span.x0, vals.constData(), vals.size());
        }
    }
    r->name = tr("%1: PM").arg(source->name);
    takeOverItems(source, r);
    emit newFilteredData(r);
    emit filterProcTime(t.elapsed());
}

void MatchingF::exec5(TDDataWL* source, QRectF area)
{
    if (!source->regionSet) {
        deleteLater();
        return;
    }
    maxThreads = std::max(maxThreads, 1);
    // Values and flags are shared with the source until one side writes, so
    // the copy is cheap and stays what it was when the run started.
    src = new TDDataWL;
    src->name = source->name;
    src->width = source->width;
    src->height = source->height;
    src->values = source->values;
    src->valid = source->valid;
    src->region = source->region;
    src->regionSet = true;
    source->copyAddInfos(src);
    timer = new QElapsedTimer;
    timer->start();
    result = freshResult(source);
    buildTemplate(*src);
    if (rh < 0)
        templEnergy = 0;
    if (!(templEnergy > 0)) {
        endRun();
        return;
    }
    const int w = src->width, h = src->height;
    wsx = std::clamp(truncToInt(area.x()), 0, w);
    wsy = std::clamp(truncToInt(area.y()), 0, h);
    wex = std::clamp(truncToInt(area.x() + area.width()), 0, w);
    wey = std::clamp(truncToInt(area.y() + area.height()), 0, h);
    nextRow = wsy;
    rowsDone = 0;
    if (qApp)
        connect(qApp, &QCoreApplication::aboutToQuit, this, &MatchingF::endRun);
    emit doExec5Next();
}

void MatchingF::exec5Next()
{
    if (stopped || !src)
        return;
    while (nextRow < wey && threads.size() < maxThreads)
        startRow(nextRow++);
    if (nextRow < wey || rowsDone < qint64(wey) - wsy)
        return;
    result->name = tr("%1: PM").arg(src->name);
    takeOverItems(src, result);
    TDDataWL* r = result;
    result = nullptr;
    emit newFilteredData(r);
    emit filteringLine(-1);
    emit filterProcTime(timer->elapsed());
    endRun();
}

void MatchingF::startRow(int iy)
{
    emit filteringLine(iy);
    auto* thread = new QThread;
    thread->start(QThread::InheritPriority);
    if (!thread->isRunning()) {
        // No thread to be had: this row is computed here.
        delete thread;
        QList<double> vals(std::max(wex - wsx, 0));
        matchRow(*src, iy, wsx, wex, rw, rh, templ, templEnergy, vals.data());
        recordRow(result, iy, wsx, vals.constData(), vals.size());
        ++rowsDone;
        return;
    }
    auto* worker = new MatchingFExec5;
    worker->thread = thread;
    threads.append(thread);
    workers.append(worker);
    connect(thread, &QThread::finished, this, &MatchingF::deleteTh);
    connect(this, &MatchingF::calcMatchingALine, worker, &MatchingFExec5::calc);
    connect(worker, &MatchingFExec5::calced, this, &MatchingF::givenMachingALine);
    worker->moveToThread(thread);
    emit calcMatchingALine(src, iy, wsx, wex, rw, rh, templ, templEnergy);
    // Its row is queued; later rows would only wake it to be ignored.
    disconnect(this, &MatchingF::calcMatchingALine, worker, &MatchingFExec5::calc);
}

void MatchingF::givenMachingALine(int iy, QList<double> vals)
{
    if (stopped)
        return;
    // Compared by address only: a stale sender is never dereferenced.
    auto* worker = static_cast<MatchingFExec5*>(sender());
    const qsizetype k = workers.indexOf(worker);
    if (k < 0)
        return;
    recordRow(result, iy, wsx, vals.constData(), std::min<qint64>(vals.size(), qint64(wex) - wsx));
    ++rowsDone;
    workers.removeAt(k);
    QThread* thread = worker->thread;
    threads.removeOne(thread);
    ending.insert(thread, worker);
    thread->quit();
    emit doExec5Next();
}

void MatchingF::deleteTh()
{
    auto* thread = static_cast<QThread*>(sender());
    if (stopped || !ending.contains(thread))
        return;
    // finished comes from the thread just before it ends; the wait is short.
    thread->wait();
    delete ending.take(thread);
    thread->deleteLater();
}

// Waits for every thread still alive or ending (a live one computes at most
// its one row) and frees what the run holds, so nothing outlives the filter.
void MatchingF::releaseRun()
{
    stopped = true;
    for (MatchingFExec5* w : std::as_const(workers)) {
        w->thread->quit();
        ending.insert(w->thread, w);
    }
    threads.clear();
    workers.clear();
    for (auto it = ending.cbegin(); it != ending.cend(); ++it) {
        it.key()->wait();
        delete it.value();
        delete it.key();
    }
    ending.clear();
    delete result;
    result = nullptr;
    delete src;
    src = nullptr;
    delete timer;
    timer = nullptr;
}

// The end of a threaded run, finished, refused or cut short by quitting: no
// further rows are handed out and the filter goes.
void MatchingF::endRun()
{
    if (stopped)
        return;
    releaseRun();
    deleteLater();
}
