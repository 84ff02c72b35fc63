#include "app/balance/match_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace balance {

std::vector<MatchRecord> playMatches(const std::vector<SimOptions>& matches, int jobs,
                                     const std::function<void(size_t done)>& progress) {
  std::vector<MatchRecord> records(matches.size());
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex reporting;  // the progress calls and the first failure
  size_t done = 0;
  std::exception_ptr failure;

  const auto work = [&] {
    for (;;) {
      const size_t i = next.fetch_add(1);
      if (i >= matches.size() || failed.load()) return;
      try {
        records[i] = playMatch(matches[i]);
      } catch (...) {
        std::lock_guard lock(reporting);
        if (!failure) failure = std::current_exception();
        failed.store(true);
        return;
      }
      std::lock_guard lock(reporting);
      ++done;
      if (progress) progress(done);
    }
  };

  const size_t threads = std::min(matches.size(), static_cast<size_t>(std::max(jobs, 1)));
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::thread> pool;
    pool.reserve(threads);
    try {
      for (size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    } catch (...) {
      // No more threads to be had: the ones started finish what they hold, then it is reported.
      failed.store(true);
      for (std::thread& t : pool) t.join();
      throw;
    }
    for (std::thread& t : pool) t.join();
  }
  if (failure) std::rethrow_exception(failure);
  return records;
}

}  // namespace balance
