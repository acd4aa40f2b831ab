/*
 * CMatrix does the archiving; the count matters only after loading.
 */
#include "VectorArchive.h"

#include "Archive.h"

void SerializePoint(CArchive& ar, CMatrix& point) {
  point.Serialize(ar);
  if (ar.IsLoading() && point.Count() != 3) throw CArchiveException("a point without three components");
}

void SerializeValues(CArchive& ar, CMatrix& values) {
  values.Serialize(ar);
  // A stored (5) becomes (5, 0, 0); longer vectors stay whole.
  if (ar.IsLoading() && values.Count() < 3) {
    CMatrix padded(3);
    for (int i = 0; i < values.Count(); ++i) padded.At(i) = values.At(i);
    values = padded;
  }
}
