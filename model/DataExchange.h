#pragma once
#include <string>
#include <vector>

// The controls of a dialog, bound to its members. A dialog lists them in
// order in Exchange; the shell builds a window from the list and, on OK,
// reads every control back (refusing text that is not a number, and ints
// outside their range, before any member changes); tests set the members
// directly. All controls have empty defaults.
class CDataExchange {
 public:
  virtual ~CDataExchange() = default;
  // A line of text (a description or a column heading).
  virtual void Caption(const std::string& text) {}
  // Starts a row of controls under a title.
  virtual void Row(const std::string& title) {}
  virtual void Double(const std::string& label, double& value) {}
  virtual void Int(const std::string& label, int& value, int minimum, int maximum) {}
  virtual void String(const std::string& label, std::string& value) {}
  // A multi-line edit; Enter starts a new line.
  virtual void Text(std::string& value) {}
  // A multi-line text to read, select and copy, not to change; Enter
  // confirms the dialog.
  virtual void ReadOnlyText(const std::string& value) {}
  virtual void Check(const std::string& label, int& value) {}
  // A colour swatch with a "変更" button that opens the colour dialog.
  virtual void Colour(const std::string& label, int& colour) {}
  // A list box; chosen is the chosen line, -1 for none.
  virtual void List(const std::vector<std::string>& items, int& chosen) {}
  // A group of radio buttons, one per label; value is the index of the
  // chosen one. The group is named by its first label.
  virtual void Radio(const std::vector<std::string>& labels, int& value) {}
  // A drop-down list without an edit field; chosen is the chosen line, -1
  // for none.
  virtual void Combo(const std::string& label, const std::vector<std::string>& items, int& chosen) {}
};
