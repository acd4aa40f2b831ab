#pragma once
#include <string>

#include "UserInterface.h"

class CVELKDoc;

// "ﾒｯｼｭ作成": the factor by which Gmsh multiplies the mesh sizes of a
// geometry when it meshes it on import (1: the sizes of the file).
class CMeshSizeDlg : public CDialogData {
 public:
  std::string Title() const override { return "ﾒｯｼｭ作成"; }
  void Exchange(CDataExchange& dx) override {
    dx.Caption("Gmshでｼﾞｵﾒﾄﾘをﾒｯｼｭに分割します。要素の大きさに掛ける係数:");
    dx.Double("ﾒｯｼｭｻｲｽﾞ係数", m_factor);
  }

  double m_factor = 1.0;
};

// Reads a Gmsh mesh or geometry (ReadGmshFile) and replaces the model by it.
// Unlike the other imports, a file that cannot be read leaves the model as
// it was, after the message; false then.
bool ImportGmsh(CVELKDoc& doc, const std::string& path, double meshSizeFactor = 1.0);

// Whether Gmsh can mesh with the factor: a positive, finite number.
bool UsableMeshSizeFactor(double factor);

// The import command "Gmsh(*.msh, *.geo)" on a chosen file: a geometry asks
// for the mesh-size factor first (Cancel imports nothing; a factor that is
// no positive number is refused and asked again). The reading is long work
// that may be cancelled. False when nothing was imported; the model is then
// as it was.
bool ImportGmshCommand(CVELKDoc& doc, const std::string& path);
