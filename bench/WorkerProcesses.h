#pragma once
// Worker processes of the concurrency benchmarks: this program started again with a worker flag.
// Each worker prints the number of its failed calls first on its standard output.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

// Starts count workers at once with the arguments argsOf(i) gives, waits for all of them and
// returns their failures summed; a worker that breaks or prints nothing counts as brokenCount.
inline int runWorkerProcesses(int count, const std::function<QStringList(int)> &argsOf, int brokenCount)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), argsOf(i));
        workers.push_back(std::move(p));
    }
    int failures = 0;
    for (auto &p : workers) {
        int f = 0;
        if (!p->waitForFinished(-1) || p->exitStatus() != QProcess::NormalExit
            || std::sscanf(p->readAllStandardOutput().constData(), "%d", &f) != 1)
            f = brokenCount;
        failures += f;
    }
    return failures;
}
