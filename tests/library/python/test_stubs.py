# SPDX-License-Identifier: MIT
"""The package's type stubs (pixland/__init__.pyi, beside the module imported, with py.typed)
against the module itself: the same public names, the same members of each class, the same
parameters of each function and overload, the same exception classes; and, where Debian's mypy is
installed, mypy's stubtest and a typed use of the package."""

import ast
import os
import re
import site
import subprocess
import sys

import pytest

import pixland

PACKAGE = os.path.dirname(pixland.__file__)
STUB = ast.parse(open(os.path.join(PACKAGE, "__init__.pyi"), encoding="utf-8").read())
# Names the module has without an entry in the stubs: the package's own module attributes.
UNSTATED = {"__doc__", "__module__", "__dict__", "__weakref__"}


def public(names):
    return {name for name in names if not name.startswith("_")}


def stated_kind(names):
    """The public names and the protocols' dunders: not the private names pybind11 adds."""
    return {name for name in names if not name.startswith("_") or (name.startswith("__") and name.endswith("__"))}


def stated(body):
    """{name: [parameter names of each def, or None for a value]} of a module's or class's body."""
    names = {}
    for node in body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            arguments = [a.arg for a in node.args.args] if isinstance(node, ast.FunctionDef) else None
            names.setdefault(node.name, []).append(arguments)
        elif isinstance(node, ast.AnnAssign):
            names[node.target.id] = [None]
        elif isinstance(node, ast.Assign):
            for target in node.targets:
                names[target.id] = [None]
    return names


MODULE = stated(STUB.body)
CLASSES = {node.name: node for node in STUB.body if isinstance(node, ast.ClassDef)}


def parameters(function):
    """The parameter names of the function's overloads, from pybind11's signature lines in the
    docstring: a set, as the stubs may split one of them by the types it returns."""
    name = function.__name__
    found = re.findall(rf"^(?:\d+\. )?{name}\((.*)\) ->", function.__doc__, re.MULTILINE)
    assert found, f"{name} has no signature in its docstring"
    return {tuple(part.split(":")[0].strip() for part in re.split(r",\s*(?![^\[]*\])", line) if part)
            for line in found}


def test_the_package_is_typed():
    assert os.path.isfile(os.path.join(PACKAGE, "py.typed"))
    assert os.path.basename(pixland.__file__) == "__init__.py"
    assert pixland._pixland.__file__.startswith(PACKAGE + os.sep)


def test_the_stubs_name_every_public_name_of_the_module():
    assert public(MODULE) == public(dir(pixland))


@pytest.mark.parametrize("name", sorted(public(dir(pixland))))
def test_each_public_name_is_stated_as_what_it_is(name):
    value = getattr(pixland, name)
    if isinstance(value, type):
        node = CLASSES[name]
        bases = [base.id for base in node.bases if isinstance(base, ast.Name) and base.id != "object"]
        assert bases == [base.__name__ for base in value.__bases__ if base.__name__ not in ("object", "pybind11_object")]
        if issubclass(value, BaseException):
            return
        members = stated(node.body)
        assert stated_kind(members) == stated_kind(vars(value)) - UNSTATED, name
        # The parameters of the methods a caller names them for; the protocols' dunders only exist.
        for member in public(members) | {"__init__"}:
            if callable(getattr(value, member)):
                assert set(map(tuple, members[member])) == parameters(getattr(value, member)), f"{name}.{member}"
    elif callable(value):
        assert set(map(tuple, MODULE[name])) == parameters(value), name
    else:
        assert MODULE[name] == [None], name


# Right and wrong uses of the package: mypy --strict must find the stubs and type them, not Any.
TYPED_USE = """
import numpy as np
import numpy.typing as npt
import pixland

mapping = pixland.Mapping(269, 274, -40, 70, -30, 80)
column: int = mapping.screen_x(50)
columns, errors = mapping.screen_xs(np.array([1.0]))
stored: float = pixland.user_coordinate(1.0)
rows: npt.NDArray[np.uint8] = pixland.real6_to_bytes([1.0, 2.0])
same: bool = mapping == pixland.Comparison(1, 1, 0, 1, 0, 1).mapping
"""
WRONG_USES = ["text: str = mapping.screen_x(50)", "value: float = pixland.real6_to_bytes(2.0)",
              "mapping.screen_x(x=1.0, y=2.0)", "pixland.Mapping(269, 274)"]


def test_mypy_holds_the_stubs_to_the_module(tmp_path):
    pytest.importorskip("mypy")
    parent = os.path.dirname(PACKAGE)
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(filter(None, [parent, os.environ.get("PYTHONPATH")])))
    # Installed among site-packages the package is found there by py.typed (PEP 561), elsewhere
    # through MYPYPATH.
    if parent not in site.getsitepackages():
        environment["MYPYPATH"] = parent

    def mypy(*arguments):
        return subprocess.run([sys.executable, "-m", *arguments], cwd=tmp_path, env=environment,
                              capture_output=True, text=True)

    # pybind11's classes have a metaclass of their own, which stubs do not state.
    (tmp_path / "allowlist").write_text("pixland.Mapping\npixland.Comparison\n")
    checked = mypy("mypy.stubtest", "pixland", "--allowlist", "allowlist")
    assert checked.returncode == 0, checked.stdout + checked.stderr

    (tmp_path / "use.py").write_text(TYPED_USE + "".join(f"{line}  # wrong\n" for line in WRONG_USES))
    checked = mypy("mypy", "--strict", "--python-executable", sys.executable, "use.py")
    errors = {int(line.split(":")[1]) for line in checked.stdout.splitlines() if ": error:" in line}
    first_wrong = TYPED_USE.count("\n") + 1
    assert errors == set(range(first_wrong, first_wrong + len(WRONG_USES))), checked.stdout
