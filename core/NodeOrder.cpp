#include "NodeOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The neighbours of a node: the nodes of the rows of its first unknown's
// column, each once, itself left out. The rows are sorted, so the unknowns
// of one node come together.
template <class Visit>
void ForEachNeighbour(const CSparsePattern& p, int node, Visit visit) {
  const int d = p.dofsPerNode;
  int last = -1;
  for (int k = p.colStart[node * d]; k < p.colStart[node * d + 1]; ++k) {
    const int m = p.rowIndex[k] / d;
    if (m != last && m != node) visit(m);
    last = m;
  }
}

}  // namespace

bool NodeOrderIsScattered(const CSparsePattern& p) {
  const int d = p.dofsPerNode;
  const int nodes = p.size / d;
  if (nodes < 2) return false;
  int64_t distance = 0, couplings = 0;
  for (int node = 0; node < nodes; ++node)
    ForEachNeighbour(p, node, [&](int m) {
      distance += std::abs(m - node);
      ++couplings;
    });
  constexpr double kSides = 4.0;
  return couplings > 0 && static_cast<double>(distance) > kSides * std::sqrt(nodes) * static_cast<double>(couplings);
}

std::vector<int> BandedNodeOrder(const CSparsePattern& p) {
  const int nodes = p.size / p.dofsPerNode;
  std::vector<int> degree(nodes, 0);
  for (int node = 0; node < nodes; ++node) ForEachNeighbour(p, node, [&](int) { ++degree[node]; });

  std::vector<int> order;
  order.reserve(nodes);
  std::vector<char> placed(nodes, 0);
  // The far end of a search from `from` within its part, found in a scratch
  // queue whose marks are the search's number, so nothing is cleared.
  std::vector<int> mark(nodes, -1), queue;
  int searches = 0;
  auto farEnd = [&](int from) {
    queue.assign(1, from);
    mark[from] = searches;
    for (size_t head = 0; head < queue.size(); ++head)
      ForEachNeighbour(p, queue[head], [&](int m) {
        if (mark[m] != searches) {
          mark[m] = searches;
          queue.push_back(m);
        }
      });
    ++searches;
    return queue.back();
  };

  for (int seed = 0; seed < nodes; ++seed) {
    if (placed[seed]) continue;
    const int start = farEnd(seed);
    size_t head = order.size();
    order.push_back(start);
    placed[start] = 1;
    for (; head < order.size(); ++head) {
      const size_t from = order.size();
      ForEachNeighbour(p, order[head], [&](int m) {
        if (!placed[m]) {
          placed[m] = 1;
          order.push_back(m);
        }
      });
      std::stable_sort(order.begin() + from, order.end(), [&](int a, int b) { return degree[a] < degree[b]; });
    }
  }
  std::reverse(order.begin(), order.end());
  return order;
}
