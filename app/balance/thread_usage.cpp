#include "app/balance/thread_usage.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace balance {

ThreadUsage threadUsage() {
  rusage u{};
  if (getrusage(RUSAGE_THREAD, &u) != 0) return {};
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return {seconds(u.ru_utime), seconds(u.ru_stime), u.ru_minflt};
}

MachineTime machineTime() {
  // The first line adds up every processor: "cpu user nice system idle iowait irq softirq steal
  // guest guest_nice", in clock ticks (guest time is already inside user).
  std::ifstream in("/proc/stat");
  std::string cpu;
  unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0,
                     steal = 0;
  if (!(in >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal) ||
      cpu != "cpu")
    return {};
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  if (tick <= 0) return {};
  return {static_cast<double>(user + nice + system + irq + softirq) / tick,
          static_cast<double>(steal) / tick};
}

}  // namespace balance
