#pragma once

// A Gmsh mesh (MSH 2.2, ASCII) of a 2 x 1 plate of two materials: the left
// square the physical surface "steel" (triangles 1 and 2), the right one
// "alu" (3 and 4), the left side the physical curve "fixed".
inline constexpr const char* kSteelAluMsh = R"($MeshFormat
2.2 0 8
$EndMeshFormat
$PhysicalNames
3
1 3 "fixed"
2 1 "steel"
2 2 "alu"
$EndPhysicalNames
$Nodes
6
1 0 0 0
2 1 0 0
3 2 0 0
4 0 1 0
5 1 1 0
6 2 1 0
$EndNodes
$Elements
5
1 1 2 3 3 4 1
2 2 2 1 1 1 2 5
3 2 2 1 1 1 5 4
4 2 2 2 2 2 3 6
5 2 2 2 2 2 6 5
$EndElements
)";
