#!/usr/bin/env python3
"""Times whole runs of stddev against datamash, mawk and /bin/true across input sizes (10 to ten
million numbers), from a file and from a pipe. Every round runs each command on each source once,
in an order shuffled anew each round, so that a slow moment of the machine hits all of them alike;
each cell is the median of the rounds. Small inputs get hundreds of rounds, large ones a few. At
the smallest size it also prints what each program costs above /bin/true, the price of starting.

Usage: benchmarks/sizes.py --stddev PATH [--data DIR] [--sizes 10,1000,...] [--scale 1.0]"""
import argparse
import fcntl
import os
import random
import shutil
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_inputs  # noqa: E402  (the benchmark's seeded inputs)

MAWK_PROGRAM = ("{for(i=1;i<=NF;i++){s+=$i;q+=$i*$i;n++}} "
                "END{m=s/n; printf \"%.17g\\n\", sqrt((q-n*m*m)/(n-1))}")
SIZES = (10, 1_000, 100_000, 1_000_000, 10_000_000)


def rounds_for(count, scale):
    """Rounds at a size: enough runs for a steady median, a few minutes in all."""
    base = 400 if count <= 1_000 else 100 if count <= 100_000 else 20 if count <= 1_000_000 else 5
    return max(3, round(base * scale))


def input_path(directory, count):
    """The input of `count` short decimals (like -7022.63), one a line, written once and kept."""
    path = os.path.join(directory, f"sizes-decimals-{count}.txt")
    if not os.path.exists(path):
        os.makedirs(directory, exist_ok=True)
        make_inputs.write(path + ".part", count, "decimals", 2)
        os.rename(path + ".part", path)
    return path


class Source:
    """An input given as standard input: the file itself, or a pipe this process fills."""

    def __init__(self, path, through_pipe):
        self.path = path
        self.through_pipe = through_pipe
        with open(path, "rb") as f:
            self.data = f.read() if through_pipe else b""

    def start(self):
        """The descriptor for the child's standard input, and what to finish once it is started."""
        if not self.through_pipe:
            return os.open(self.path, os.O_RDONLY), None
        read_end, write_end = os.pipe()
        capacity = fcntl.fcntl(write_end, fcntl.F_GETPIPE_SZ)
        if len(self.data) <= capacity:
            # All of it fits the pipe: written before the start, nothing else runs beside the child.
            os.write(write_end, self.data)
            os.close(write_end)
            return read_end, None
        writer = threading.Thread(target=self._feed, args=(write_end,))
        return read_end, writer

    def _feed(self, fd):
        view = memoryview(self.data)
        try:
            while view:
                view = view[os.write(fd, view[:1 << 20]):]
        except BrokenPipeError:
            pass
        finally:
            os.close(fd)


def run_once(argv, source, stdout_fd):
    """Nanoseconds from the start of `argv` to its end, with `source` on standard input."""
    stdin_fd, writer = source.start()
    actions = [(os.POSIX_SPAWN_DUP2, stdin_fd, 0), (os.POSIX_SPAWN_DUP2, stdout_fd, 1)]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    if writer:
        writer.start()
    os.close(stdin_fd)
    _, status, _ = os.wait4(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if writer:
        writer.join()
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{argv[0]} failed on {source.path}")
    return elapsed


def check_outputs(commands, path):
    """stddev, datamash and mawk must write the same number (to 1e-9 relative) on `path`."""
    values = {}
    for name, argv in commands.items():
        if name == "true":
            continue
        with open(path, "rb") as f:
            out = subprocess.run(argv, stdin=f, capture_output=True, check=True).stdout
        values[name] = float(out)
    reference = values["datamash"]
    for name, value in values.items():
        if abs(value - reference) > 1e-9 * abs(reference):
            raise SystemExit(f"{name} gives {value} on {path}, datamash {reference}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stddev", required=True)
    parser.add_argument("--data", default=os.environ.get("BENCH_DATA", "/tmp/stddev-bench"))
    parser.add_argument("--sizes", default=",".join(str(n) for n in SIZES))
    parser.add_argument("--scale", type=float, default=1.0, help="rounds multiplied by this")
    args = parser.parse_args()
    commands = {
        "stddev": [os.path.abspath(args.stddev)],
        "datamash": [shutil.which("datamash"), "sstdev", "1"],
        "mawk": [shutil.which("mawk"), MAWK_PROGRAM],
        "true": ["/bin/true"],
    }
    devnull = os.open(os.devnull, os.O_WRONLY)
    order = random.Random(1)
    medians = {}
    print("| numbers | source | rounds | stddev (ms) | datamash (ms) | mawk (ms) | /bin/true (ms) "
          "| stddev / datamash | mawk / datamash |")
    print("|" + "---|" * 9)
    for count in (int(n) for n in args.sizes.split(",")):
        path = input_path(args.data, count)
        check_outputs(commands, path)
        sources = {"file": Source(path, False), "pipe": Source(path, True)}
        rounds = rounds_for(count, args.scale)
        runs = [(name, source) for name in commands for source in sources]
        times = {run: [] for run in runs}
        for run in runs:  # once untimed: the file in the page cache, the programs too
            run_once(commands[run[0]], sources[run[1]], devnull)
        for _ in range(rounds):
            order.shuffle(runs)
            for run in runs:
                times[run].append(run_once(commands[run[0]], sources[run[1]], devnull))
        for source in sources:
            median = {name: statistics.median(times[(name, source)]) / 1e6 for name in commands}
            medians[(count, source)] = median
            cells = " | ".join(f"{median[name]:.3f}" if median[name] < 100 else f"{median[name]:.0f}"
                               for name in commands)
            print(f"| {count:,} | {source} | {rounds} | {cells} | {median['stddev'] / median['datamash']:.2f} "
                  f"| {median['mawk'] / median['datamash']:.2f} |", flush=True)
    smallest = min(int(n) for n in args.sizes.split(","))
    print()
    print(f"Cost above /bin/true at {smallest:,} numbers (ms, medians):")
    print()
    print("| source | stddev | datamash | mawk | stddev's / datamash's |")
    print("|---|---|---|---|---|")
    for source in ("file", "pipe"):
        m = medians[(smallest, source)]
        above = {name: m[name] - m["true"] for name in ("stddev", "datamash", "mawk")}
        print(f"| {source} | {above['stddev']:.3f} | {above['datamash']:.3f} | {above['mawk']:.3f} "
              f"| {above['stddev'] / above['datamash']:.2f} |")


if __name__ == "__main__":
    main()
