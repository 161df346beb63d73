// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Times the start of the real window against the floor, a bare window with one Chinese label:
// each is started as a fresh process, in turns, and timed from before its start until it has
// been painted whole; peak memory is read at that moment. Prints the medians and the ratios, pair
// by pair, on Qt's offscreen platform and, where there is a display, on the X server users start
// it on. Usage: bench_startup FLOOR_PROBE FORM1_PROBE [PAIRS]

#include "processclock.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

using Start = ProcessRun;

bool run(const char* probe, Start& start)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = { const_cast<char*>(probe), nullptr };
    pid_t pid = 0;
    const long long before = monotonicNanoseconds();
    const int spawned = posix_spawn(&pid, probe, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    QByteArray output;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const QList<QByteArray> fields = output.trimmed().split(' ');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || fields.size() != 3
        || fields[0] != "shown")
        return false;
    start.milliseconds = (fields[1].toLongLong() - before) / 1e6;
    start.peakMegabytes = fields[2].toLongLong() / 1024.0;
    return true;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Starts the probes in turns on the platform, and prints a row for time and one for memory.
bool compare(const char* platform, const char* floorProbe, const char* formProbe, int pairs)
{
    setenv("QT_QPA_PLATFORM", platform, 1);
    Start floor, form;
    // One start of each first, so that both find the libraries and fonts in the page cache.
    if (!run(floorProbe, floor) || !run(formProbe, form)) {
        std::fprintf(stderr, "bench_startup: a probe did not start on %s\n", platform);
        return false;
    }
    QList<double> floorTimes, formTimes, timeRatios, floorPeaks, formPeaks, memoryRatios;
    for (int i = 0; i < pairs; ++i) {
        if (!run(floorProbe, floor) || !run(formProbe, form))
            return false;
        floorTimes << floor.milliseconds;
        formTimes << form.milliseconds;
        timeRatios << form.milliseconds / floor.milliseconds;
        floorPeaks << floor.peakMegabytes;
        formPeaks << form.peakMegabytes;
        memoryRatios << form.peakMegabytes / floor.peakMegabytes;
    }
    std::printf("| time, %s | %.1f ms | %.1f ms | %.3f |\n", platform, median(floorTimes),
        median(formTimes), median(timeRatios));
    std::printf("| peak memory, %s | %.1f MiB | %.1f MiB | %.3f |\n", platform, median(floorPeaks),
        median(formPeaks), median(memoryRatios));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_startup FLOOR_PROBE FORM1_PROBE [PAIRS]\n");
        return 2;
    }
    const int pairs = argc > 3 ? std::atoi(argv[3]) : 60;
    char runtime[] = "/tmp/bench_startup.XXXXXX";
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(runtime))
        setenv("XDG_RUNTIME_DIR", runtime, 1);

    std::printf("| start-up to the first full paint (median of %d pairs) | floor | hzk16view | "
                "ratio (median of pairs) |\n",
        pairs);
    std::printf("|---|---:|---:|---:|\n");
    if (std::getenv("DISPLAY") && !compare("xcb", argv[1], argv[2], pairs))
        return 1;
    return compare("offscreen", argv[1], argv[2], pairs) ? 0 : 1;
}
