#pragma once
#include "Analysis.h"
#include "BoundaryCondition.h"
#include "Format.h"

#include <string>

// The operations every mode performs on its boundary-condition lists. The
// lists are passed in the mode's fixed order (each one a std::vector of a
// CBoundaryCondition subclass in creation order), so "first" means the first
// list before the second, each in list order.
namespace condition_lists {

// Appends a default condition of the list's class with the kind, values and
// flags, gives it the next id and returns it.
template <class List>
auto& Append(List& list, int kind, const CMatrix& values, int flag1 = 0, int flag2 = 0, int flag3 = 0) {
  auto& bc = list.emplace_back();
  bc.m_kind = kind;
  bc.m_values = values;
  bc.m_flag1 = flag1;
  bc.m_flag2 = flag2;
  bc.m_flag3 = flag3;
  bc.SetId(TakeNextEntityId());
  return bc;
}

template <class... Lists>
CBoundaryCondition* Find(int id, Lists&... lists) {
  CBoundaryCondition* found = nullptr;
  auto search = [&](auto& list) {
    for (auto& bc : list)
      if (bc.m_id == id) {
        found = &bc;
        return true;
      }
    return false;
  };
  (search(lists) || ...);
  return found;
}

template <class... Lists>
CBoundaryCondition* FirstSelected(Lists&... lists) {
  CBoundaryCondition* found = nullptr;
  auto search = [&](auto& list) {
    for (auto& bc : list)
      if (bc.m_selected) {
        found = &bc;
        return true;
      }
    return false;
  };
  (search(lists) || ...);
  return found;
}

template <class... Lists>
int CountSelected(const Lists&... lists) {
  int count = 0;
  auto add = [&](const auto& list) {
    for (const auto& bc : list) count += bc.m_selected == 1;
  };
  (add(lists), ...);
  return count;
}

// Removes the first condition with the id; the ones behind it move forward.
template <class... Lists>
void Erase(int id, Lists&... lists) {
  auto erase = [id](auto& list) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->m_id == id) {
        list.erase(it);
        return true;
      }
    return false;
  };
  (erase(lists) || ...);
}

// Removes every condition with the id from every list.
template <class... Lists>
void EraseAll(int id, Lists&... lists) {
  auto sameId = [id](const CBoundaryCondition& bc) { return bc.m_id == id; };
  (std::erase_if(lists, sameId), ...);
}

// Sets the selected flag of every visible condition.
template <class... Lists>
void SetSelected(int value, Lists&... lists) {
  auto set = [value](auto& list) {
    for (auto& bc : list)
      if (bc.m_visible) bc.m_selected = value;
  };
  (set(lists), ...);
}

// Inverts the selected flag of every visible condition with the id.
template <class... Lists>
void ToggleSelected(int id, Lists&... lists) {
  auto toggle = [id](auto& list) {
    for (auto& bc : list)
      if (bc.m_id == id && bc.m_visible) bc.m_selected = bc.m_selected ? 0 : 1;
  };
  (toggle(lists), ...);
}

// Clears the line and node references of every selected condition and
// removes it, list by list. The condition is removed by its position, not by
// looking its id up again: a damaged file may hold two conditions with one
// id, and removing the other one would leave this one selected for ever.
template <class... Lists>
void DeleteSelected(CAnalysis& analysis, Lists&... lists) {
  auto sweep = [&analysis](auto& list) {
    for (size_t i = 0; i < list.size();) {
      if (!list[i].m_selected) {
        ++i;
        continue;
      }
      analysis.ClearBCReferences(list[i].m_id);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // the next one moves into position i
    }
  };
  (sweep(lists), ...);
}

// The node part of the prescribed values: a node whose BC id names a
// condition of the list adds its first value and its flag 1 to what the
// lines gave (accumulation, unlike the lines' assignment).
template <class List>
void AccumulateOnNodes(const CAnalysis& analysis, const List& list, CMatrix& u, std::vector<int>& flags) {
  for (int i = 0; i < analysis.NodeCount(); ++i) {
    const int bcId = analysis.Node(i).m_bcId;
    if (bcId == 0) continue;
    for (const auto& bc : list)
      if (bc.m_id == bcId) {
        u.At(i) += bc.m_values.At(0);
        flags[i] += bc.m_flag1;
      }
  }
}

// The information table of the selected conditions of one list: its title
// and column lines before the first row, nothing when none is selected.
template <class List, class Row>
std::string Table(const List& list, const char* title, const char* columns, Row row) {
  std::string text;
  for (const auto& bc : list) {
    if (!bc.m_selected) continue;
    if (text.empty()) text = std::string(title) + columns;
    text += row(bc);
  }
  return text;
}

// The rows of those tables: id, name and the first value, or the first two.
inline std::string ValueRow(const CBoundaryCondition& bc) {
  return Format("%d\t%s\t%g\r\n", bc.m_id, bc.m_name.c_str(), bc.m_values.At(0));
}
inline std::string TwoValueRow(const CBoundaryCondition& bc) {
  return Format("%d\t%s\t%g\t%g\r\n", bc.m_id, bc.m_name.c_str(), bc.m_values.At(0), bc.m_values.At(1));
}

}  // namespace condition_lists
