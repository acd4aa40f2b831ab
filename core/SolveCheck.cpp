/*
 * Measures how well a computed solution satisfies its linear system. Three residual functions, for
 * sparse columns, for a residual already formed and for a row-wise copy of a full matrix, add up
 * squares in long double and leave the final quotient to Ratio. The full matrix must go through
 * CMatrixEntries::Of before the solve overwrites it.
 */
#include "SolveCheck.h"

#include <cmath>

namespace {

// Takes squares, not norms: residual squares of 4 against F = (3, 4) give sqrt(4 / 25) = 0.4.
double Ratio(long double residualSquares, const CMatrix& F) {
  long double f = 0;
  for (int i = 0; i < F.Count(); ++i) f += static_cast<long double>(F.At(i)) * F.At(i);
  // Must come before the zero test, where NaN == 0 is false and a NaN would be returned as
  // infinity.
  if (std::isnan(residualSquares)) return NAN;
  if (f == 0) return residualSquares == 0 ? 0.0 : INFINITY;
  return static_cast<double>(std::sqrt(residualSquares / f));
}

}  // namespace

std::string LibraryStatusText(const char* library, int status, int outOfMemory) {
  return std::string(library) + " status " + std::to_string(status) + (status == outOfMemory ? " (out of memory)" : "");
}

int FirstNonFinite(const double* values, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return static_cast<int>(i);
  return -1;
}

double RelativeResidual(const CSparsePattern& p, const std::vector<double>& values, const std::vector<double>& scale,
                        const CMatrix& F, const CMatrix& y) {
  // Scattered column by column, so that a matrix that is not symmetric
  // (the LU solves any) gets its own product.
  std::vector<long double> Ky(p.size, 0.0L);
  for (int c = 0; c < p.size; ++c) {
    const long double yc = y.At(c);
    for (int k = p.colStart[c]; k < p.colStart[c + 1]; ++k) Ky[p.rowIndex[k]] += values[k] * yc;
  }
  long double squares = 0;
  for (int i = 0; i < p.size; ++i) {
    // The s_j in x_j = s_j y_j cancels the one in K(i, j), so only the row's s_i remains. With K =
    // 4, s = 0.5, S = 1 and y = 4, Ky / s = 8 = K x.
    const long double r = F.At(i) - (scale.empty() ? Ky[i] : Ky[i] / scale[i]);
    squares += r * r;
  }
  return Ratio(squares, F);
}

double RelativeResidualNorm(const CMatrix& r, const std::vector<double>& scale, const CMatrix& F) {
  long double squares = 0;
  for (int i = 0; i < r.Count(); ++i) {
    const long double ri = scale.empty() ? r.At(i) : static_cast<long double>(r.At(i)) / scale[i];
    squares += ri * ri;
  }
  return Ratio(squares, F);
}

CMatrixEntries CMatrixEntries::Of(const CMatrix& K) {
  CMatrixEntries e;
  const int n = K.Rows();
  e.rowStart.reserve(n + 1);
  e.rowStart.push_back(0);
  for (int r = 0; r < n; ++r) {
    const double* row = K.Row(r);
    for (int c = 0; c < K.Cols(); ++c)
      if (row[c] != 0.0) {
        e.cols.push_back(c);
        e.values.push_back(row[c]);
      }
    // A row of zeros repeats the previous start: rows (2, 0), (0, 0), (1, 3) give 0, 1, 1, 3.
    e.rowStart.push_back(static_cast<int>(e.cols.size()));
  }
  return e;
}

double CMatrixEntries::RelativeResidual(const CMatrix& F, const CMatrix& x) const {
  long double squares = 0;
  // Written as r + 1 because size() - 1 would wrap around for an object with no row starts.
  for (size_t r = 0; r + 1 < rowStart.size(); ++r) {
    long double s = F.At(static_cast<int>(r));
    for (int k = rowStart[r]; k < rowStart[r + 1]; ++k) s -= static_cast<long double>(values[k]) * x.At(cols[k]);
    squares += s * s;
  }
  return Ratio(squares, F);
}
