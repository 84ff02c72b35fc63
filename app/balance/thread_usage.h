// What the calling thread alone has used so far (getrusage of the thread), and what the whole
// machine's processors have done (/proc/stat): the lab's bench tells matches that slow each
// other down (more processor time per match) from a machine busy with other work.
#pragma once

namespace balance {

struct ThreadUsage {
  double userSeconds = 0, systemSeconds = 0;
  long minorFaults = 0;  // pages the kernel had to map in (fresh or returned heap)
  double seconds() const { return userSeconds + systemSeconds; }
};

ThreadUsage threadUsage();

// Seconds of processor time every core together has spent since boot: busy (user, nice,
// system, interrupts) and stolen (the hypervisor ran something else on one of our processors).
// All zero where /proc/stat cannot be read.
struct MachineTime {
  double busySeconds = 0, stolenSeconds = 0;
};

MachineTime machineTime();

}  // namespace balance
