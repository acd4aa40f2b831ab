#include "Matrix.h"

#include <cstring>
#include <utility>

#include "Archive.h"

CMatrix::CMatrix(int r, int c) { Resize(r, c); }

CMatrix::CMatrix(int n) { Resize(n, 1); }

CMatrix::CMatrix(const CMatrix& other) {
  Resize(other.rows, other.cols);
  if (other.data) std::memcpy(data, other.data, sizeof(double) * Count());
}

CMatrix::CMatrix(CMatrix&& other) noexcept
    : data(std::exchange(other.data, nullptr)),
      rows(std::exchange(other.rows, 0)),
      cols(std::exchange(other.cols, 0)) {}

CMatrix::~CMatrix() { Free(); }

CMatrix& CMatrix::operator=(const CMatrix& other) {
  if (this == &other) return *this;
  Resize(other.rows, other.cols);
  if (other.data) std::memcpy(data, other.data, sizeof(double) * Count());
  return *this;
}

CMatrix& CMatrix::operator=(CMatrix&& other) noexcept {
  if (this != &other) {
    Free();
    data = std::exchange(other.data, nullptr);
    rows = std::exchange(other.rows, 0);
    cols = std::exchange(other.cols, 0);
  }
  return *this;
}

void CMatrix::Free() {
  delete[] data;
  data = nullptr;
  rows = 0;
  cols = 0;
}

void CMatrix::Resize(int r, int c) {
  Free();
  if (r <= 0 || c <= 0) return;
  data = new double[static_cast<size_t>(r) * static_cast<size_t>(c)]();
  rows = r;
  cols = c;
}

void CMatrix::Zero() {
  for (int i = 0; i < Count(); ++i) data[i] = 0.0;
}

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
    for (int i = 0; i < Count(); ++i) ar << data[i];
  } else {
    int32_t count = ar.ReadCount(sizeof(double));
    Resize(count);
    for (int i = 0; i < count; ++i) ar >> data[i];
  }
}
