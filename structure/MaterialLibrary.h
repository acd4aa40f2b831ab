#pragma once
#include <string>
#include <vector>

#include "MaterialProperty.h"

// The values of the material dialog that the library exchanges with it.
struct CMaterialFields {
  std::string name;
  double youngsModulus = 0;
  double poissonsRatio = 0;
  double density = 0;
  std::string description;
};

// The material library "MP.lib" of the material dialog: named materials kept
// in a text file, read when the dialog opens and written back when it closes
// if anything changed. The entries are material sets with id 0, constant 1
// the density, constant 2 Young's modulus, constant 3 Poisson's ratio. The
// list operations take the line chosen in the dialog's list (one line per
// entry, its name; -1 when none is chosen) and stand for the entry of the
// first line of that name, so of two entries with one name the first is
// shown, taken over and deleted.
//
// File: Shift-JIS, CR LF, a header line, then per entry the tab-separated
// name, density, Young's modulus, Poisson's ratio and description (line
// breaks as "-N-", blanks as "-S-"). Lines are read whole, however long, so
// every entry written reads back as it was. A line without a name and three
// numbers is skipped, and so is a name with a blank in it (it is written as
// it is but reads back as two fields).
class CMaterialLibrary {
 public:
  // The library of the application's data folder.
  CMaterialLibrary();
  explicit CMaterialLibrary(std::string path);

  // Reads the file; a file that cannot be read gives an empty library (with
  // a message, unless there is no file yet). Clears the changed flag.
  void Read();
  // Reads the entries from the bytes of a library file instead.
  void ReadText(std::string bytes);
  // Writes the whole library when it changed; false when that failed (the
  // old file is then kept; the dialog tells the user).
  bool SaveIfChanged();

  const std::string& Path() const { return m_path; }
  const std::vector<CMaterialProperty>& Entries() const { return m_entries; }
  bool Changed() const { return m_changed; }

  // The lines of the dialog's list: the entries' names in order.
  std::vector<std::string> ListLines() const;
  // The entry a line stands for: the first with the line's name; -1 for no
  // (or no such) line.
  int EntryOfLine(int line) const;
  // The information text of the line's entry; "" without one.
  std::string InfoText(int line) const;
  // Copies the line's entry into the fields; false (nothing copied) without
  // a chosen line.
  bool TakeOver(int line, CMaterialFields& fields) const;
  // Deletes the line's entry after asking; without a chosen line shows a
  // message. True when an entry was deleted.
  bool DeleteLine(int line);
  // Appends the fields as a new entry, or, after asking, overwrites the first
  // entry of exactly that name. A name or description with a character that
  // Shift-JIS lacks is refused first, with a message that quotes it (the file
  // would hold '?' in its place). True when the library changed.
  bool AddOrOverwrite(const CMaterialFields& fields);

  // The file's text (UTF-8, "\n" line ends) for the entries.
  static std::string FileText(const std::vector<CMaterialProperty>& entries);

 private:
  void ReadLines(class CTextFileReader& reader);

  std::string m_path;
  std::vector<CMaterialProperty> m_entries;
  bool m_changed = false;
};

// "MP.lib" in the application's data folder.
std::string MaterialLibraryPath();
