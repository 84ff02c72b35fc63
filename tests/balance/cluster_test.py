#!/usr/bin/python3
"""The balancing lab on a Dask cluster of three local workers: the CSV files are those of a
--jobs 1 run of the same seeds, and stay so when a worker is killed in the middle of a shard
(the shard runs again elsewhere, the run says so, and the shard's orphaned process ends); a
shard that fails twice stops the run naming its seeds.

cluster_test.py ARENA_BALANCE CASE, CASE one of: ThreeWorkers, KilledWorker. Exit status 77
(skipped) without Debian's python3-distributed.
"""
import importlib.machinery
import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLIENT = os.path.join(ROOT, "scripts", "balance-cluster")
PROGRAM = None  # the arena-balance under test, from the command line


def load_client():
    loader = importlib.machinery.SourceFileLoader("balance_cluster", CLIENT)
    spec = importlib.util.spec_from_loader("balance_cluster", loader)
    module = importlib.util.module_from_spec(spec)
    sys.modules["balance_cluster"] = module
    loader.exec_module(module)
    return module


def csv_files(folder):
    files = {}
    for base, _, names in os.walk(folder):
        for name in names:
            if name.endswith(".csv"):
                path = os.path.join(base, name)
                with open(path, "rb") as f:
                    files[os.path.relpath(path, folder)] = f.read()
    return files


def one_job(out, *args):
    subprocess.run([PROGRAM, "--jobs", "1", "--out", out, *args], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="arena-cluster-test-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)


class ThreeWorkers(Folder):
    def test_the_one_job_files(self):
        args = ["--matches", "6", "--seconds", "10", "--seed-from", "3"]
        one_job(self.path("one"), *args)
        run = subprocess.run([sys.executable, CLIENT, "--program", PROGRAM, *args,
                              "--cluster", "local:3", "--out", self.path("cluster")],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("6/6 matches, 6/6 shards", run.stderr)  # the bar, shards beside matches
        one, cluster = csv_files(self.path("one")), csv_files(self.path("cluster"))
        self.assertEqual(len(one), 4 + 6)
        self.assertEqual(one, cluster)
        with open(self.path("cluster/run.txt"), encoding="utf-8") as f:
            note = f.read()
        self.assertIn("jobs: cluster local:3, 1 per shard\n", note)
        self.assertIn("workers: 3 (3 threads)\n", note)


class KilledWorker(Folder):
    @classmethod
    def setUpClass(cls):
        import logging

        from distributed import Client, LocalCluster

        cls.client_module = load_client()
        cls.cluster = LocalCluster(n_workers=3, threads_per_worker=1, processes=True,
                                   dashboard_address=":0", memory_limit=0,
                                   silence_logs=logging.CRITICAL)
        cls.client = Client(cls.cluster)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def test_changes_nothing(self):
        import psutil

        with open(self.path("sweep.json"), "w", encoding="utf-8") as f:
            f.write('{"baseline": {}, "pistol_deadly": {"Weapon_pistol:Weapon.Damage": 100}}')
        args = ["--matches", "10", "--seconds", "15", "--sweep", self.path("sweep.json")]
        one_job(self.path("one"), *args)

        workers = {}  # a task's key: its worker's process
        killed = []

        def kill_in_the_middle(message):
            if message["event"] == "start":
                workers[message["key"]] = message["pid"]
            # The second shard, once its first match is played: its process is held still so
            # that it cannot finish first, its worker killed, and the process let go again.
            if (message["event"] == "progress" and "-shard-1-" in message["key"] and
                    message["done"] == 1 and not killed):
                worker = psutil.Process(workers[message["key"]])
                shard = [p for p in worker.children() if "arena-balance" in p.name()]
                for p in shard:
                    p.send_signal(signal.SIGSTOP)
                worker.send_signal(signal.SIGKILL)
                for p in shard:
                    p.send_signal(signal.SIGCONT)
                killed.extend(shard or [None])

        status = self.client_module.run_cluster(
            PROGRAM, args + ["--cluster", "local:3", "--shard-matches", "5",
                             "--out", self.path("cluster")],
            client=self.client, watch=kill_in_the_middle)
        self.assertEqual(status, 0)
        self.assertTrue(killed, "no worker was killed")
        self.assertEqual(csv_files(self.path("one")), csv_files(self.path("cluster")))
        with open(self.path("cluster/run.txt"), encoding="utf-8") as f:
            self.assertIn("shards run again: 1\n", f.read())
        # The orphaned shard ended at its next progress line, which had no reader (long before
        # the run's end).
        for p in killed:
            if p is not None:
                self.assertTrue(not p.is_running() or p.status() == psutil.STATUS_ZOMBIE)

    def test_a_shard_failing_twice_stops_the_run(self):
        module = self.client_module
        plan = {"version": "v", "matches": 4, "seconds": 1.0, "seedFrom": 7, "shardJobs": 1,
                "shardMatches": 2, "variants": [], "sweep": None}
        run = module.ClusterRun(self.client, plan, "/bin/false",
                                progress_to=open(os.devnull, "w", encoding="utf-8"))
        with self.assertRaises(module.RunFailed) as failed:
            run.run()
        text = str(failed.exception)
        self.assertRegex(text, r"shard \d \(seeds (7\.\.8|9\.\.10)\) failed twice: ")
        self.assertEqual(text.count("arena-balance ended with status 1"), 2, text)


def main():
    global PROGRAM
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        import distributed  # noqa: F401
        import psutil  # noqa: F401
    except ImportError:
        print("skipped: no Dask distributed scheduler for /usr/bin/python3 "
              "(ARENA_SETUP_BALANCE=cluster scripts/setup)")
        return 77
    PROGRAM = os.path.abspath(sys.argv[1])
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(globals()[sys.argv[2]])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
