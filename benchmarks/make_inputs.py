#!/usr/bin/env python3
"""Writes the benchmark inputs deterministically (seeded): COUNT numbers one per line, in three
shapes: 17-digit doubles, short decimals like -7022.63, and integers from -1000 to 1000."""
import random
import sys


def write(path, count, shape, seed):
    rng = random.Random(seed)
    with open(path, "w", encoding="ascii") as out:
        chunk = []
        for _ in range(count):
            if shape == "doubles":
                chunk.append("%.17g" % rng.uniform(-1e6, 1e6))
            elif shape == "decimals":
                chunk.append("%.2f" % rng.uniform(-10000, 10000))
            else:
                chunk.append(str(rng.randint(-1000, 1000)))
            if len(chunk) == 100000:
                out.write("\n".join(chunk) + "\n")
                chunk = []
        if chunk:
            out.write("\n".join(chunk) + "\n")


def main():
    directory, count = sys.argv[1], int(sys.argv[2])
    for seed, shape in enumerate(("doubles", "decimals", "integers")):
        write(f"{directory}/{shape}-{count}.txt", count, shape, seed + 1)


if __name__ == "__main__":
    main()
