#include <gtest/gtest.h>

#include "Archive.h"
#include "Matrix.h"

TEST(Matrix, ResizeDiscardsContentsAndZeroFills) {
  CMatrix m(2, 2);
  m.At(1, 1) = 5;
  m.Resize(3, 2);
  ASSERT_EQ(m.Rows(), 3);
  ASSERT_EQ(m.Cols(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m.At(i), 0.0);
}

TEST(Matrix, AssignmentCopiesShapeAndEmptiness) {
  CMatrix empty, v = CMatrix::Point(1, 2, 3);
  empty = v;
  EXPECT_EQ(empty.Rows(), 3);
  EXPECT_EQ(empty.Cols(), 1);
  EXPECT_EQ(empty.At(2), 3.0);
  v.At(2) = 9;
  EXPECT_EQ(empty.At(2), 3.0) << "the copy is deep";

  CMatrix filled(2, 2), none;
  filled = none;
  EXPECT_TRUE(filled.IsEmpty());
  EXPECT_EQ(filled.Rows(), 0);
}

TEST(Matrix, RowAddressesStorageOrder) {
  CMatrix v = CMatrix::Point(1, 2, 3);
  EXPECT_EQ(*v.Row(2), 3.0);
  CMatrix m(3, 3);
  m.At(1, 0) = 7;
  EXPECT_EQ(*m.Row(1), 7.0);
}

TEST(Matrix, ProductSumAndDifference) {
  CMatrix a(3, 3), x = CMatrix::Point(1, 2, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a.At(r, c) = r * 3 + c;
  CMatrix y = a * x;
  ASSERT_EQ(y.Rows(), 3);
  ASSERT_EQ(y.Cols(), 1);
  EXPECT_EQ(y.At(0), 8.0);
  EXPECT_EQ(y.At(1), 26.0);
  EXPECT_EQ(y.At(2), 44.0);
  CMatrix s = x + x * 2.0, d = x - x;
  EXPECT_EQ(s.At(1), 6.0);
  EXPECT_EQ(d.At(2), 0.0);
}

TEST(Matrix, ArchiveGivesBackAColumnVector) {
  CMatrix m(2, 3);
  for (int i = 0; i < 6; ++i) m.At(i) = i + 0.5;
  CArchive out;
  m.Serialize(out);
  CArchive in(out.Bytes());
  CMatrix back;
  back.Serialize(in);
  ASSERT_EQ(back.Rows(), 6);
  ASSERT_EQ(back.Cols(), 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back.At(i), i + 0.5);
}
