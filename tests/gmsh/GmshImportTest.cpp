/*
 * Checks that Gmsh geometry scripts and mesh files arrive unchanged in a CImportedMesh, and from
 * there in a document. The first tests call ReadGmshFile directly, whose return value is an empty
 * string on success and the message to show otherwise. The later ones go through ImportGmsh and
 * ImportGmshCommand, with a CScriptedInterface that collects messages and answers dialogs in place
 * of a user. Input files are written into a temporary folder by each test that needs them, mostly
 * from the same plate geometry. The analysis mode is a global, so a test that changes it has to
 * set it again before it ends.
 */
#include <gmsh.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "AppState.h"
#include "Document.h"
#include "Format.h"
#include "GmshImportCommand.h"
#include "GmshMessages.h"
#include "GmshReader.h"
#include "LineGroups.h"
#include "DialogFill.h"
#include "Messages.h"
#include "ScriptedInterface.h"
#include "SelectDlg.h"
#include "TestModels.h"

namespace {

// A 2 x 1 plate with a hole of radius 0.25: the left side "fixed", the right
// side "load", bottom and top the unnamed physical curve 5, the hole on no
// physical curve.
const char* kPlate = R"(// a plate with a hole
lc = 0.2;
Point(1) = {0, 0, 0, lc}; Point(2) = {2, 0, 0, lc}; Point(3) = {2, 1, 0, lc}; Point(4) = {0, 1, 0, lc};
Point(5) = {1, 0.5, 0, lc}; Point(6) = {1.25, 0.5, 0, lc}; Point(7) = {0.75, 0.5, 0, lc};
Line(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4}; Line(4) = {4, 1};
Circle(5) = {6, 5, 7}; Circle(6) = {7, 5, 6};
Curve Loop(1) = {1, 2, 3, 4}; Curve Loop(2) = {5, 6};
Plane Surface(1) = {1, 2};
Physical Curve("fixed") = {4};
Physical Curve("load") = {2};
Physical Curve(5) = {1, 3};
Physical Surface("plate") = {1};
)";

std::string WriteText(const CTempFolder& folder, const std::string& name, const std::string& text) {
  WriteFileBytes(folder.Path(name), text);
  return folder.Path(name);
}

// Meshes a geometry with Gmsh's library and writes the mesh in the format
// asked: a mesh file as Gmsh itself would save it.
void WriteMsh(const std::string& geo, const std::string& msh, double version, bool binary) {
  // The last argument keeps Gmsh from reading the user's configuration files, whose options could
  // change the mesh from one machine to another.
  gmsh::initialize(0, nullptr, false);
  gmsh::option::setNumber("General.Terminal", 0);
  gmsh::open(geo);
  gmsh::model::mesh::generate(2);
  // Both options concern only the saving, so they may follow the meshing but must precede the
  // write, which takes the format from them.
  gmsh::option::setNumber("Mesh.MshFileVersion", version);
  gmsh::option::setNumber("Mesh.Binary", binary ? 1 : 0);
  gmsh::write(msh);
  gmsh::finalize();
}

// Compares point by point at equal indices, so the same points in another order count as
// different. A tolerance of 0 demands equal coordinates, because only a difference greater than
// the tolerance fails.
bool SamePoints(const std::vector<std::array<double, 2>>& a, const std::vector<std::array<double, 2>>& b,
                double tolerance) {
  // Must come first: the loop indexes b with a's length.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i][0] - b[i][0]) > tolerance || std::abs(a[i][1] - b[i][1]) > tolerance) return false;
  return true;
}

}  // namespace

TEST(GmshImport, MshFilesOfEveryFormatReadAsTheirGeometry) {
  CTempFolder folder;
  const std::string geo = WriteText(folder, "plate.geo", kPlate);
  CImportedMesh fromGeo;
  ASSERT_EQ(ReadGmshFile(geo, 1.0, fromGeo), "");
  ASSERT_GT(fromGeo.elements.size(), 50u);
  // The rectangle's sides are one line each; the hole's arcs one line per
  // edge; one hidden jump between the contours.
  int named[3] = {0, 0, 0};
  for (const auto& name : fromGeo.lineNames) {
    named[0] += name == "fixed";
    named[1] += name == "load";
    named[2] += name == "5";
  }
  EXPECT_EQ(named[0], 1);
  EXPECT_EQ(named[1], 1);
  // Curve 5 consists of the bottom and the top, hence two lines with its name.
  EXPECT_EQ(named[2], 2);
  // Names belong to the segments between outline points, the hidden jump included. With m edges on
  // the hole, the closed contours have 5 + (m + 1) points and the segments number 4 + m + 1, one
  // fewer.
  EXPECT_EQ(fromGeo.lineNames.size() + 1, fromGeo.outline.size());

  const struct {
    double version;
    bool binary;
  } formats[] = {{2.2, false}, {2.2, true}, {4.1, false}, {4.1, true}};
  for (const auto& f : formats) {
    // The version and the letter give each of the four files its own name, such as
    // plate2.200000a.msh.
    const std::string msh = folder.Path("plate" + std::to_string(f.version) + (f.binary ? "b" : "a") + ".msh");
    WriteMsh(geo, msh, f.version, f.binary);
    CImportedMesh mesh;
    ASSERT_EQ(ReadGmshFile(msh, 1.0, mesh), "") << msh;
    // ASCII files keep 16 digits, binary ones every bit.
    const double tolerance = f.binary ? 0.0 : 1e-14;
    EXPECT_TRUE(SamePoints(mesh.nodes, fromGeo.nodes, tolerance)) << msh;
    // Elements refer to nodes by number, so equality here also shows that the file kept the
    // numbering of the nodes.
    EXPECT_EQ(mesh.elements, fromGeo.elements) << msh;
    EXPECT_TRUE(SamePoints(mesh.outline, fromGeo.outline, tolerance)) << msh;
    EXPECT_EQ(mesh.lineNames, fromGeo.lineNames) << msh;
  }
}

TEST(GmshImport, TheMeshSizeFactorScalesTheGeometrysMesh) {
  CTempFolder folder;
  const std::string geo = WriteText(folder, "plate.geo", kPlate);
  CImportedMesh coarse, fine;
  ASSERT_EQ(ReadGmshFile(geo, 1.0, coarse), "");
  ASSERT_EQ(ReadGmshFile(geo, 0.5, fine), "");
  // Half the edge length gives roughly four times as many triangles; the factor 3 leaves room for
  // the mesher's irregularity.
  EXPECT_GT(fine.elements.size(), 3 * coarse.elements.size());
  // NaN needs its own case because it compares false with everything, so a plain test for "zero or
  // less" would let it pass.
  for (double bad : {0.0, -1.0, std::nan("")}) EXPECT_EQ(ReadGmshFile(geo, bad, fine), msg::kMeshSizeFactor);
}

TEST(GmshImport, RefusesFilesThatAreNoUsableMesh) {
  CTempFolder folder;
  // Two of the scripts below would create this file if their commands were carried out: one by
  // printing into it, one by a system call. Its absence after the loop shows that neither ran.
  const std::string marker = folder.Path("ran");
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"second.geo", std::string(kPlate) + "Mesh.ElementOrder = 2;\n", "2次要素"},
      {"quads.geo", std::string(kPlate) + "Recombine Surface{1};\n", "Quadrilateral 4"},
      {"points.geo", "Point(1) = {0, 0, 0, 1};\n", "三角形要素がありません。\r\nﾒｯｼｭの要素: Point: 1"},
      {"syntax.geo", "Point(1) = {0, 0;\n", std::string(msg::kWrongFormat) + "\r\nGmsh: "},
      {"printed.geo", std::string(kPlate) + "Printf(\"x\") > \"" + marker + "\";\n", std::string(msg::kWrongFormat) + "\r\nGmsh: "},
      // Gmsh runs a file of any name as a script when it is no mesh.
      {"script.msh", "SystemCall \"touch " + marker + "\";\n", msg::kWrongFormat},
      {"broken.msh", "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 2 3\n", msg::kWrongFormat},
  };
  for (const auto& c : cases) {
    CImportedMesh mesh;
    const std::string message = ReadGmshFile(WriteText(folder, c.name, c.text), 1.0, mesh);
    // Only a part is looked for, since Gmsh's own wording may follow the program's message.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    EXPECT_TRUE(mesh.nodes.empty()) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
  CImportedMesh mesh;
  EXPECT_EQ(ReadGmshFile(folder.Path("missing.msh"), 1.0, mesh), msg::kCannotOpenFile);
}

TEST(GmshImport, TheDocumentImportNamesLinesAndAFailedImportKeepsTheModel) {
  CTempFolder folder;
  CScriptedInterface ui;
  g_analysisMode = 2;
  CVELKDoc doc;
  ASSERT_TRUE(ImportGmsh(doc, WriteText(folder, "plate.geo", kPlate)));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(g_fitViewPending, 1);
  CAnalysis& a = *doc.Analysis();
  EXPECT_EQ(a.Mode(), 2);
  // The names are not sorted but stand in the order in which they first occur round the rectangle:
  // bottom "5", right "load", top "5" again, left "fixed".
  EXPECT_EQ(LineGroupNames(a), (std::vector<std::string>{"5", "load", "fixed"}));
  const int nodes = a.NodeCount();

  // The selection dialog picks every line of a name; the information text
  // shows the names.
  CSelectDlg dialog(3);
  dialog.OnInitDialog();
  ASSERT_EQ(CSelectDlg::LineNameChoices(), (std::vector<std::string>{"5", "load", "fixed"}));
  // Index 0 is "5", whose bottom and top lines make the two selected ones.
  dialog.OnSelectName(0);
  EXPECT_EQ(a.CountSelectedLines(), 2);
  const std::string info = a.GetInfoText();
  EXPECT_NE(info.find("<ﾗｲﾝ情報>\r\nID\t境界条件ID\t名前\r\n"), std::string::npos) << info;
  // A row ends with the condition id, 0 as no condition was given, and the name.
  EXPECT_NE(info.find("\t0\t5\r\n"), std::string::npos) << info;

  // Saved and opened again, the names are still there in a version-103 file.
  const std::string project = folder.Path("plate.velk");
  ASSERT_TRUE(doc.SaveProject(project));
  // The length 9 is spelled out because the literal contains zero bytes, at the first of which it
  // would otherwise end. The letter g is 0x67, that is 103, the low byte of a four-byte version.
  EXPECT_EQ(ReadFileBytes(project).substr(0, 9), std::string("\x04VELKg\0\0\0", 9));
  ASSERT_TRUE(doc.OpenProject(project));
  EXPECT_EQ(LineGroupNames(*doc.Analysis()), (std::vector<std::string>{"5", "load", "fixed"}));

  EXPECT_FALSE(ImportGmsh(doc, WriteText(folder, "bad.msh", "garbage")));
  // Exactly one message in the whole test: saving and opening the project reported nothing either.
  EXPECT_EQ(ui.messages, (std::vector<std::string>{msg::kWrongFormat}));
  EXPECT_EQ(doc.Analysis()->NodeCount(), nodes);
  EXPECT_EQ(doc.PathName(), project);
  g_analysisMode = 3;
}

TEST(GmshImport, LinesWithoutNamesKeepTheInformationTableAsBefore) {
  // A single triangle with a closed outline of four points, hence three lines. lineNames stays
  // empty, which is what leaves the name column out of the table below.
  CImportedMesh square;
  square.nodes = {{0, 0}, {1, 0}, {1, 1}};
  square.elements = {{1, 2, 3}};
  square.outline = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
  auto flow = FlowModel(square);
  flow->Line(0).m_selected = 1;
  EXPECT_EQ(flow->GetInfoText(), Format("<ﾗｲﾝ情報>\r\nID\t境界条件ID\r\n%d\t0\r\n", flow->Line(0).m_id));
  EXPECT_TRUE(CSelectDlg::LineNameChoices().empty());
}

TEST(GmshImport, ARefusedMeshSizeFactorAsksAgainAndCancelThenImportsNothing) {
  CTempFolder folder;
  const std::string geo = WriteText(folder, "plate.geo", kPlate);
  CScriptedInterface ui;
  CVELKDoc doc;
  // The value is captured by copy because the answer is used only when the dialog opens, long
  // after this call has returned.
  auto factor = [](double value) { return Fill<CMeshSizeDlg>([value](CMeshSizeDlg& d) { d.m_factor = value; }); };
  // -1 and NaN are refused with the message, each time asking again; 2 is used.
  ui.dialogs = {factor(-1.0), factor(std::nan("")), factor(2.0)};
  ASSERT_TRUE(ImportGmshCommand(doc, geo));
  EXPECT_EQ(ui.dialogTitles, (std::vector<std::string>{"ﾒｯｼｭ作成", "ﾒｯｼｭ作成", "ﾒｯｼｭ作成"}));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{msg::kMeshSizeFactor, msg::kMeshSizeFactor}));
  CImportedMesh coarse;
  ASSERT_EQ(ReadGmshFile(geo, 2.0, coarse), "");
  // The direct read with factor 2 serves as the reference: equal counts show that the accepted
  // factor reached the mesher, not one of the refused ones.
  EXPECT_EQ(doc.Analysis()->ElementCount(), static_cast<int>(coarse.elements.size()));

  // Cancel after a refused factor imports nothing.
  const int elements = doc.Analysis()->ElementCount();
  // The two messages of the first import would otherwise be counted again below.
  ui.messages.clear();
  ui.dialogs = {factor(0.0), Cancel()};
  EXPECT_FALSE(ImportGmshCommand(doc, geo));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{msg::kMeshSizeFactor}));
  EXPECT_EQ(doc.Analysis()->ElementCount(), elements);
}
