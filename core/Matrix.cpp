/*
 * Manages the storage and arithmetic of a matrix whose elements lie in the object or in an owned
 * heap block. Both share one union and only the shape tells which is in use, so shape and storage
 * must change together. Free, Resize and Take do that, and the constructors and assignments go
 * through them.
 */
#include "Matrix.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Archive.h"

// Resize frees first, which is harmless here: rows and cols start at 0, so the matrix counts as
// inline and nothing is deleted.
CMatrix::CMatrix(int r, int c) : m_heap(nullptr) { Resize(r, c); }

CMatrix::CMatrix(int n) : m_heap(nullptr) { Resize(n, 1); }

CMatrix::CMatrix(const CMatrix& other) : m_heap(nullptr) {
  Resize(other.rows, other.cols);
  if (!other.IsEmpty()) std::memcpy(Block(), other.Block(), sizeof(double) * Count());
}

CMatrix::CMatrix(CMatrix&& other) noexcept : m_heap(nullptr) { Take(other); }

CMatrix::~CMatrix() { Free(); }

CMatrix& CMatrix::operator=(const CMatrix& other) {
  // Without this test Resize would wipe the elements before they are copied.
  if (this == &other) return *this;
  Resize(other.rows, other.cols);
  if (!other.IsEmpty()) std::memcpy(Block(), other.Block(), sizeof(double) * Count());
  return *this;
}

CMatrix& CMatrix::operator=(CMatrix&& other) noexcept {
  if (this != &other) {
    Free();
    Take(other);
  }
  return *this;
}

// This matrix must own no block on entry, since its pointer is overwritten without being freed.
// The other's storage is chosen while its shape is still intact.
void CMatrix::Take(CMatrix& other) noexcept {
  if (other.IsInline())
    std::memcpy(m_inline, other.m_inline, sizeof m_inline);
  else
    m_heap = std::exchange(other.m_heap, nullptr);
  rows = std::exchange(other.rows, 0);
  cols = std::exchange(other.cols, 0);
}

void CMatrix::Free() {
  // Must be asked before the shape is cleared, or a heap block would look inline and leak.
  if (!IsInline()) delete[] m_heap;
  m_heap = nullptr;
  rows = 0;
  cols = 0;
}

void CMatrix::Resize(int r, int c) {
  // Old elements are lost even when the shape stays the same; a size of zero or less leaves the
  // matrix 0 x 0.
  Free();
  if (r <= 0 || c <= 0) return;
  const size_t count = static_cast<size_t>(r) * static_cast<size_t>(c);
  if (count > kInline)
    m_heap = new double[count]();
  else
    std::fill(m_inline, m_inline + kInline, 0.0);
  rows = r;
  cols = c;
}

void CMatrix::Zero() { std::fill(Block(), Block() + Count(), 0.0); }

CMatrix CMatrix::operator+(const CMatrix& other) const {
  CMatrix result(rows, cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) result.At(r, c) = At(r, c) + other.At(r, c);
  return result;
}

CMatrix CMatrix::operator-(const CMatrix& other) const {
  CMatrix result(rows, cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) result.At(r, c) = At(r, c) - other.At(r, c);
  return result;
}

CMatrix CMatrix::operator*(const CMatrix& other) const {
  CMatrix result(rows, other.cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < other.cols; ++j) {
      double sum = 0.0;
      // The inner length is other.rows, which must equal cols.
      for (int k = 0; k < other.rows; ++k) sum += At(i, k) * other.At(k, j);
      result.At(i, j) = sum;
    }
  return result;
}

CMatrix operator*(const CMatrix& m, double s) {
  CMatrix result(m);
  for (int i = 0; i < result.Count(); ++i) result.At(i) *= s;
  return result;
}

CMatrix operator*(double s, const CMatrix& m) { return m * s; }

CMatrix CMatrix::Point(double x, double y, double z) {
  CMatrix p(3);
  p.At(0) = x;
  p.At(1) = y;
  p.At(2) = z;
  return p;
}

void CMatrix::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int32_t>(Count());
    const double* block = Block();
    for (int i = 0; i < Count(); ++i) ar << block[i];
  } else {
    // ReadCount throws before Resize, so a bad count leaves the old elements in place, and an
    // accepted one guarantees bytes for every double. A stored 2 x 3 matrix returns as 6 x 1.
    int32_t count = ar.ReadCount(sizeof(double));
    Resize(count);
    double* block = Block();
    for (int i = 0; i < count; ++i) ar >> block[i];
  }
}
