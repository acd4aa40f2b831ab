/*
 * Covers CMatrix as a value type: resizing, copying, moving, arithmetic and storing. Copies are
 * independent of their source, moves leave the source empty and reusable, and a resize gives zeros
 * whatever was there before. Reading from an archive restores the values as a single column.
 * Entries are addressed either by row and column or by one running index.
 */
#include <gtest/gtest.h>
#include <utility>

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
  // Row 1 of a is 3, 4, 5, so y(1) = 3 * 1 + 4 * 2 + 5 * 3 = 26.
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

// The shape is not kept: 2 x 3 values come back as 6 x 1, in the order of the running index.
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

// Small shapes live inside the object, larger ones in a block of their own:
// every copy and move between the two kinds keeps the values and leaves the
// source as it should be.
TEST(Matrix, CopiesAndMovesKeepValuesAcrossInlineAndHeapShapes) {
  const int shapes[][2] = {{0, 0}, {1, 1}, {3, 1}, {1, 3}, {2, 2}, {3, 3}, {1000, 1}};
  auto filled = [](int rows, int cols) {
    CMatrix m(rows, cols);
    // 10 * rows + cols tells shapes with equal counts apart, 31 for 3 x 1 against 13 for 1 x 3,
    // and steps of 0.25 are exact in binary, so EXPECT_EQ can be used.
    for (int i = 0; i < m.Count(); ++i) m.At(i) = 10 * rows + cols + i * 0.25;
    return m;
  };
  auto expectValues = [](const CMatrix& m, int rows, int cols) {
    // A failing ASSERT_EQ leaves just this lambda; the loop over the shapes goes on.
    ASSERT_EQ(m.Rows(), rows);
    ASSERT_EQ(m.Cols(), cols);
    EXPECT_EQ(m.IsEmpty(), rows == 0);
    EXPECT_EQ(m.Data() == nullptr, rows == 0);
    for (int i = 0; i < m.Count(); ++i) EXPECT_EQ(m.At(i), 10 * rows + cols + i * 0.25);
  };
  for (const auto& from : shapes)
    for (const auto& to : shapes) {
      SCOPED_TRACE(testing::Message() << from[0] << "x" << from[1] << " onto " << to[0] << "x" << to[1]);
      const CMatrix source = filled(from[0], from[1]);
      CMatrix copied = filled(to[0], to[1]);
      copied = source;
      expectValues(copied, from[0], from[1]);
      expectValues(source, from[0], from[1]);

      CMatrix moving = filled(from[0], from[1]);
      CMatrix moved = filled(to[0], to[1]);
      moved = std::move(moving);
      expectValues(moved, from[0], from[1]);
      EXPECT_TRUE(moving.IsEmpty());
      CMatrix constructed(std::move(moved));
      expectValues(constructed, from[0], from[1]);
      EXPECT_TRUE(moved.IsEmpty());
      moved = filled(to[0], to[1]);  // a moved-from matrix is reusable
      expectValues(moved, to[0], to[1]);
    }
}

TEST(Matrix, ResizeBetweenInlineAndHeapShapesZeroFills) {
  CMatrix m = CMatrix::Point(1, 2, 3);
  m.Resize(4, 4);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.At(i), 0.0);
  m.At(15) = 1;
  // The inline storage last held 1, 2, 3, so zeros here mean the resize clears it on the way back
  // from the heap too.
  m.Resize(3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.At(i), 0.0);
  m.Free();
  EXPECT_TRUE(m.IsEmpty());
  m.Resize(2, 0);
  EXPECT_TRUE(m.IsEmpty());
}
