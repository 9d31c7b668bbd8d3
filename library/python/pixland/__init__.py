# SPDX-License-Identifier: MIT
# The package pixland is its extension, _pixland (library/python/python_module.cpp): every public
# name of it, and its manual and version. The types are in __init__.pyi.
from ._pixland import *  # noqa: F401,F403
from ._pixland import __doc__, __version__  # noqa: F401
