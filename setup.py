"""The build of pip install . (pyproject.toml): CMake builds the module of the interpreter that
runs this, with the library inside it, and setuptools installs it and the stub package."""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def project_version():
    """The version that CMakeLists.txt gives the project, which the module reports too."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(math_lib VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(min(os.cpu_count() or 1, 8)))
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DMATH_LIB_PYTHON=ON", "-DMATH_LIB_TESTS=OFF", "-DMATH_LIB_INSTALL=OFF",
                        f"-DPython3_EXECUTABLE={sys.executable}"], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "math_lib_python", "-j", jobs], check=True)
        built = next((build / "python").glob("math_lib*.so"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


# Beside the presets' builds, not in the sources.
(ROOT / "build" / "pip").mkdir(parents=True, exist_ok=True)
setup(
    version=project_version(),
    ext_modules=[Extension("math_lib", sources=[])],
    packages=["math_lib-stubs"],
    package_dir={"math_lib-stubs": "python/math_lib-stubs"},
    package_data={"math_lib-stubs": ["__init__.pyi", "py.typed"]},
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build/pip"}, "egg_info": {"egg_base": "build/pip"}},
    zip_safe=False,
)
