// Objects leaving one place and arriving in another: clipboard copy and
// paste, transfers to and from the data server, and the data commands. The
// objects travel as an object stream: a count; per object a flag (travels
// with its children), its class number and its values pass; then per object
// its references pass (second-generation serialisation).
//
// A read that fails part way (unknown class, damaged or truncated stream,
// an owned object or child that cannot be found) takes back everything it
// did: the objects it created are gone, and neither the caller's change set
// nor the undo history keeps a trace of them.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/objmodel/objects/objectpathref.h"

namespace zt {
class CArchive;
}
class CZTObject;
class CZTSynchroChangeSet;
struct Serialize2Options;

// Whether the object travels with its children (flag 1).
bool IsCopiedWithChildren(const CZTObject* object);
// Whether objects of the class may be copied to the clipboard.
bool IsClipboardCopyableClass(int32_t classNumber);

// Clipboard copy: puts the clip context on the clipboard, then writes the
// stream. 0 (nothing written) for a loading archive, an empty list, a
// missing entry, a class that may not be copied, or a clipboard that did
// not take the clip context; else 1.
int32_t WriteObjectList(zt::CArchive& archive, const std::vector<CZTObject*>& objects);
// The same into a memory block; the block is empty when nothing was written.
int32_t WriteObjectListToFile(std::vector<uint8_t>& file, const std::vector<CZTObject*>& objects);
// Cells: the object's two passes restricted to the property ids.
int32_t WriteObjectCells(zt::CArchive& archive, CZTObject* object,
                         const std::vector<uint16_t>* propertyIDs, Serialize2Options& options);
// Reads a cell record into an existing object; 0 for a storing archive, no
// object, or a record that could not be read (then nothing changed).
int32_t ReadObjectCells(zt::CArchive& archive, CZTObject* object, Serialize2Options& options);

// Clipboard paste: refuses (0) data without clip context or from another
// program version; 1 when n > 0 objects were all read.
int32_t ReadObjectList(zt::CArchive& archive, std::vector<CZTObject*>& objects,
                       CZTSynchroChangeSet* changeSet, bool undoable);
int32_t PasteObjectListFromFile(const std::vector<uint8_t>& file, std::vector<CZTObject*>& objects,
                                CZTSynchroChangeSet* changeSet, bool undoable);

// Transfers: every object travels with its children; references to objects
// outside the set travel as paths.
int32_t WriteObjectTransfer(zt::CArchive& archive, const std::vector<CZTObject*>& objects,
                            const std::vector<CZTObject*>& objectSet);
int32_t ReadObjectTransfer(zt::CArchive& archive, std::vector<CZTObject*>& objects,
                           std::unordered_map<int32_t, ObjectPathRef>& references);
int32_t ReadObjectTransferFromFile(const std::vector<uint8_t>& file,
                                   std::vector<CZTObject*>& objects,
                                   std::unordered_map<int32_t, ObjectPathRef>& references);

// The clipboard block of a format, or none.
std::optional<std::vector<uint8_t>> OpenClipboardFile(const wchar_t* format);
// Moves the block onto the clipboard under the format (the clipboard is not
// emptied first); false for an empty block or when the clipboard refused.
bool PutFileOnClipboard(void* owner, const wchar_t* format, std::vector<uint8_t>& file);
