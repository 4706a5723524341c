// The workspace object: construction, the document's workspace, and the
// property rules of the ids it serves from its fields.
#include "gui/frame/ztgworkspace.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "business/project/ztbproject.h"
#include "business/project/ztuser.h"
#include "core/objmodel/clipboard/clipcontext.h"
#include "core/objmodel/definitions/expressioncategorytable.h"
#include "core/objmodel/values/fontvalue.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "gui/props/ztgviews.h"
#include "platform/codepage.h"
#include "platform/resources.h"

namespace {

// The computed properties, in the order the property list starts with.
constexpr uint32_t kComputedIDs[CZTGWorkspace::kComputedPropertyCount] = {
    kZTGWorkspace_CharEncoding,        kZTGWorkspace_LocaleCodePage,
    kZTGWorkspace_ProjectPath,         kZTGWorkspace_Locale,
    kZTGWorkspace_GlobalViews,         kZTGWorkspace_ProjectViews,
    kZTGWorkspace_IsPropertyWindowVisible, kZTGWorkspace_IsNavigationWindowVisible,
    kZTGWorkspace_IsMessageWindowVisible, kZTGWorkspace_IsCustomMenu,
    kZTGWorkspace_DefaultFont,         kZTGWorkspace_DisplayLanguage,
    kZTGWorkspace_CurrentObject,       kZTGWorkspace_Palette,
    kZTGWorkspace_LocaleNumberFormat,  kZTGWorkspace_LocaleDateFormat,
    kZTGWorkspace_LocaleDaysOfWeekFormat, kZTGWorkspace_IsObjectBrowserWindowVisible,
    kZTGWorkspace_User,                kZTGWorkspace_ExpressionEditorFont,
};

// The base list without Code and ObjectID follows the computed ids.
constexpr int32_t kBaseListSkip = 2;

constexpr uint32_t kOrganizerIDs[] = {
    kZTGPropertyOrganizer_ControlBarProps,        kZTGPropertyOrganizer_NavigationViewProps,
    kZTGPropertyOrganizer_MessageTableViewProps,  kZTGPropertyOrganizer_PropertyViewProps,
    kZTGPropertyOrganizer_ObjectBrowserViewProps, kZTGPropertyOrganizer_DockingViewProps,
    kZTGPropertyOrganizer_TableViewProps,         kZTGPropertyOrganizer_TimeChartProps,
    kZTGPropertyOrganizer_GraphicalBOMViewProps,  kZTGPropertyOrganizer_DispatchingViewProps,
    kZTGPropertyOrganizer_WorkInstructionsViewProps, kZTGPropertyOrganizer_HtmlViewProps,
};

// Ids whose one value is read at position 1 (or 0); a write or a removal at
// a position above 1 is refused.
bool IsSingleValued(uint32_t id) {
  switch (id) {
    case kZTGWorkspace_ProjectPath: case kZTGWorkspace_Locale: case kZTGWorkspace_GlobalViews:
    case kZTGWorkspace_IsPropertyWindowVisible: case kZTGWorkspace_IsNavigationWindowVisible:
    case kZTGWorkspace_IsMessageWindowVisible: case kZTGWorkspace_IsCustomMenu:
    case kZTGWorkspace_ProjectFileName: case kZTGWorkspace_LocaleCodePage:
    case kZTGWorkspace_CharEncoding: case kZTGWorkspace_DefaultFont:
    case kZTGWorkspace_DisplayLanguage: case kZTGWorkspace_CurrentObject: case kZTGWorkspace_Palette:
    case kZTGWorkspace_LocaleNumberFormat: case kZTGWorkspace_LocaleDateFormat:
    case kZTGWorkspace_IsObjectBrowserWindowVisible: case kZTGWorkspace_User:
    case kZTGWorkspace_ExpressionEditorFont:
      return true;
    default:
      return false;
  }
}

// The GUI kit's display scale factor: no desktop scaling exists here.
constexpr double kDisplayScale = 1.0;

// The character set of the Windows ANSI code page.
uint8_t CharSetOfCodePage(uint32_t codePage) {
  switch (codePage) {
    case 1252: return 0;    // ANSI
    case 932: return 128;   // Shift JIS
    case 949: return 129;   // Hangul
    case 936: return 134;   // GB2312
    case 950: return 136;   // Big5
    case 1253: return 161;  // Greek
    case 1254: return 162;  // Turkish
    case 1258: return 163;  // Vietnamese
    case 1255: return 177;  // Hebrew
    case 1256: return 178;  // Arabic
    case 1257: return 186;  // Baltic
    case 1251: return 204;  // Russian
    case 874: return 222;   // Thai
    case 1250: return 238;  // Eastern Europe
    default: return DEFAULT_CHARSET;
  }
}

// A point font's description: the height in tenths of a point at 96 dots
// per inch, the face cut to 31 characters.
LOGFONTW PointFont(const std::wstring& face, int32_t tenths) {
  LOGFONTW font;
  const int64_t scaled = static_cast<int64_t>(tenths) * 96;
  font.lfHeight = -static_cast<int32_t>((scaled + 360) / 720);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = CharSetOfCodePage(zt::GetThreadAnsiCodePage());
  const size_t n = std::min<size_t>(face.size(), kLogFontFaceSize - 1);
  std::wmemcpy(font.lfFaceName, face.data(), n);
  font.lfFaceName[n] = 0;
  return font;
}

std::wstring FaceText(uint32_t id) {
  return zt::FindLangString(id, zt::GetCurrentLanguage()).value_or(std::wstring());
}

// A value that borrows the record, so the caller's copy never frees it.
void LendRecord(CZTValue& out, TValueType kind, CZTValueRecord* record) {
  CZTValue owner(kind, record);
  out = owner;
  owner.Clear();
}

CZTBProject* CurrentProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

CZTObject* SystemLocale() {
  CZTRootObject* root = GetRootObject();
  CZTObject* container = root ? root->GetLocaleDefContainer() : nullptr;
  return container ? container->FindChild(L"System Locale", false) : nullptr;
}

}  // namespace

CZTGWorkspace::CZTGWorkspace(const wchar_t* code) : CZTObject(code, kZTOWorkspace) {
  Construct(true, true);
}

CZTGWorkspace::CZTGWorkspace(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOWorkspace, kInternedCode) {
  Construct(false, false);
}

void CZTGWorkspace::Construct(bool withListFont, bool scaledEditorFont) {
  m_projectPath = CZTStringPool::Empty();
  m_commandManager = std::make_unique<CZTCommandManager>();
  m_synchroBatch = std::make_unique<CZTSynchroBatch>();
  m_expressionCategoryTable = std::make_unique<CZTExpressionCategoryTable>();
  m_clipContext = std::make_unique<ClipContext>();
  m_deferredDeletions = std::make_unique<std::vector<CZTObject*>>();
  m_deferredUnregistrations = std::make_unique<std::vector<CZTObject*>>();

  const auto scaled = static_cast<int32_t>(110 / kDisplayScale);
  m_defaultFont = std::make_unique<CZTFont>(PointFont(FaceText(26006), scaled));
  m_listFont = std::make_unique<CZTFont>();
  if (withListFont) m_listFont->Recreate(PointFont(FaceText(120), scaled));
  std::wstring editorFace = FaceText(26085);
  if (editorFace.empty()) editorFace = L"Consolas";
  m_expressionEditorFont =
      std::make_unique<CZTFont>(PointFont(editorFace, scaledEditorFont ? scaled : 110));

  m_organizerPropertyIds.assign(std::begin(kOrganizerIDs), std::end(kOrganizerIDs));
}

// The undo manager and the change batch uninstall themselves when they go.
CZTGWorkspace::~CZTGWorkspace() {
  // The views close their windows while the change batch still exists.
  for (auto& views : m_projectViews) DropViews(views);
  m_projectViews.clear();
  DropViews(m_globalViews);
  UnlinkFromRootNode();
  FlushDeferredDeletions();
  // Anything queued from now on is deleted at once.
  std::lock_guard<std::recursive_mutex> lock(m_deferredLock);
  m_deferredDeletions.reset();
  m_deferredUnregistrations.reset();
}

CZTGViews* CZTGWorkspace::ViewsOf(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? dynamic_cast<CZTGViews*>(value.GetObject()) : nullptr;
}

bool CZTGWorkspace::HoldsViews(const CZTGViews* views) const {
  if (views == m_globalViews.get()) return true;
  for (const auto& held : m_projectViews)
    if (held.get() == views) return true;
  return false;
}

// Only a views object not held yet may be taken: holding one twice would
// delete it twice.
bool CZTGWorkspace::TakeableViews(const CZTValue& value) const {
  const CZTGViews* views = ViewsOf(value);
  return views && !HoldsViews(views);
}

bool CZTGWorkspace::InsertProjectViews(CZTGViews* views, int32_t position) {
  const int32_t count = static_cast<int32_t>(m_projectViews.size());
  if (!views || HoldsViews(views) || position < 0 || position > count + 1) return false;
  const int32_t index = position == 0 ? count : position - 1;
  m_projectViews.emplace(m_projectViews.begin() + index, views);
  LinkViews(views);
  return true;
}

bool CZTGWorkspace::PutPropertyValueList(uint32_t id, std::vector<CZTValue>& values, int32_t position) {
  if (id != kZTGWorkspace_ProjectViews && id != kZTGWorkspace_GlobalViews)
    return CZTObject::PutPropertyValueList(id, values, position);
  return PutViewsList(id, values, position);
}

bool CZTGWorkspace::PutPropertyValueListMove(uint32_t id, std::vector<CZTValue>& values, int32_t position) {
  if (id != kZTGWorkspace_ProjectViews && id != kZTGWorkspace_GlobalViews)
    return CZTObject::PutPropertyValueListMove(id, values, position);
  if (!PutViewsList(id, values, position)) return false;
  // Taken: the caller no longer owns them.
  for (CZTValue& value : values) value.Reset();
  return true;
}

// All or nothing, so that a refused list leaves every object with the caller.
bool CZTGWorkspace::PutViewsList(uint32_t id, std::vector<CZTValue>& values, int32_t position) {
  if (values.empty()) return false;
  if (id == kZTGWorkspace_GlobalViews && (values.size() > 1 || m_globalViews || position > 1)) return false;
  const int32_t count = static_cast<int32_t>(m_projectViews.size());
  if (position < 0 || position > count + 1) return false;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!TakeableViews(values[i])) return false;
    for (size_t j = 0; j < i; ++j)
      if (ViewsOf(values[j]) == ViewsOf(values[i])) return false;
  }
  if (id == kZTGWorkspace_GlobalViews) return SetGlobalViews(ViewsOf(values.front()));
  int32_t at = position == 0 ? count + 1 : position;
  for (const CZTValue& value : values) InsertProjectViews(ViewsOf(value), at++);
  return true;
}

bool CZTGWorkspace::SetGlobalViews(CZTGViews* views) {
  if (!views || m_globalViews || HoldsViews(views)) return false;
  m_globalViews.reset(views);
  LinkViews(views);
  return true;
}

void CZTGWorkspace::AddProjectViews(CZTGViews* views) {
  if (!views || HoldsViews(views)) return;
  m_projectViews.emplace_back(views);
  LinkViews(views);
}

CZTGViews* CZTGWorkspace::GetCurrentViews() const {
  CZTRootObject* root = GetRootObject();
  CZTObject* project = root ? root->GetActiveProject() : nullptr;
  if (!project) return nullptr;
  for (const auto& views : m_projectViews) {
    CZTObject* owner = views->GetProject();
    if (!owner || owner == project) return views.get();
  }
  return nullptr;
}

CZTGWorkspace* CZTGWorkspace::CreateForDocument(const wchar_t* code) {
  CZTRootObject* root = GetRootObject();
  if (!root) return nullptr;
  CZTGWorkspace* workspace =
      ToWorkspace(root->CreateObjectWithID(code, kObjectID, kZTOWorkspace, true));
  if (!workspace) return nullptr;
  CZTObject::LinkChild(root, workspace);
  workspace->PutPropertyValue(kDisplayOrder, CZTValue(1.0), 1);
  // The root tells the workspace of every broadcast.
  root->AddLink(workspace, kSynchroKind_Objects);
  workspace->m_synchroRoot = root;
  workspace->m_locale = SystemLocale();
  workspace->InstallDocumentServices();
  workspace->CreateSynchroNodes();
  return workspace;
}

void CZTGWorkspace::InstallDocumentServices() {
  SetCommandManager(m_commandManager.get());
  SetSynchroBatch(m_synchroBatch.get());
}

const LOGFONTW& CZTGWorkspace::GetDefaultFont() const { return m_defaultFont->GetLogFont(); }
const LOGFONTW& CZTGWorkspace::GetListFont() const { return m_listFont->GetLogFont(); }
const LOGFONTW& CZTGWorkspace::GetExpressionEditorFont() const {
  return m_expressionEditorFont->GetLogFont();
}

const std::type_info& CZTGWorkspace::GetRuntimeClass() const { return typeid(CZTGWorkspace); }

int32_t CZTGWorkspace::GetClassID() const { return kZTOWorkspace; }

CZTGWorkspace* ToWorkspace(CZTObject* object) { return dynamic_cast<CZTGWorkspace*>(object); }

void CZTGWorkspace::SetProjectPath(InternedString path) {
  m_projectPath = path ? path : CZTStringPool::Empty();
  if (!*m_projectPath) return;
  std::error_code error;
  const std::filesystem::path folder(m_projectPath);
  if (std::filesystem::is_directory(folder, error)) std::filesystem::current_path(folder, error);
}

CZTObject* CZTGWorkspace::GetPropertyWindowObject() const {
  if (m_currentObjectID == -1) return nullptr;
  CZTRootObject* root = GetRootObject();
  return root ? root->LookupObjectFromObjectID(m_currentObjectID) : nullptr;
}

// ---------------------------------------------------------------------------
// Property list

int32_t CZTGWorkspace::GetPropertyCount() const {
  return CZTObject::GetPropertyCount() + kComputedPropertyCount - kBaseListSkip;
}

uint32_t CZTGWorkspace::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kComputedPropertyCount) return kComputedIDs[index];
  return CZTObject::GetPropertyIDAt(index - kComputedPropertyCount + kBaseListSkip);
}

bool CZTGWorkspace::IsComputed(uint32_t id) const {
  return id == kZTGWorkspace_ProjectFileName || id == kZTGWorkspace_LocaleCurrencyFormatExpression ||
         std::find(std::begin(kComputedIDs), std::end(kComputedIDs), id) != std::end(kComputedIDs);
}

int32_t CZTGWorkspace::GetValueCount(uint32_t id) const {
  switch (id) {
    case kZTGWorkspace_GlobalViews:
      return m_globalViews ? 1 : 0;
    case kZTGWorkspace_ProjectViews:
      return static_cast<int32_t>(m_projectViews.size());
    // Waits for CZTGPalette.
    case kZTGWorkspace_Palette:
    case kZTGWorkspace_LocaleCodePage:
      return 0;
    case kZTGWorkspace_CurrentObject:
      return m_currentObjectID != -1 ? 1 : 0;
    case kZTGWorkspace_User: {
      CZTBProject* project = CurrentProject();
      return project && project->GetLoginUser() ? 1 : 0;
    }
    case kZTGWorkspace_LocaleCurrencyFormatExpression:
      return m_locale ? m_locale->GetValueCount(kLocaleDef_CurrencyFormatExpression) : 0;
    case kZTGWorkspace_LocaleNumberFormat:
    case kZTGWorkspace_LocaleDateFormat:
    case kZTGWorkspace_LocaleDaysOfWeekFormat:
      return 1;
    default:
      return IsComputed(id) ? 1 : CZTObject::GetValueCount(id);
  }
}

bool CZTGWorkspace::ReadComputed(uint32_t id, CZTValue& value, int32_t position) const {
  if (IsSingleValued(id) && position > 1) return false;
  switch (id) {
    case kZTGWorkspace_ProjectPath:
      value = CZTValue(m_projectPath);
      return true;
    case kZTGWorkspace_Locale:
      value = CZTValue(m_locale);
      return true;
    case kZTGWorkspace_IsPropertyWindowVisible:
    case kZTGWorkspace_IsNavigationWindowVisible:
    case kZTGWorkspace_IsMessageWindowVisible:
    case kZTGWorkspace_IsObjectBrowserWindowVisible:
    case kZTGWorkspace_IsCustomMenu: {
      // No main frame exists: the stored visibility is the answer, as while
      // the application runs hidden.
      bool on = m_customMenu;
      if (id == kZTGWorkspace_IsPropertyWindowVisible) on = m_propertyWindowVisible;
      if (id == kZTGWorkspace_IsNavigationWindowVisible) on = m_objectWindowVisible;
      if (id == kZTGWorkspace_IsMessageWindowVisible) on = m_messageWindowVisible;
      if (id == kZTGWorkspace_IsObjectBrowserWindowVisible) on = m_objectBrowserVisible;
      value = CZTValue();
      value.SetBool(on);
      return true;
    }
    case kZTGWorkspace_ProjectFileName:
      // The document's file name: no document object exists yet.
      value = CZTValue(CZTStringPool::Empty());
      return true;
    case kZTGWorkspace_CharEncoding:
      value = CZTValue(CZTEnum(static_cast<int32_t>(zt::GetThreadAnsiCodePage())));
      return true;
    case kZTGWorkspace_DefaultFont:
    case kZTGWorkspace_ExpressionEditorFont: {
      CZTFont* font = id == kZTGWorkspace_DefaultFont ? m_defaultFont.get() : m_expressionEditorFont.get();
      LendRecord(value, kValueTypeFont, font);
      return true;
    }
    case kZTGWorkspace_DisplayLanguage:
      value = CZTValue(CZTEnum(static_cast<int32_t>(zt::GetCurrentLanguage())));
      return true;
    case kZTGWorkspace_CurrentObject:
      value = CZTValue(GetPropertyWindowObject());
      return true;
    case kZTGWorkspace_LocaleNumberFormat:
    case kZTGWorkspace_LocaleDateFormat: {
      if (!m_locale) return false;
      const uint32_t field =
          id == kZTGWorkspace_LocaleDateFormat ? kLocaleDef_DateFormat : kLocaleDef_NumberFormat;
      CZTValue stored;
      if (!m_locale->GetPropertyValue(field, stored, 1)) return false;
      value = CZTValue(CZTEnum(stored.GetInt4()));
      return true;
    }
    case kZTGWorkspace_LocaleDaysOfWeekFormat:
      return m_locale && m_locale->GetPropertyValue(kLocaleDef_DaysOfWeekFormat, value, position);
    case kZTGWorkspace_LocaleCurrencyFormatExpression:
      return m_locale &&
             m_locale->GetPropertyValue(kLocaleDef_CurrencyFormatExpression, value, position);
    case kZTGWorkspace_User: {
      CZTBProject* project = CurrentProject();
      CZTUser* user = project ? project->GetLoginUser() : nullptr;
      if (!user) return false;
      value = CZTValue(static_cast<CZTObject*>(user));
      return true;
    }
    case kZTGWorkspace_GlobalViews:
      if (!m_globalViews) return false;
      value = CZTValue(static_cast<CZTObject*>(m_globalViews.get()));
      return true;
    case kZTGWorkspace_ProjectViews: {
      // Position 0 is the last one.
      const int32_t count = static_cast<int32_t>(m_projectViews.size());
      if (count == 0 || position < 0 || position > count) return false;
      const int32_t index = position == 0 ? count - 1 : position - 1;
      value = CZTValue(static_cast<CZTObject*>(m_projectViews[static_cast<size_t>(index)].get()));
      return true;
    }
    default:
      // Waits for CZTGPalette.
      // Waits for GetRuntimeLocaleName.
      return false;
  }
}

bool CZTGWorkspace::GetPropertyValue(uint32_t id, CZTValue& value, int32_t position) const {
  if (!IsComputed(id)) return CZTObject::GetPropertyValue(id, value, position);
  return ReadComputed(id, value, position);
}

bool CZTGWorkspace::GetPropertyValues(uint32_t id, std::vector<CZTValue>& values) const {
  if (!IsComputed(id)) return CZTObject::GetPropertyValues(id, values);
  if (id == kZTGWorkspace_LocaleCurrencyFormatExpression || id == kZTGWorkspace_LocaleDaysOfWeekFormat) {
    values.clear();
    if (!m_locale) return false;
    const uint32_t field = id == kZTGWorkspace_LocaleDaysOfWeekFormat ? kLocaleDef_DaysOfWeekFormat
                                                                      : kLocaleDef_CurrencyFormatExpression;
    return m_locale->GetPropertyValues(field, values);
  }
  values.clear();
  if (id == kZTGWorkspace_ProjectViews) {
    for (const auto& views : m_projectViews) values.emplace_back(static_cast<CZTObject*>(views.get()));
    return !values.empty();
  }
  CZTValue value;
  if (!ReadComputed(id, value, 1)) return false;
  values.push_back(std::move(value));
  return true;
}

// ---------------------------------------------------------------------------
// Writes

void CZTGWorkspace::ApplyFontValue(const CZTValue& value, CZTFont& font) {
  const auto* record = value.GetType() == kValueTypeFont ? static_cast<const CZTFont*>(value.GetRecord())
                                                         : nullptr;
  font.Recreate(record ? record->GetLogFont() : LOGFONTW{});
}

bool CZTGWorkspace::WriteComputed(uint32_t id, const CZTValue& value, int32_t position,
                                  bool& handled) {
  handled = IsComputed(id) && id != kZTGWorkspace_ProjectFileName;
  if (!handled) return false;
  if (IsSingleValued(id) && position > 1) return false;
  switch (id) {
    case kZTGWorkspace_ProjectPath:
      SetProjectPath(value.GetType() == kValueTypeSymbol ? value.GetSymbol() : CZTStringPool::Empty());
      return true;
    case kZTGWorkspace_Locale:
      m_locale = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
      return true;
    case kZTGWorkspace_IsPropertyWindowVisible: m_propertyWindowVisible = value.GetBool(); return true;
    case kZTGWorkspace_IsNavigationWindowVisible: m_objectWindowVisible = value.GetBool(); return true;
    case kZTGWorkspace_IsMessageWindowVisible: m_messageWindowVisible = value.GetBool(); return true;
    case kZTGWorkspace_IsObjectBrowserWindowVisible: m_objectBrowserVisible = value.GetBool(); return true;
    case kZTGWorkspace_IsCustomMenu: m_customMenu = value.GetBool(); return true;
    case kZTGWorkspace_CharEncoding:
      return zt::SetThreadAnsiCodePage(static_cast<uint32_t>(value.GetInt4()));
    case kZTGWorkspace_DefaultFont: ApplyFontValue(value, *m_defaultFont); return true;
    case kZTGWorkspace_ExpressionEditorFont: ApplyFontValue(value, *m_expressionEditorFont); return true;
    case kZTGWorkspace_CurrentObject: {
      CZTObject* object = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
      m_currentObjectID = object ? object->GetObjectID() : -1;
      return true;
    }
    case kZTGWorkspace_LocaleNumberFormat:
    case kZTGWorkspace_LocaleDateFormat: {
      if (!m_locale) return false;
      const uint32_t field =
          id == kZTGWorkspace_LocaleDateFormat ? kLocaleDef_DateFormat : kLocaleDef_NumberFormat;
      const CZTValue number(CZTEnum(value.GetInt4()));
      return m_locale->GetValueCount(field) > 0 ? m_locale->ModifyPropertyValue(field, number, 1)
                                                : m_locale->PutPropertyValue(field, number, 1);
    }
    case kZTGWorkspace_LocaleDaysOfWeekFormat:
      return m_locale && m_locale->PutPropertyValue(kLocaleDef_DaysOfWeekFormat, value, position);
    case kZTGWorkspace_LocaleCurrencyFormatExpression:
      return m_locale && m_locale->PutPropertyValue(kLocaleDef_CurrencyFormatExpression, value, position);
    case kZTGWorkspace_GlobalViews:
      // The workspace takes the views object it is given; the first stays.
      return TakeableViews(value) && SetGlobalViews(ViewsOf(value));
    case kZTGWorkspace_ProjectViews:
      return TakeableViews(value) && InsertProjectViews(ViewsOf(value), position);
    default:
      // Palette, runtime locale name, the display language and the login
      // user: refused.
      return false;
  }
}

bool CZTGWorkspace::PutPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  bool handled = false;
  const bool result = WriteComputed(id, value, position, handled);
  return handled ? result : PutPropertyValueBase(id, value, position);
}

bool CZTGWorkspace::PutPropertyValueResolving(uint32_t id, const CZTValue& value, int32_t position) {
  bool handled = false;
  const bool result = WriteComputed(id, value, position, handled);
  return handled ? result : PutPropertyValueResolvingBase(id, value, position);
}

bool CZTGWorkspace::PutPropertyValueMove(uint32_t id, CZTValue& value, int32_t position) {
  bool handled = false;
  const bool result = WriteComputed(id, value, position, handled);
  if (!handled) return PutPropertyValueMoveBase(id, value, position);
  // A taken value leaves its source empty, as the store's moves do.
  if (result) value.Reset();
  return result;
}

bool CZTGWorkspace::PutPropertyValueMoveResolving(uint32_t id, CZTValue& value, int32_t position) {
  bool handled = false;
  const bool result = WriteComputed(id, value, position, handled);
  if (!handled) return PutPropertyValueMoveResolvingBase(id, value, position);
  // A taken value leaves its source empty, as the store's moves do.
  if (result) value.Reset();
  return result;
}

bool CZTGWorkspace::ModifyPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  switch (id) {
    case kZTGWorkspace_ProjectPath:
    case kZTGWorkspace_Locale:
    case kZTGWorkspace_LocaleNumberFormat:
    case kZTGWorkspace_LocaleDateFormat:
    case kZTGWorkspace_LocaleDaysOfWeekFormat:
    case kZTGWorkspace_LocaleCurrencyFormatExpression:
    case kZTGWorkspace_CurrentObject:
    case kZTGWorkspace_LocaleCodePage:
    case kZTGWorkspace_CharEncoding:
    case kZTGWorkspace_DefaultFont:
    case kZTGWorkspace_DisplayLanguage:
    case kZTGWorkspace_ExpressionEditorFont:
      break;
    case kZTGWorkspace_GlobalViews: case kZTGWorkspace_ProjectViews:
    case kZTGWorkspace_IsPropertyWindowVisible: case kZTGWorkspace_IsNavigationWindowVisible:
    case kZTGWorkspace_IsMessageWindowVisible: case kZTGWorkspace_IsCustomMenu:
    case kZTGWorkspace_ProjectFileName: case kZTGWorkspace_Palette:
    case kZTGWorkspace_IsObjectBrowserWindowVisible: case kZTGWorkspace_User:
      return false;
    default:
      return ModifyPropertyValueBase(id, value, position);
  }
  if (id == kZTGWorkspace_LocaleDaysOfWeekFormat || id == kZTGWorkspace_LocaleCurrencyFormatExpression) {
    if (position > 1 || !m_locale) return false;
    const uint32_t field = id == kZTGWorkspace_LocaleDaysOfWeekFormat ? kLocaleDef_DaysOfWeekFormat
                                                                      : kLocaleDef_CurrencyFormatExpression;
    return m_locale->ModifyPropertyValue(field, value, position);
  }
  bool handled = false;
  return WriteComputed(id, value, position, handled);
}

// ---------------------------------------------------------------------------
// Removals

bool CZTGWorkspace::RemovePropertyValue(uint32_t id, const CZTValue& value, bool firstOnly) {
  switch (id) {
    case kZTGWorkspace_ProjectPath:
      if (value.GetType() != kValueTypeSymbol || value.GetSymbol() != m_projectPath) return false;
      SetProjectPath(CZTStringPool::Empty());
      return true;
    case kZTGWorkspace_Locale:
      if (value.GetType() != kValueTypeObject || value.GetObject() != m_locale) return false;
      m_locale = SystemLocale();
      return true;
    case kZTGWorkspace_LocaleNumberFormat:
    case kZTGWorkspace_LocaleDateFormat:
    case kZTGWorkspace_LocaleDaysOfWeekFormat:
    case kZTGWorkspace_LocaleCurrencyFormatExpression:
    case kZTGWorkspace_CurrentObject:
    case kZTGWorkspace_CharEncoding:
      return RemovePropertyValueAt(id, 1, false);
    default:
      if (IsComputed(id)) return false;
      return RemovePropertyValueBase(id, value, firstOnly);
  }
}

bool CZTGWorkspace::RemovePropertyValueAt(uint32_t id, int32_t position, bool deleteObjects) {
  switch (id) {
    case kZTGWorkspace_ProjectPath:
    case kZTGWorkspace_Locale:
    case kZTGWorkspace_LocaleNumberFormat:
    case kZTGWorkspace_LocaleDateFormat:
    case kZTGWorkspace_LocaleDaysOfWeekFormat:
    case kZTGWorkspace_LocaleCurrencyFormatExpression:
      if (position > 1) return false;
      break;
    default:
      break;
  }
  switch (id) {
    case kZTGWorkspace_ProjectPath:
      SetProjectPath(CZTStringPool::Empty());
      return true;
    case kZTGWorkspace_Locale:
      m_locale = SystemLocale();
      return true;
    case kZTGWorkspace_CurrentObject:
      m_currentObjectID = -1;
      return true;
    case kZTGWorkspace_LocaleNumberFormat:
      return m_locale && m_locale->RemoveAllPropertyValues(kLocaleDef_NumberFormat, false);
    case kZTGWorkspace_LocaleDateFormat:
      return m_locale && m_locale->RemoveAllPropertyValues(kLocaleDef_DateFormat, false);
    case kZTGWorkspace_LocaleDaysOfWeekFormat:
      return m_locale && m_locale->RemoveAllPropertyValues(kLocaleDef_DaysOfWeekFormat, false);
    case kZTGWorkspace_LocaleCurrencyFormatExpression:
      return m_locale && m_locale->RemoveAllPropertyValues(kLocaleDef_CurrencyFormatExpression, false);
    case kZTGWorkspace_CharEncoding:
      // Going back to the display language's code page needs the
      // application settings.
      // Waits for CZTApplicationSettings.
      return false;
    default:
      if (IsComputed(id)) return false;
      return RemovePropertyValueAtBase(id, position, deleteObjects);
  }
}
