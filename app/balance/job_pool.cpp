/*
 * Runs numbered jobs on a few threads that draw their next index from one shared counter, so a
 * long job does not hold up the rest. The reporting mutex guards the done count, the progress
 * calls and the first exception. After a failure the threads stop drawing jobs, those already
 * running finish, and the exception is rethrown once the threads are joined.
 */
#include "app/balance/job_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

namespace balance {

void runJobs(size_t count, int jobs, const std::function<void(size_t job)>& run,
             const std::function<void(size_t done)>& progress, PoolTimes* times) {
  using Clock = std::chrono::steady_clock;
  // One slot per job, written only by the thread that drew it, so no lock is needed.
  std::vector<ThreadUsage> usage(times ? count : 0);
  // Three jobs at 8 give 3 threads; no jobs give 0, and work(0) then runs on the calling thread
  // and ends at once.
  const size_t threads = std::min(count, static_cast<size_t>(std::max(jobs, 1)));
  std::vector<Clock::time_point> ended(std::max<size_t>(threads, 1));
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex reporting;  // the progress calls and the first failure
  size_t done = 0;
  std::exception_ptr failure;

  const auto work = [&](size_t thread) {
    for (;;) {
      const size_t i = next.fetch_add(1);
      if (i >= count || failed.load()) break;
      const ThreadUsage before = times ? threadUsage() : ThreadUsage{};
      try {
        run(i);
      } catch (...) {
        std::lock_guard lock(reporting);
        if (!failure) failure = std::current_exception();
        failed.store(true);
        break;
      }
      if (times) {
        const ThreadUsage after = threadUsage();
        usage[i] = {after.userSeconds - before.userSeconds,
                    after.systemSeconds - before.systemSeconds,
                    after.minorFaults - before.minorFaults};
      }
      std::lock_guard lock(reporting);
      ++done;
      if (progress) progress(done);
    }
    ended[thread] = Clock::now();
  };

  if (threads <= 1) {
    work(0);
  } else {
    std::vector<std::thread> pool;
    pool.reserve(threads);
    try {
      for (size_t t = 0; t < threads; ++t) pool.emplace_back(work, t);
    } catch (...) {
      // No more threads to be had: the ones started finish what they hold, then it is reported.
      failed.store(true);
      for (std::thread& t : pool) t.join();
      throw;
    }
    for (std::thread& t : pool) t.join();
  }
  if (failure) std::rethrow_exception(failure);
  if (times) {
    times->matchUsage = std::move(usage);
    times->idleAtEnd.clear();
    // Measured from the last thread to finish: ends at 10, 12 and 15 s give 5, 3 and 0 idle.
    const Clock::time_point last = *std::max_element(ended.begin(), ended.end());
    for (const Clock::time_point& e : ended)
      times->idleAtEnd.push_back(std::chrono::duration<double>(last - e).count());
  }
}

}  // namespace balance
