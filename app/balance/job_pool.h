// Runs a list of jobs on several threads: each thread takes the next job not yet started, so a
// thread that drew short jobs takes more of them. The matches and the bench's reference work
// go through the same hand-out, so what they measure differs only in the work itself.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "app/balance/thread_usage.h"

namespace balance {

// What the pool measured, for the bench: what each job used on the thread that ran it (in the
// jobs' order), and for each thread the seconds it stood idle at the end, from its last job to
// the last thread's.
struct PoolTimes {
  std::vector<ThreadUsage> matchUsage;
  std::vector<double> idleAtEnd;
};

// Calls run(i) once for every i below `count`, on min(count, jobs) threads (the calling thread
// alone for one). `progress` is told the number of jobs finished after each one; its calls
// never overlap. The first exception of a job stops the others from starting and is thrown
// here once every running job has ended.
void runJobs(size_t count, int jobs, const std::function<void(size_t job)>& run,
             const std::function<void(size_t done)>& progress = {}, PoolTimes* times = nullptr);

}  // namespace balance
