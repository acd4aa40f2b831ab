// A steel plate 200 x 80 (mm) with two holes of radius 15, held at its
// left side and pulled at its right side. Mesh it in 2D with Gmsh, or
// import it into VELK, which meshes it on import:
//   velk-cli import plate-holes.geo --mode 0 -o plate-holes-mesh.velk
lc = 8;    // element size at the corners of the plate (mm)
lh = 2.5;  // element size at the holes

Point(1) = {0, 0, 0, lc};
Point(2) = {200, 0, 0, lc};
Point(3) = {200, 80, 0, lc};
Point(4) = {0, 80, 0, lc};
Line(1) = {1, 2};
Line(2) = {2, 3};
Line(3) = {3, 4};
Line(4) = {4, 1};

// Each hole: its centre and four quarter circles.
For h In {0:1}
  x = 70 + 60 * h;
  c = 10 + 10 * h;
  Point(c) = {x, 40, 0, lh};
  Point(c + 1) = {x + 15, 40, 0, lh};
  Point(c + 2) = {x, 55, 0, lh};
  Point(c + 3) = {x - 15, 40, 0, lh};
  Point(c + 4) = {x, 25, 0, lh};
  Circle(c + 1) = {c + 1, c, c + 2};
  Circle(c + 2) = {c + 2, c, c + 3};
  Circle(c + 3) = {c + 3, c, c + 4};
  Circle(c + 4) = {c + 4, c, c + 1};
EndFor

Curve Loop(1) = {1, 2, 3, 4};
Curve Loop(2) = {11, 12, 13, 14};
Curve Loop(3) = {21, 22, 23, 24};
Plane Surface(1) = {1, 2, 3};

Physical Curve("fixed") = {4};
Physical Curve("pulled") = {2};
Physical Curve("free") = {1, 3};
Physical Curve("holes") = {11, 12, 13, 14, 21, 22, 23, 24};
Physical Surface("plate") = {1};
