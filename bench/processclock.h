// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once

#include <ctime>

// What the benchmarks measure of a process they start: how long it took, its peak memory.
struct ProcessRun {
    double milliseconds = 0;
    double peakMegabytes = 0;
};

// The time on a clock that only goes forward, for timing processes from outside them.
inline long long monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}
