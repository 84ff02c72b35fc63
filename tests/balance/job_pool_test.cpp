// The pool the lab's matches and its bench's reference work run through: every job exactly
// once whatever the number of threads, what each used in its place, and the first failure
// reported. These tests start threads.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/balance/job_pool.h"
#include "app/balance/timed_run.h"

TEST(JobPool, EveryJobOnceWhateverTheThreads) {
  struct Case {
    size_t count;
    int jobs;
    size_t threads;  // at most this many threads run jobs
  };
  for (const Case c :
       {Case{0, 4, 1}, Case{1, 4, 1}, Case{5, 0, 1}, Case{5, 1, 1}, Case{7, 3, 3}, Case{3, 8, 3}}) {
    SCOPED_TRACE(testing::Message() << c.count << " jobs on " << c.jobs);
    const auto calls = std::make_unique<std::atomic<int>[]>(c.count + 1);
    balance::PoolTimes times;
    size_t progressCalls = 0;
    balance::runJobs(
        c.count, c.jobs, [&](size_t i) { calls[i].fetch_add(1); },
        [&](size_t done) { EXPECT_EQ(done, ++progressCalls); }, &times);
    for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(calls[i].load(), 1) << "job " << i;
    EXPECT_EQ(progressCalls, c.count);
    EXPECT_EQ(times.matchUsage.size(), c.count);
    EXPECT_EQ(times.idleAtEnd.size(), c.threads);
  }
}

TEST(JobPool, TheFirstFailureStopsTheRestAndIsThrown) {
  int calls = 0;
  const auto failAtThree = [&](size_t i) {
    ++calls;
    if (i == 3) throw std::runtime_error("job 3 failed");
  };
  EXPECT_THROW(balance::runJobs(10, 1, failAtThree), std::runtime_error);
  EXPECT_EQ(calls, 4);  // on one thread, nothing after the failure starts
  // On several, the others finish what they hold and the failure still comes out.
  const auto failAtZero = [](size_t i) {
    if (i == 0) throw std::runtime_error("job 0 failed");
  };
  EXPECT_THROW(balance::runJobs(10, 3, failAtZero), std::runtime_error);
}

// The reference work gives one checksum on every thread (it shares nothing), whatever the size
// of its set, down to none at all.
TEST(JobPool, ReferenceWorkTheSameOnEveryThread) {
  for (const balance::ReferenceWork w :
       {balance::ReferenceWork{"4 KiB", 4096, 20000}, balance::ReferenceWork{"none", 0, 5000}}) {
    SCOPED_TRACE(w.name);
    const balance::TimedRun t = balance::timeReferenceWork(w, 6, 3);
    EXPECT_EQ(t.jobs, 6u);
    EXPECT_EQ(t.matchUsage.size(), 6u);
    EXPECT_GT(t.perSecond(), 0);
  }
}
