#!/usr/bin/env python3
"""Times stddev against datamash, mawk and a bare parse loop on the benchmark inputs, from a file
and from a pipe. The commands' runs alternate within each round, in an order shuffled anew each
round, so a slow moment of the machine hits all of them alike; each cell is the median of
the rounds. Also reports stddev's peak memory
(maximum resident set) against the input's size."""
import argparse
import os
import random
import statistics
import subprocess
import time

MAWK = ("mawk", "{for(i=1;i<=NF;i++){s+=$i;q+=$i*$i;n++}} "
        "END{m=s/n; printf \"%.17g\\n\", sqrt((q-n*m*m)/(n-1))}")


def run(command, path, through_pipe):
    """Wall seconds and peak resident KiB of one run of `command` on the file at `path`."""
    with open(path, "rb") as source:
        feeder = None
        if through_pipe:
            feeder = subprocess.Popen(["cat"], stdin=source, stdout=subprocess.PIPE)
            stdin = feeder.stdout
        else:
            stdin = source
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=stdin, stdout=subprocess.DEVNULL)
        if feeder:
            feeder.stdout.close()
        _, status = os.waitpid(child.pid, 0)
        elapsed = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        if feeder:
            feeder.wait()
    if child.returncode != 0:
        raise SystemExit(f"{command[0]} failed on {path}")
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stddev", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("inputs", nargs="+")
    args = parser.parse_args()
    commands = {
        "stddev": [args.stddev],
        "bare loop": [args.bare],
        "datamash": ["datamash", "sstdev", "1"],
        "mawk": list(MAWK),
    }
    print("| input | source | " + " | ".join(f"{name} (s)" for name in commands)
          + " | stddev / bare | datamash / stddev | mawk / stddev |")
    print("|" + "---|" * (len(commands) + 5))
    for path in args.inputs:
        size = os.path.getsize(path)
        for through_pipe in (False, True):
            times = {name: [] for name in commands}
            order = random.Random(1)
            for _ in range(args.rounds):
                # A new order each round (seeded), so that no command always runs right after the
                # same other one: on this machine what ran just before decides how fast fresh
                # memory is, and a long run of datamash or mawk leaves it slow for the next.
                names = list(commands)
                order.shuffle(names)
                for name in names:
                    command = commands[name]
                    times[name].append(run(command, path, through_pipe))
            median = {name: statistics.median(values) for name, values in times.items()}
            cells = [f"{median[name]:.3f}" for name in commands]
            print(f"| {os.path.basename(path)} ({size / 1e6:.0f} MB) | {'pipe' if through_pipe else 'file'} | "
                  + " | ".join(cells)
                  + f" | {median['stddev'] / median['bare loop']:.2f} | {median['datamash'] / median['stddev']:.1f}"
                  + f" | {median['mawk'] / median['stddev']:.1f} |", flush=True)


if __name__ == "__main__":
    main()
