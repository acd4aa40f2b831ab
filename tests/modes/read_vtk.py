"""Reads a .vtu file, or every file of a .pvd collection, with VTK's own
reader and prints what it holds as plain text for the export tests:

  file TIMESTEP NAME        (one per file; TIMESTEP is - for a single .vtu)
  points N                  then N lines "x y z"
  cells M                   then M lines of the point indices
  point|cell NAME COMPONENTS UNIT   then one line of components per tuple

Numbers are printed with 17 digits, so doubles come back exactly. The unit
is the DataArray's Unit attribute, which VTK's reader passes over; it is
read from the file's XML header.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader


def units(path):
    with open(path, "rb") as f:
        head = f.read().split(b"<AppendedData", 1)[0].decode("utf-8")
    found = {}
    for tag in re.findall(r"<DataArray[^>]*>", head):
        name = re.search(r'Name="([^"]*)"', tag)
        unit = re.search(r'Unit="([^"]*)"', tag)
        if name:
            found[name.group(1)] = unit.group(1) if unit else "-"
    return found


def dump(path, timestep):
    print("file", timestep, os.path.basename(path))
    reader = vtkXMLUnstructuredGridReader()
    reader.SetFileName(path)
    reader.Update()
    if reader.GetErrorCode() != 0:
        sys.exit("cannot read " + path)
    grid = reader.GetOutput()
    print("points", grid.GetNumberOfPoints())
    for i in range(grid.GetNumberOfPoints()):
        print(" ".join("%.17g" % v for v in grid.GetPoint(i)))
    print("cells", grid.GetNumberOfCells())
    for c in range(grid.GetNumberOfCells()):
        if grid.GetCellType(c) != 5:
            sys.exit("cell %d is no triangle" % c)
        ids = grid.GetCell(c).GetPointIds()
        print(" ".join(str(ids.GetId(k)) for k in range(ids.GetNumberOfIds())))
    unit = units(path)
    for kind, data in (("point", grid.GetPointData()), ("cell", grid.GetCellData())):
        for a in range(data.GetNumberOfArrays()):
            array = data.GetArray(a)
            name = array.GetName()
            print(kind, name.replace(" ", "_"), array.GetNumberOfComponents(), unit.get(name, "-").replace(" ", "_"))
            for t in range(array.GetNumberOfTuples()):
                print(" ".join("%.17g" % v for v in array.GetTuple(t)))


path = sys.argv[1]
if path.endswith(".pvd"):
    folder = os.path.dirname(path)
    for ds in ET.parse(path).getroot().iter("DataSet"):
        dump(os.path.join(folder, ds.get("file")), ds.get("timestep"))
else:
    dump(path, "-")
