#!/usr/bin/env python3
"""Peak memory (resident set) of stddev beside datamash and mawk at 10, one million and ten million
numbers and at 1 GB, from a file and from a pipe. The inputs are the short decimals of sizes.py; the
1 GB input is the ten-million input over again until it passes 1 GB. A pipe is fed a block at a time
from the file, so that nothing here holds an input whole.

Usage: benchmarks/memory.py --stddev PATH [--data DIR] [--no-gigabyte]"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sizes  # noqa: E402  (the inputs across sizes, and the mawk program)

GIGABYTE = 10**9


def gigabyte_input(directory):
    """Just over 1 GB of short decimals, written once and kept, and how many numbers it holds."""
    source = sizes.input_path(directory, 10_000_000)
    copies = -(-GIGABYTE // os.path.getsize(source))
    path = os.path.join(directory, "sizes-decimals-1GB.txt")
    if not os.path.exists(path):
        with open(path + ".part", "wb") as out:
            for _ in range(copies):
                with open(source, "rb") as block_source:
                    shutil.copyfileobj(block_source, out, 1 << 20)
        os.rename(path + ".part", path)
    return path, copies * 10_000_000


def peak_kib(command, path, through_pipe):
    """The peak resident set of one run of `command` on `path`, in KiB. GNU time starts it: a child
    of this process would count this process's memory as its own, from before it started the
    program."""
    with tempfile.NamedTemporaryFile("r") as report:
        command = ["/usr/bin/time", "-f", "%M", "-o", report.name] + command
        with open(path, "rb") as source:
            status = run(command, source, through_pipe)
        if status != 0:
            raise SystemExit(f"{command[5]} failed on {path}")
        return int(report.read().split()[-1])


def run(command, source, through_pipe):
    """Runs `command` with `source` on its standard input, itself or through a pipe; its status."""
    if not through_pipe:
        return subprocess.run(command, stdin=source, stdout=subprocess.DEVNULL, check=False).returncode
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)

    def feed():
        try:
            shutil.copyfileobj(source, child.stdin, 1 << 20)
        except BrokenPipeError:
            pass
        child.stdin.close()

    feeder = threading.Thread(target=feed)
    feeder.start()
    status = child.wait()
    feeder.join()
    return status


def shown(kib):
    return f"{kib / 1024:.1f} MiB" if kib < 100 * 1024 else f"{kib / 1024:,.0f} MiB"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stddev", required=True)
    parser.add_argument("--data", default="/tmp/stddev-bench")
    parser.add_argument("--no-gigabyte", action="store_true", help="leave out the 1 GB input")
    args = parser.parse_args()
    programs = {
        "stddev": [args.stddev],
        "datamash": [shutil.which("datamash"), "sstdev", "1"],
        "mawk": [shutil.which("mawk"), sizes.MAWK_PROGRAM],
    }
    inputs = [(f"{count:,} numbers", sizes.input_path(args.data, count)) for count in (10, 1_000_000, 10_000_000)]
    if not args.no_gigabyte:
        path, count = gigabyte_input(args.data)
        inputs.append((f"{os.path.getsize(path) / GIGABYTE:.2f} GB ({count:,} numbers)", path))
    print("| input | source | stddev | datamash | mawk |")
    print("|---|---|---|---|---|")
    for name, path in inputs:
        for source in ("file", "pipe"):
            cells = " | ".join(shown(peak_kib(command, path, source == "pipe")) for command in programs.values())
            print(f"| {name} | {source} | {cells} |", flush=True)


if __name__ == "__main__":
    main()
