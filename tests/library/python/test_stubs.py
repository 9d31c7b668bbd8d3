# SPDX-License-Identifier: MIT
"""The package's type stubs (pixland/__init__.pyi, beside the module imported, with py.typed)
against the module itself: the same public names, the same members of each class, the same
parameters of each function and overload, the same exception classes."""

import ast
import os
import re

import pytest

import pixland

PACKAGE = os.path.dirname(pixland.__file__)
STUB = ast.parse(open(os.path.join(PACKAGE, "__init__.pyi"), encoding="utf-8").read())
# Names the module has without an entry in the stubs: the package's own module attributes.
UNSTATED = {"__doc__", "__module__", "__dict__", "__weakref__"}


def public(names):
    return {name for name in names if not name.startswith("_")}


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
        assert set(members) == {n for n in vars(value) if n not in UNSTATED}, name
        # The parameters of the methods a caller names them for; the protocols' dunders only exist.
        for member in public(members) | {"__init__"}:
            if callable(getattr(value, member)):
                assert set(map(tuple, members[member])) == parameters(getattr(value, member)), f"{name}.{member}"
    elif callable(value):
        assert set(map(tuple, MODULE[name])) == parameters(value), name
    else:
        assert MODULE[name] == [None], name
