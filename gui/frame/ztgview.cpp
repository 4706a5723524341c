#include "gui/frame/ztgview.h"

#include <algorithm>
#include <vector>

#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/definitions/ztpropertyids.h"

namespace {

// The settings class number each view kind accepts.
struct KindRow {
  int32_t kind;
  int32_t settingsClass;
};
constexpr KindRow kViewKinds[] = {
    {0, 66},    {3, 71},    {4, 63},    {5, 67},    {6, 48},    {7, 68},    {8, 170},   {101, 69},
    {102, 54},  {103, 55},  {104, 58},  {105, 59},  {106, 57},  {107, 60},  {108, 56},  {109, 75},
    {110, 103}, {111, 149}, {112, 66},  {113, 177}, {114, 184}, {115, 190}, {116, 219},
};

// Settings classes of the message table, navigation and property views:
// their grid zoom changes what they show.
bool ZoomChangesContent(const CZTObject* object) {
  const int32_t number = object->GetClassNumber();
  return number == 54 || number == 55 || number == 63;
}

// Changes that only affect how a table is drawn.
bool IsDisplayOnlyTableProperty(int32_t id) {
  switch (id) {
    case kZTGTableViewProps_ClassID:
    case kZTGTableViewProps_DefaultColWidth:
    case kZTGTableViewProps_ColWidths:
    case kZTGTableViewProps_ColVisible:
    case kZTGTableViewProps_ColPropIDs:
    case kZTGTableViewProps_DefaultRowHeight:
    case kZTGTableViewProps_NameColWidth:
    case kZTGTableViewProps_FirstRowHeight:
    case kZTGTableViewProps_ColResizeMethod:
    case kZTGTableViewProps_BodyFont:
    case kZTGTableViewProps_TopPartFont:
    case kZTGTableViewProps_LeftPartFont:
    case kZTGTableViewProps_CodeColor:
    case kZTGTableViewProps_FrozenCols:
    case kZTGTableViewProps_RightmostPropertyToMergeCells:
    case kZTGTableViewProps_ColSummaryTypes:
    case kZTGTableViewProps_RowHeights:
      return true;
    default:
      return false;
  }
}

// The object of a recorded id; null for -1 and ids that no longer resolve.
CZTObject* ResolveID(int32_t id) {
  if (id == -1) return nullptr;
  CZTRootObject* root = GetRootObject();
  return root ? root->LookupObjectFromObjectID(id) : nullptr;
}

// One record at a time is copied out under the set's lock, so that other
// threads may record meanwhile.
bool CopyRecordAt(CZTSynchroChangeSet& changeSet, size_t index, PropertyChangeRecord*& out,
                  std::vector<int32_t>& objectIDs, std::vector<int32_t>& propertyIDs) {
  zt::CriticalSectionGuard guard(changeSet.Lock());
  const auto& records = changeSet.GetPropertyChanges();
  if (index >= records.size()) return false;
  out = records[index];
  if (out) {
    objectIDs = out->objectIDs;
    propertyIDs = out->propertyIDs;
  }
  return true;
}

}  // namespace

bool IsViewPropsOfKind(const CZTObject* settings, int32_t kind) {
  if (!settings) return false;
  for (const KindRow& row : kViewKinds)
    if (row.kind == kind) return settings->GetClassNumber() == row.settingsClass;
  return false;
}

// ---------------------------------------------------------------------------

CZTGView::~CZTGView() {
  ReleaseProps();
  delete objectNode_;
  objectNode_ = nullptr;
}

void CZTGView::ReleaseProps() {
  if (settings_ && ownsSettings_) delete settings_;
  settings_ = nullptr;
  ownsSettings_ = false;
}

CZTGView::CSynchro_Object* CZTGView::CreateSynchroObject() { return new CSynchro_Object(this); }

void CZTGView::DestroyView() { delete this; }

void CZTGView::InitSynchro() {
  // A second registration would leave the table with two handlers.
  if (objectNode_) return;
  objectNode_ = CreateSynchroObject();
  RegisterConvention(kSynchroKind_Objects, objectNode_);
}

bool CZTGView::EnsureInitialized() {
  if (!built_) {
    BuildView();
    built_ = true;
  }
  return true;
}

bool CZTGView::AttachProps(CZTObject* settings, bool owns, bool build) {
  if (!settings || !IsViewPropsOfKind(settings, GetViewKind())) return false;
  if (settings_ != settings) ReleaseProps();
  settings_ = settings;
  ownsSettings_ = owns;
  if (build) EnsureInitialized();
  return true;
}

bool CZTGView::IsAffectedByObject(const CZTObject* object) const { return object && object == settings_; }

bool CZTGView::IsAffectedByClasses(const ClassChangeRecord&) const { return false; }

bool CZTGView::IsAffectedByDeletion(const ClassChangeRecord&) const { return false; }

CZTGView::ChangeDecision CZTGView::DecideOnChanges(CZTSynchroChangeSet& changeSet) const {
  ChangeDecision decision;
  const bool table = IsTableView();
  if (changeSet.NeedsRebuild()) {
    decision.refresh = true;
    decision.rebuild = table;
    return decision;
  }

  PropertyChangeRecord* record = nullptr;
  std::vector<int32_t> objectIDs;
  std::vector<int32_t> propertyIDs;
  for (size_t i = 0; !decision.refresh && CopyRecordAt(changeSet, i, record, objectIDs, propertyIDs); ++i) {
    if (!record) continue;
    for (int32_t id : objectIDs) {
      CZTObject* object = ResolveID(id);
      if (!object || !IsAffectedByObject(object)) continue;
      const bool counts = std::any_of(propertyIDs.begin(), propertyIDs.end(), [&](int32_t property) {
        if (property == kZTGHtmlViewProps_Zoom) return false;
        return property != kZTGGridViewProps_Zoom || ZoomChangesContent(object);
      });
      if (counts) {
        decision.refresh = true;
        break;
      }
    }
  }

  if (table) {
    for (size_t i = 0; !decision.rebuild && CopyRecordAt(changeSet, i, record, objectIDs, propertyIDs); ++i) {
      if (!record) continue;
      for (int32_t id : objectIDs) {
        CZTObject* object = ResolveID(id);
        if (!object || !IsAffectedByObject(object)) continue;
        for (int32_t property : propertyIDs) {
          if (IsDisplayOnlyTableProperty(property)) continue;
          if (property == kZTGTableViewProps_SortExpression)
            decision.resort = true;
          else
            decision.rebuild = true;
        }
      }
    }
  }
  if (decision.refresh) return decision;

  std::vector<ClassChangeRecord> imported;
  std::vector<ClassChangeRecord> deleted;
  {
    zt::CriticalSectionGuard guard(changeSet.Lock());
    for (const ClassChangeRecord* r : changeSet.GetImportedClasses())
      if (r) imported.push_back(*r);
    for (const ClassChangeRecord* r : changeSet.GetDeletedClasses())
      if (r) deleted.push_back(*r);
  }
  decision.refresh = std::any_of(imported.begin(), imported.end(),
                                 [this](const ClassChangeRecord& r) { return IsAffectedByClasses(r); }) ||
                     std::any_of(deleted.begin(), deleted.end(),
                                 [this](const ClassChangeRecord& r) { return IsAffectedByDeletion(r); });
  if (decision.refresh) return decision;

  // A time chart follows the project's own settings (its display period).
  if (IsTimeChart()) {
    for (size_t i = 0; !decision.refresh && CopyRecordAt(changeSet, i, record, objectIDs, propertyIDs); ++i) {
      if (!record) continue;
      for (int32_t id : objectIDs) {
        CZTObject* object = ResolveID(id);
        if (object && object->GetClassNumber() == kZTBProject) {
          decision.refresh = true;
          break;
        }
      }
    }
  }
  return decision;
}

bool CZTGView::ReactToChanges(CZTSynchroChangeSet* changeSet) {
  if (!changeSet) return true;
  const ChangeDecision decision = DecideOnChanges(*changeSet);
  if (!decision.refresh || refreshedInBroadcast_) return true;
  refreshedInBroadcast_ = true;
  if (!IsTableView()) return EnsureInitialized();
  const bool refreshed = RefreshTable(decision.rebuild);
  if (refreshed && !decision.rebuild && decision.resort) ResortTable(true);
  return refreshed;
}

bool CZTGView::CSynchro_Object::OnObjectsChanged(CZTSynchroChangeSet* changeSet) {
  CZTGView* view = GetView();
  return view ? view->ReactToChanges(changeSet) : true;
}
