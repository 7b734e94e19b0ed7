# Long operations release the GIL: two threads compute at once.
#
# No clock decides: with a switch interval far longer than the test, a thread gives up the GIL only
# when it blocks or when the module releases it. So the main thread, which waits for the worker to
# start, runs again while the worker is still inside its call only if that call released the GIL;
# a call that kept it runs the worker to its end first. The one chance is the main thread's waking
# up before the worker takes the GIL back, which a loaded machine can delay past a short call: so
# the calls take milliseconds, each try is made up to twenty times, and one time in which the main
# thread ran shows the release.
import sys
import threading

import pytest

import math_lib

BIG = 3**500_000  # about 800,000 bits
LARGER = 3**1_200_000  # about 1,900,000 bits: its square is within the bound


@pytest.fixture
def no_preemption():
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000.0)
    yield
    sys.setswitchinterval(interval)


def main_thread_runs_during(work, tries=20):
    """Whether the main thread ran, and computed, while `work` was running on another thread, in
    any of `tries` runs of it; and the result of the last."""
    for _ in range(tries):
        during, result = one_try(work)
        if during:
            break
    return during, result


def one_try(work):
    finished = threading.Event()
    results = []

    def worker():
        results.append(work())
        finished.set()

    thread = threading.Thread(target=worker)
    thread.start()  # returns once the worker has the GIL back or has let it go
    during = not finished.is_set()
    # The main thread computes too, and lets the worker finish.
    product = math_lib.multiply(BIG, BIG)
    thread.join()
    assert product == BIG * BIG
    return during, results[0]


def test_two_threads_compute_at_once(no_preemption):
    during, result = main_thread_runs_during(lambda: math_lib.factorial(100_000))
    assert during, "the worker kept the GIL through factorial(100000)"
    assert result.bit_length() == 1_516_705  # 100000! has 1,516,705 bits


@pytest.mark.parametrize("work", [
    lambda: math_lib.multiply(LARGER, LARGER + 1),
    lambda: math_lib.power(math_lib.NatExp(3, 1), 2_500_000),
    lambda: math_lib.to_string(BIG),
    lambda: math_lib.summ(math_lib.NatExp(LARGER, 600_000), math_lib.NatExp(1, 1)),
], ids=["multiply", "power of a record", "to_string", "summ of records"])
def test_long_operations_release_the_gil(no_preemption, work):
    during, _ = main_thread_runs_during(work)
    assert during


def test_short_operations_keep_it(no_preemption):
    # The check itself: work that never lets the GIL go is over before the main thread runs again.
    during, _ = main_thread_runs_during(lambda: [math_lib.summ(i, 1) for i in range(10_000)])
    assert not during
