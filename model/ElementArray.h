#pragma once
#include <vector>

#include "Element.h"

// The element array of the analysis object, allocated at once with its count.
// Each mode keeps its own element class in it; shared code sees CElement.
class CElementArray {
 public:
  virtual ~CElementArray() = default;
  virtual int Count() const = 0;
  virtual CElement& At(int i) = 0;
  virtual const CElement& At(int i) const = 0;
};

template <class TElement>
class CElementArrayOf final : public CElementArray {
 public:
  explicit CElementArrayOf(int n) : m_items(n) {}
  int Count() const override { return static_cast<int>(m_items.size()); }
  CElement& At(int i) override { return m_items[i]; }
  const CElement& At(int i) const override { return m_items[i]; }
  TElement& Item(int i) { return m_items[i]; }

 private:
  std::vector<TElement> m_items;
};
