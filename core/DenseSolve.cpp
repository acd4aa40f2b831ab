// The reference solver: in-place LU without pivoting, then forward and back
// substitution. It checks nothing; a zero pivot gives non-finite values, which
// the callers detect (see SystemMatrix.h).
#include <vector>

#include "Matrix.h"
#include "ProgressBar.h"
#include "WorkCancel.h"

CMatrix CMatrix::Solve(CMatrix& K) const {
  const int n = rows;
  CProgressBar bar;
  bar.Create(1);
  bar.SetPos(0);

  CMatrix u(n);
  std::vector<double> y(n);

  for (int k = 0; k <= n - 2; ++k) {
    const double p = K.At(k, k);
    const double* rowK = K.Row(k);
    for (int i = k + 1; i < n; ++i) {
      double* rowI = K.Row(i);
      rowI[k] = rowI[k] / p;
      const double m = rowI[k];
      for (int j = k + 1; j < n; ++j) rowI[j] = rowI[j] - m * rowK[j];
    }
    bar.SetPos(static_cast<int>(100LL * k / (n - 1)));
    // The user cancelled: no solution (the caller asks work_cancel).
    if (work_cancel::StopHere()) return CMatrix();
  }

  if (n > 0) y[0] = At(0);
  for (int j = 1; j < n; ++j) {
    double s = At(j);
    const double* rowJ = K.Row(j);
    for (int m = 0; m < j; ++m) s = s - rowJ[m] * y[m];
    y[j] = s;
  }

  if (n > 0) u.At(n - 1) = y[n - 1] / K.At(n - 1, n - 1);
  for (int i = n - 2; i >= 0; --i) {
    double s = y[i];
    const double* rowI = K.Row(i);
    for (int m = i + 1; m < n; ++m) s = s - rowI[m] * u.At(m);
    u.At(i) = s / K.At(i, i);
  }
  return u;
}
