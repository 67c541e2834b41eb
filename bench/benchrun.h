#pragma once
// The run folder the benchmarks read their data from: LAB_RUN_DIR, or ../run
// beside the benchmark program.
#include <QCoreApplication>
#include <QString>

inline QString benchRunDir()
{
    const QString run = qEnvironmentVariable("LAB_RUN_DIR");
    return run.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../run") : run;
}
