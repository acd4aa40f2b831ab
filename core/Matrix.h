#pragma once
#include <cstdint>

class CArchive;

// Dense row-major matrix of doubles. It is also every vector (n x 1) and every
// point (3 x 1, z = 0) of the model. Value semantics: copies are deep, every
// allocation is zero-filled. No operation checks shapes or indices; operands of
// the wrong shape are a programming error of the caller.
//
// Up to kInline elements live in the object itself: the coordinates and
// values of millions of nodes need no heap block of their own.
class CMatrix {
 public:
  CMatrix() : m_heap(nullptr) {}
  CMatrix(int rows, int cols);
  explicit CMatrix(int n);
  CMatrix(const CMatrix& other);
  CMatrix(CMatrix&& other) noexcept;
  ~CMatrix();

  CMatrix& operator=(const CMatrix& other);
  CMatrix& operator=(CMatrix&& other) noexcept;

  void Free();
  void Resize(int rows, int cols);
  void Resize(int n) { Resize(n, 1); }
  void Zero();

  static constexpr int kInline = 3;

  double& At(int i) { return Block()[i]; }
  double At(int i) const { return Block()[i]; }
  double& At(int r, int c) { return Block()[c + r * cols]; }
  double At(int r, int c) const { return Block()[c + r * cols]; }
  double* Row(int r) { return Block() + r * cols; }
  const double* Row(int r) const { return Block() + r * cols; }

  int Rows() const { return rows; }
  int Cols() const { return cols; }
  int Count() const { return rows * cols; }
  bool IsEmpty() const { return rows == 0; }
  // Null when empty.
  double* Data() { return IsEmpty() ? nullptr : Block(); }
  const double* Data() const { return IsEmpty() ? nullptr : Block(); }

  CMatrix operator+(const CMatrix& other) const;
  CMatrix operator-(const CMatrix& other) const;
  CMatrix operator*(const CMatrix& other) const;

  // Solves system * x = *this by LU without pivoting; the system matrix is
  // overwritten with its factors (see DenseSolve.cpp).
  CMatrix Solve(CMatrix& system) const;

  // Stored as the element count followed by the doubles; read back as a
  // column vector of that count.
  void Serialize(CArchive& ar);

  static CMatrix Point(double x, double y, double z = 0.0);

 private:
  bool IsInline() const { return Count() <= kInline; }
  double* Block() { return IsInline() ? m_inline : m_heap; }
  const double* Block() const { return IsInline() ? m_inline : m_heap; }
  // Takes the other's elements; the other is left empty.
  void Take(CMatrix& other) noexcept;

  // rows * cols elements: in m_inline up to kInline of them, else in the
  // owned block m_heap.
  union {
    double* m_heap;
    double m_inline[kInline];
  };
  int32_t rows = 0;
  int32_t cols = 0;
};

CMatrix operator*(const CMatrix& m, double s);
CMatrix operator*(double s, const CMatrix& m);
