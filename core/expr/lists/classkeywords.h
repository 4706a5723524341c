// The texts a list function's first argument may name instead of an object
// list: fixed keywords ("Operation", "Spec", ...), numbered spec and
// spec-change tables, and class names, each standing for objects of the
// current project.
#pragma once

#include <string>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTObject;
class CZTProjectBase;

// Appends the objects the text stands for. True when the text was
// recognised (a keyword, an existing numbered table or a known class);
// false otherwise or without a current project. The text is pooled so that
// it serves directly as the key of the class map.
bool CollectClassKeywordObjects(InternedString text, std::vector<CZTObject*>& objects);

// Gathers the objects of the keywords that name business objects
// ("Operation", "Peg", "InputWorkInstruction", "OutputWorkInstruction",
// "UseInstruction") from the project. The business layer installs it;
// without one no such object can exist, so the keywords find nothing.
using BusinessListKeywordCollector = void (*)(CZTProjectBase* project, const std::wstring& keyword,
                                              std::vector<CZTObject*>& objects);
// Null uninstalls.
void SetBusinessListKeywordCollector(BusinessListKeywordCollector collector);
