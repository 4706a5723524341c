// What the model reads of the open document: whether one is open and the
// date order and decimal setting of its workspace's display settings. The
// document layer installs a source when it opens a document; without one no
// document counts as open.
#pragma once

#include <cstdint>

struct DocumentDisplaySettings {
  int32_t dateOrder = 1;    // TDateFormat
  int32_t decimalMode = 0;  // TNumberFormat
};

class DocumentDisplaySource {
 public:
  virtual ~DocumentDisplaySource() = default;
  virtual bool IsDocumentOpen() const = 0;
  // False while the workspace has no display settings yet.
  virtual bool GetDisplaySettings(DocumentDisplaySettings& out) const = 0;
};

// The source is not owned; null removes it.
void SetDocumentDisplaySource(DocumentDisplaySource* source);
bool IsDocumentOpen();
bool GetDocumentDisplaySettings(DocumentDisplaySettings& out);
