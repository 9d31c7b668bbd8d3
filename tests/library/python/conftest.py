# SPDX-License-Identifier: MIT
"""The module under test is the one PYTHONPATH finds: the build tree's or an installed prefix's."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
