# Not the Python module: the C++ library's sources. Python run from the project's root would
# otherwise import this folder as an empty namespace package. The module built from python/ is
# imported instead when it is on the path; else ImportError says how to get it.
import importlib.machinery
import importlib.util
import os
import sys

_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_elsewhere = [p for p in sys.path if os.path.abspath(p or os.curdir) != _root]
_spec = importlib.machinery.PathFinder.find_spec(__name__, _elsewhere)
if _spec is None or _spec.loader is None or _spec.origin == os.path.abspath(__file__):
    raise ImportError(
        "math_lib here is the C++ library's source folder, not the Python module: build the module "
        "(README, 'The library from Python') and put its folder on PYTHONPATH, or install it "
        "(pip install . in a virtual environment)",
        name=__name__,
    )
_module = importlib.util.module_from_spec(_spec)
sys.modules[__name__] = _module
_spec.loader.exec_module(_module)
