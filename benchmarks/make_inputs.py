#!/usr/bin/env python3
"""Writes the benchmark inputs deterministically (seeded): COUNT numbers one per line, in four
shapes: 17-digit doubles, short decimals like -7022.63, integers from -1000 to 1000, and a mix like
real data, each line one of three kinds drawn at random: a double of 17 significant digits at a
magnitude from 1e-6 to 1e6 in the shortest form that reads back (as repr writes it, with an
exponent where that is shorter: 1.2345678901234567e-05), a short decimal, or an integer."""
import random
import sys

SHAPES = ("doubles", "decimals", "integers", "mixed")


def mixed_number(rng):
    """One number of the mix: the kinds in equal shares, in no order a branch predictor learns."""
    kind = rng.randrange(3)
    if kind == 0:
        magnitude = 10.0 ** rng.uniform(-6, 6)
        return repr(float("%.17g" % (magnitude if rng.random() < 0.5 else -magnitude)))
    if kind == 1:
        return "%.2f" % rng.uniform(-10000, 10000)
    return str(rng.randint(-1000, 1000))


def write(path, count, shape, seed):
    rng = random.Random(seed)
    with open(path, "w", encoding="ascii") as out:
        chunk = []
        for _ in range(count):
            if shape == "doubles":
                chunk.append("%.17g" % rng.uniform(-1e6, 1e6))
            elif shape == "decimals":
                chunk.append("%.2f" % rng.uniform(-10000, 10000))
            elif shape == "integers":
                chunk.append(str(rng.randint(-1000, 1000)))
            else:
                chunk.append(mixed_number(rng))
            if len(chunk) == 100000:
                out.write("\n".join(chunk) + "\n")
                chunk = []
        if chunk:
            out.write("\n".join(chunk) + "\n")


def main():
    directory, count = sys.argv[1], int(sys.argv[2])
    for seed, shape in enumerate(SHAPES):
        write(f"{directory}/{shape}-{count}.txt", count, shape, seed + 1)


if __name__ == "__main__":
    main()
