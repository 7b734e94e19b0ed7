# The module as an installed package shows itself: its version, and from the project's root the
# built module rather than the C++ folder math_lib/ as an empty package.
import os
import pathlib
import re
import subprocess
import sys

import math_lib

ROOT = pathlib.Path(__file__).resolve().parents[2]


def test_the_version_is_the_project_s():
    version = re.search(r"project\(math_lib VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)
    assert math_lib.__version__ == version


def python_at_the_root(code, module_dir=None):
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    if module_dir:
        env["PYTHONPATH"] = module_dir
    # -S: without site-packages, where an installed module would be found.
    return subprocess.run([sys.executable, "-S", "-c", code], cwd=ROOT, env=env, capture_output=True, text=True)


def test_importing_from_the_root_without_the_module_says_to_build_it():
    run = python_at_the_root("import math_lib")
    assert run.returncode != 0
    assert "ImportError: math_lib here is the C++ library's source folder" in run.stderr
    assert "build the module" in run.stderr


def test_importing_from_the_root_finds_the_built_module_on_the_path():
    code = "import math_lib, pickle; print(math_lib.__file__); print(pickle.loads(pickle.dumps(math_lib.NatExp(2, 3))))"
    run = python_at_the_root(code, os.path.dirname(math_lib.__file__))
    assert run.returncode == 0, run.stderr
    assert run.stdout.split() == [math_lib.__file__, "2e3"]
