// Opening a file by its extension: a project file opens as the one project
// of the process; an XML file opened while a project is open is imported
// into it; a second project is refused. The document itself (reading the
// file, its windows) is the document's, reached through IZtDocumentOpener.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CZtDoc;

class IZtDocumentOpener {
 public:
  virtual ~IZtDocumentOpener() = default;
  // Reads the project file into a new document, reporting its own
  // failures; null when nothing was opened.
  virtual CZtDoc* OpenProjectFile(const std::wstring& path) = 0;
  // Imports the XML file into the open project (the importer reports its
  // failures); true on success.
  virtual bool ImportXmlFile(const std::wstring& path) = 0;
};

class CZTGMultiDocTemplate {
 public:
  // Message ids of the string table.
  static constexpr uint32_t kMsgOneProjectPerProcess = 13326;

  explicit CZTGMultiDocTemplate(std::shared_ptr<IZtDocumentOpener> opener = nullptr);

  // The opened document, or null when nothing was opened (also after an XML
  // import and after every refusal).
  CZtDoc* OpenDocumentFile(const std::wstring& path, bool makeVisible = true);

  // The lower-cased extension of the file name, from its last dot; empty
  // without one.
  static std::wstring GetLowerExtension(const std::wstring& path);

 private:
  std::shared_ptr<IZtDocumentOpener> opener_;
};
