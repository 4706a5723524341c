// Which object holds (or would hold) the objects of a class in the project.
//
// Holders that are the project's own children (containers by TableID, the
// definition, message and data-exchange containers, repositories, user
// tables) are answered here, and the window, view and settings classes by the
// open document's workspace. Holders that belong to subsystems this build
// does not have (the command tree and the containers created on first use
// with their business classes) are not guessed: the look-up logs the class
// and answers null.
#include <cstdint>

#include "business/project/ztbproject.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

// Warnings of the log.
constexpr int32_t kContainerLogLevel = 3;

// The project's child with the code, when it is of the class.
CZTObject* ChildByCodeOfClass(CZTBProject* project, const wchar_t* code, int32_t classID) {
  CZTObject* child = project->FindChildByCode(CZTStringPool::Instance().Intern(code), false);
  return child && child->GetClassID() == classID ? child : nullptr;
}

struct TableRow {
  int32_t classID;
  int32_t tableID;
  bool nested;  // objects hang below other objects: null when direct only
};

constexpr TableRow kTableRows[] = {
    {12, 100, false},  {13, 111, false},  {14, 108, false},  {16, 119, false},  {15, 119, true},
    {22, 119, true},   {23, 119, true},   {24, 119, true},   {25, 119, true},   {17, 107, false},
    {18, 107, true},   {19, 107, true},   {20, 107, true},   {21, 107, true},   {26, 140, false},
    {27, 126, false},  {28, 102, false},  {29, 101, false},  {31, 116, false},  {32, 117, false},
    {34, 124, false},  {38, 130, false},  {39, 131, false},  {93, 128, false},  {94, 129, false},
    {143, 142, false}, {164, 145, false}, {165, 146, false}, {168, 147, false}, {181, 151, false},
    {201, 152, false}, {218, 155, false}, {225, 157, false}, {231, 159, false}, {243, 164, false},
    {251, 160, false}, {257, 161, false}, {258, 162, false}, {259, 163, false}, {271, 171, false},
    {272, 172, false},
};

bool IsNullClass(int32_t classID) {
  switch (classID) {
    case 0: case 4: case 8: case 30: case 33: case 36: case 92: case 102: case 134: case 273:
      return true;
    default:
      return false;
  }
}

// The window, view and settings classes, held by the open document's workspace.
bool IsWorkspaceClass(int32_t c) {
  return (c >= 40 && c <= 48) || c == 50 || (c >= 54 && c <= 60) || c == 63 || (c >= 66 && c <= 71) ||
         (c >= 73 && c <= 75) || c == 103 || c == 119 || c == 120 || (c >= 124 && c <= 127) || c == 131 ||
         c == 155 || (c >= 158 && c <= 163) || (c >= 177 && c <= 179) || c == 186 || (c >= 189 && c <= 191) ||
         c == 219 || c == 220;
}

CZTObject* NotBuilt(int32_t classID, const wchar_t* holder) {
  Logger::Instance().Print(kContainerLogLevel, L"Class container of class %d (%ls) is not available in this build",
                           classID, holder);
  return nullptr;
}

}  // namespace

CZTObject* CZTBProject::GetClassContainer(int32_t classID, bool directOnly) {
  for (const TableRow& row : kTableRows) {
    if (row.classID != classID) continue;
    if (row.nested && directOnly) return nullptr;
    return FindTableContainer(row.tableID);
  }
  if (IsNullClass(classID)) return nullptr;
  switch (classID) {
    case kZTORootObject:
      return GetRootObject();
    case kZTOClassDef:
      return GetClassDefContainer();
    case kZTOPropertyDef:
      return directOnly ? nullptr : GetClassDefContainer();
    case kZTBProject:
      return this;
    case kZTIDBIO:
      return FindChildByClassID(this, kZTIDBIO);
    case kZTOMessage:
      return GetMessageContainer();
    case kZTOInCodeFunction: {
      CZTRootObject* root = GetRootObject();
      return root ? FindChildByClassID(root, kZTOInCodeFunction) : nullptr;
    }
    case kZTOExpressionRepository:
      return ChildByCodeOfClass(this, L"ExpressionRepository", classID);
    case 130:
      return ChildByCodeOfClass(this, L"SortExpressionRepository", classID);
    case 172:
      return ChildByCodeOfClass(this, L"GroupingExpressionRepository", classID);
    case kZTOEvent:
      return FindChildByClassID(this, kZTOEvent);
    case 141:
      return directOnly ? nullptr : FindChildByClassID(this, kZTOEvent);
    case 5: case 9: case 11: case kZTOUserExpressionRepository: case 101:
      return FindChildByClassID(this, classID);
    case 153:
      if (CZTObject* plans = FindTableContainer(144)) return plans;
      return FindTableContainer(148);
    case 154: {
      CZTValue type;
      if (GetPropertyValue(2522, type, 1) && type.GetType() == kValueTypeEnum && type.GetInt4() == 0) {
        if (CZTObject* plans = FindTableContainer(144)) return plans;
        return FindTableContainer(148);
      }
      return FindTableContainer(149);
    }
    case 227:
      return GetUserRoot(true);
    case 76:
      return FindChildByClassID(this, 76);
    case 106: case 109:
      return directOnly ? nullptr : FindChildByClassID(this, 76);
    case 104: {
      CZTObject* commands = FindChildByClassID(this, 76);
      CZTObject* menu = commands ? commands->FindChildByCode(CZTStringPool::Instance().Intern(L"ZTPCommand_Menu"), false)
                                 : nullptr;
      return menu && menu->GetClassID() == 104 ? menu : nullptr;
    }
    case 35: case 37: case 265: case 274:
      // Existing containers are found; making one needs the class's objects.
      if (CZTObject* found = FindTableContainer(classID == 35 ? 122 : classID == 37 ? 118 : classID == 265 ? 165 : 166))
        return found;
      return NotBuilt(classID, L"created on first use with its business class");
    default:
      break;
  }
  if (classID >= 50000) return FindChildByClassID(this, classID);
  if (IsWorkspaceClass(classID)) return directOnly ? nullptr : GetWorkspaceServices().GetWorkspace();
  return NotBuilt(classID, L"command tree or unknown class");
}
