#pragma once
// The main of a benchmark program that uses widgets: a QApplication on the offscreen platform under a
// temporary settings and data home, then the registered benchmarks.

#include "ui/platform/TRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

inline int runOffscreenBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    setenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", configHome.path().toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", configHome.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    useProgramSettingsRoot();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
