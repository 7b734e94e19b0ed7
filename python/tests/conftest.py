# The suite's Hypothesis settings. CI runs the "ci" profile (HYPOTHESIS_PROFILE=ci, as CTest and
# tools/check_packages.sh set it): the same examples on every run, from the tests' names rather
# than a random seed, few enough that the whole suite takes seconds, and no example database left
# behind in the source tree.
import os

from hypothesis import HealthCheck, settings

settings.register_profile(
    "ci",
    derandomize=True,
    max_examples=60,
    deadline=None,
    database=None,
    print_blob=True,
    suppress_health_check=[HealthCheck.too_slow],
)
settings.load_profile(os.environ.get("HYPOTHESIS_PROFILE", "default"))
