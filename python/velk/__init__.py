"""VELK from Python: open, import or build a model, put conditions and
property sets on it with the commands of its mode's operation tree, solve it
and read the results as numpy arrays.

    import velk
    model = velk.open("examples/flow-channel.velk")
    model.solve()
    phi = model.node_fields["potential"]

Every change goes through the program's own commands and checks; what the
window refuses raises velk.Error with the program's message.
"""
from ._velk import Error, Model

MODES = ("structure", "acoustic", "heat", "flow")


def open(path):  # noqa: A001 - the name users expect, as in the window's menu
    """Opens a VELK project (.velk) and returns its Model."""
    return Model.open(str(path))


def import_mesh(path, mode, mesh_size=1.0):
    """Imports a mesh (.vor, .msh), a model text (.txt) or a Gmsh geometry
    (.geo, meshed with its sizes times mesh_size) as a Model of the mode
    (0-3 or "structure", "acoustic", "heat", "flow")."""
    return Model.import_mesh(str(path), mode, float(mesh_size))


def _lines_where(self, predicate):
    """The ids (1-based) of the outline lines for which predicate(x0, y0,
    x1, y1), called once with arrays of all lines' ends, is true."""
    import numpy as np

    ends = self.lines
    mask = np.asarray(predicate(ends[:, 0], ends[:, 1], ends[:, 2], ends[:, 3]), dtype=bool)
    if mask.shape != (len(ends),):
        raise ValueError("the predicate gives one bool per line")
    return np.flatnonzero(mask) + 1


Model.lines_where = _lines_where

__all__ = ["Error", "Model", "MODES", "open", "import_mesh"]
