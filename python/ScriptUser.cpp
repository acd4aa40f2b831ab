#include "ScriptUser.h"

#include <cmath>

#include "DataExchange.h"

namespace {

// Fills a dialog's controls from the values named by their labels.
class CLabelledValues : public CDataExchange {
 public:
  CLabelledValues(const std::map<std::string, CControlValue>& values, std::map<std::string, bool>& used,
                  std::string& refused)
      : m_values(values), m_used(used), m_refused(refused) {}

  void Double(const std::string& label, double& value) override {
    if (const CControlValue* v = Find(label)) {
      if (const double* d = std::get_if<double>(v)) value = *d;
      else if (const long long* i = std::get_if<long long>(v)) value = static_cast<double>(*i);
      else Refuse(label);
    }
  }
  void Int(const std::string& label, int& value, int minimum, int maximum) override {
    if (const CControlValue* v = Find(label)) {
      const long long* i = std::get_if<long long>(v);
      if (i && *i >= minimum && *i <= maximum) value = static_cast<int>(*i);
      else Refuse(label);
    }
  }
  void String(const std::string& label, std::string& value) override {
    if (const CControlValue* v = Find(label)) {
      if (const std::string* s = std::get_if<std::string>(v)) value = *s;
      else Refuse(label);
    }
  }
  void Check(const std::string& label, int& value) override {
    if (const CControlValue* v = Find(label)) {
      if (const long long* i = std::get_if<long long>(v)) value = *i != 0;
      else Refuse(label);
    }
  }
  void Radio(const std::vector<std::string>& labels, int& value) override {
    if (labels.empty()) return;
    // The group by its first label, or any of its labels given as true.
    if (const CControlValue* v = Find(labels[0])) Choose(labels[0], labels, *v, value);
    for (size_t k = 1; k < labels.size(); ++k)
      if (const CControlValue* v = Find(labels[k])) {
        if (const long long* on = std::get_if<long long>(v); on && *on) value = static_cast<int>(k);
        else Refuse(labels[k]);
      }
  }
  void Combo(const std::string& label, const std::vector<std::string>& items, int& chosen) override {
    if (const CControlValue* v = Find(label)) Choose(label, items, *v, chosen);
  }

 private:
  void Row(const std::string& title) override {
    m_row = title;
    m_unlabelledInRow = 0;
  }

  const CControlValue* Find(const std::string& given) {
    // A control without a label is named by its row's title ("周波数範囲",
    // then "周波数範囲 2" for the second in that row), or "value" outside a
    // row (the value dialogs' one edit).
    std::string label = given;
    if (label.empty()) {
      ++m_unlabelledInRow;
      label = m_row.empty() ? "value" : m_row;
      if (m_unlabelledInRow > 1) label += " " + std::to_string(m_unlabelledInRow);
    }
    auto it = m_values.find(label);
    if (it == m_values.end()) return nullptr;
    m_used[label] = true;
    return &it->second;
  }
  void Refuse(const std::string& label) {
    if (m_refused.empty()) m_refused = label;
  }
  // A choice by its index or by its text.
  void Choose(const std::string& label, const std::vector<std::string>& items, const CControlValue& v, int& chosen) {
    if (const long long* i = std::get_if<long long>(&v); i && *i >= 0 && *i < static_cast<long long>(items.size())) {
      chosen = static_cast<int>(*i);
      return;
    }
    if (const std::string* s = std::get_if<std::string>(&v))
      for (size_t k = 0; k < items.size(); ++k)
        if (items[k] == *s) {
          chosen = static_cast<int>(k);
          return;
        }
    Refuse(label);
  }

  const std::map<std::string, CControlValue>& m_values;
  std::map<std::string, bool>& m_used;
  std::string& m_refused;
  std::string m_row;  // the title of the row being filled
  int m_unlabelledInRow = 0;
};

}  // namespace

bool CScriptUser::Message(const std::string& text, bool) {
  m_messages.push_back(text);
  return true;
}

bool CScriptUser::RunDialog(CDialogData& dialog) {
  m_dialogs.push_back(dialog.Title());
  m_used.clear();
  CLabelledValues fill(m_values, m_used, m_refused);
  dialog.Exchange(fill);
  // A value the dialog cannot take, or a label it does not have: Cancel,
  // so that the command changes nothing.
  if (!m_refused.empty() || !UnusedLabels().empty()) {
    if (m_missing.empty() && m_refused.empty()) m_missing = UnusedLabels()[0];
    return false;
  }
  dialog.OnOkButton(0);
  return true;
}

void CScriptUser::Begin(std::map<std::string, CControlValue> values) {
  m_values = std::move(values);
  m_used.clear();
  m_messages.clear();
  m_dialogs.clear();
  m_refused.clear();
  m_missing.clear();
  m_progress = 0;
}

std::vector<std::string> CScriptUser::UnusedLabels() const {
  std::vector<std::string> unused;
  for (const auto& [label, value] : m_values)
    if (!m_used.count(label)) unused.push_back(label);
  return unused;
}
