// The workspace of the open document (class 40): the document's display
// settings as properties of the model, the status-bar text stack, the state
// of the property window, and the document's undo manager and change batch.
// It is the root's child "Workspace", saved and read with the project.
//
// Several of its properties are not kept in the value store but in fields
// of the workspace or of its locale definition; the property overrides
// serve, accept and remove them. Windows, views, panes, palettes and layouts
// join when the desktop layer has them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/root/ztusynchro.h"
#include "platform/logfont.h"

class ClipContext;
class CZTBProject;
class CZTCommandManager;
class CZTExpressionCategoryTable;
class CZTFont;
class CZTGViews;
class CZTRootObject;
class CZTSynchroChangeSet;
class CZTValueRecord;

class CZTGWorkspace : public CZTObject, public CZTUSynchro_MultiConvention {
 public:
  // Handler of object changes (kind 2): the workspace's reaction.
  class CSynchro_Object : public CZTGSynchro_Object {
   public:
    explicit CSynchro_Object(CZTGWorkspace* workspace) : CZTGSynchro_Object(workspace) {}
    bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override;
  };
  // Handler of window events (kind 1): every event is allowed; the window
  // concerned is going away.
  class CSynchro_Window : public CZTGSynchro_Window {
   public:
    explicit CSynchro_Window(CZTGWorkspace* workspace) : workspace_(workspace) {}
    bool OnWindowSynchro(CZTGWindow* window) override { return OnWindowDestroyed(window); }
    bool OnWindowQuery(CZTGWindow*) override { return true; }
    bool OnWindowDestroyed(CZTGWindow* window);
    CZTGWorkspace* GetWorkspace() const { return workspace_; }

   private:
    CZTGWorkspace* workspace_;  // not owned
  };

  // Object id of the document's workspace.
  static constexpr int32_t kObjectID = 8;
  // Number of the computed properties listed ahead of the base list.
  static constexpr int32_t kComputedPropertyCount = 20;

  explicit CZTGWorkspace(const wchar_t* code);
  CZTGWorkspace(InternedString code, InternedCodeTag);
  ~CZTGWorkspace() override;

  // The workspace of a new document: made through the root with object id
  // 8, appended to the root's children, its locale the project's "System
  // Locale", its undo manager and change batch installed as the open
  // document's. Null when the root cannot make it.
  static CZTGWorkspace* CreateForDocument(const wchar_t* code);

  // ---- CZTObject ------------------------------------------------------------
  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // ---- Fields served as properties ------------------------------------------------
  InternedString GetProjectPath() const { return m_projectPath; }
  // Stores the path; an existing folder becomes the current directory.
  void SetProjectPath(InternedString path);
  // The locale definition whose formats the workspace uses (may be null).
  CZTObject* GetLocale() const { return m_locale; }
  void SetLocale(CZTObject* locale) { m_locale = locale; }
  const LOGFONTW& GetDefaultFont() const;
  // All zero for a workspace made with an interned code (it has no list font).
  const LOGFONTW& GetListFont() const;
  const LOGFONTW& GetExpressionEditorFont() const;
  // Object id of the property window's object, -1 for none.
  int32_t GetCurrentObjectID() const { return m_currentObjectID; }
  // The property window's object; null when none or when it no longer exists.
  CZTObject* GetPropertyWindowObject() const;
  bool GetCustomMenu() const { return m_customMenu; }
  // The property-organiser properties, in the organiser's order.
  const std::vector<int32_t>& GetOrganizerPropertyIds() const { return m_organizerPropertyIds; }

  // ---- Status-bar texts: the top of the stack is shown --------------------------------
  void PushStatusText(const std::wstring& text);
  void PushStatusTextById(uint32_t stringID);
  // Nothing on an empty stack; with show, the new top is shown.
  void PopStatusText(bool show);
  // The stack becomes the one text.
  void SetStatusText(const std::wstring& text);
  // Replaces the top text (pushes it on an empty stack) and shows it.
  void ReplaceStatusText(const std::wstring& text);
  void SetTopStatusText(const std::wstring& text) { ReplaceStatusText(text); }
  void ClearStatusTexts();
  void ShowStatusText() const;
  const std::vector<std::wstring>& GetStatusTexts() const { return m_statusTexts; }

  // ---- Display settings --------------------------------------------------------------
  // The locale definition's date order (1 month first, 2 day first, other
  // year first) and number format (1 decimal comma); 0 without locale.
  int32_t GetValueFormatOption1() const;
  int32_t GetValueFormatOption2() const;
  // Locale identifier for text orderings and formatting by pattern.
  uint32_t GetLocaleID() const;
  int32_t GetOperationMode() const;
  // The application's display language.
  static int32_t GetDisplayLanguage();
  int32_t GetDefaultWindowTabType() const;
  int32_t GetCountry() const;
  bool IsNationalHolidayDownloadOn() const;
  int32_t GetMaxObjectsShownInComboBox() const;
  int32_t GetNumBackupFiles() const;
  InternedString GetBackupFolderPath() const;
  bool SetBackupFolderPath(InternedString path);  // direct
  bool SetNumBackupFiles(int32_t count);          // direct
  // The stored expression, else (with useDefault) the definition's default;
  // borrowed.
  CZTValueRecord* GetParamComboFilterExpr(bool useDefault) const;
  // A null expression removes the stored one; true when there was none.
  bool SetParamComboFilterExpr(CZTValueRecord* expression);

  // ---- Typed settings ------------------------------------------------------------------
  int32_t GetSaveModified() const;
  bool SetSaveModified(int32_t value);
  int32_t GetSimpleRenderMode() const;
  bool SetSimpleRenderMode(int32_t value);
  int32_t GetStringDisplayMethod() const;
  bool SetStringDisplayMethod(int32_t value);
  int32_t GetStyleTabLocation() const;
  bool SetStyleTabLocation(int32_t location);  // direct; 2485 follows undoably
  int32_t GetWorkbookTabLocation() const;
  bool SetWorkbookTabLocation(int32_t location);  // direct; 485 follows
  bool GetWorkbookMode() const;
  bool SetWorkbookMode(bool on);  // direct
  int32_t GetTableInstanceType() const;
  bool SetTableInstanceType(int32_t value);
  InternedString GetUserName() const;
  bool SetUserName(InternedString name);
  int32_t GetZoomMethod() const;
  bool SetZoomMethod(int32_t value);
  InternedString GetStyleXMLFolderPath() const;
  bool SetOperationMode(int32_t mode);
  int32_t GetLastSettingExpressionDialogTableTab() const;
  bool SetLastSettingExpressionDialogTableTab(int32_t tab);
  bool GetLastSettingExpressionDialogMore() const;
  bool SetLastSettingExpressionDialogMore(bool on);
  bool GetLastSettingExpressionDialogRepName() const;
  bool SetLastSettingExpressionDialogRepName(bool on);
  bool SetLocaleDateFormat(int32_t format);
  bool SetLocaleNumberFormat(int32_t format);

  static wchar_t GetObjectPathSeparator() { return L':'; }
  bool IsMenuManagementOn() const;
  bool IsMenuManagementOff() const;
  bool IsStyleManagementOn() const;
  bool IsStyleManagementOff() const;
  static bool IsStyleApplicable() { return true; }

  // ---- Fonts ---------------------------------------------------------------------------
  // The target becomes the list font (or the default font) at the size.
  void MakeListFont(CZTFont& target, int32_t pointSize) const;
  void MakeFontFromDefault(CZTFont& target, int32_t pointSize) const;

  // ---- Colours of the standard style tabs -------------------------------------------------
  // Reads properties 4344 and 4345 into the maps (which are not emptied first).
  void LoadStandardStyleTabColors();
  // Rewrites the two properties from the maps, undoably.
  void SaveStandardStyleTabColors();
  void SetStandardStyleTabBackgroundColor(int32_t category, InternedString containerCode,
                                          int32_t styleID, int32_t color);
  void SetStandardStyleTabTextColor(int32_t category, InternedString containerCode,
                                    int32_t styleID, int32_t color);
  // The colours by key ("category:container:styleID").
  const std::map<std::wstring, int32_t>& GetStyleTabBackgroundColors() const {
    return m_styleTabBackgroundColors;
  }
  const std::map<std::wstring, int32_t>& GetStyleTabTextColors() const {
    return m_styleTabTextColors;
  }

  // ---- The document's services -------------------------------------------------------------
  CZTCommandManager* GetOwnCommandManager() const { return m_commandManager.get(); }
  CZTSynchroBatch* GetOwnSynchroBatch() const { return m_synchroBatch.get(); }
  // Makes this workspace's undo manager and change batch the open
  // document's (GetCommandManager, GetSynchroBatch).
  void InstallDocumentServices();
  // Where expressions of each category are used; lives as long as the workspace.
  CZTExpressionCategoryTable* GetExpressionCategoryTable() const { return m_expressionCategoryTable.get(); }
  // What a copy from this document tells the paste, and what a paste into
  // it learns; lives as long as the workspace.
  ClipContext* GetClipContext() const { return m_clipContext.get(); }

  // ---- Observer node -----------------------------------------------------------------------
  // Each makes a handler node that refers back to this workspace, unlinked
  // and unregistered.
  virtual CZTUSynchro* CreateWindowSynchro();
  virtual CZTUSynchro* CreateObjectSynchro();
  // Makes both handler nodes and registers them (objects kind 2, windows
  // kind 1); nothing once they exist.
  void CreateSynchroNodes();
  CZTUSynchro* GetObjectSynchro() const { return m_objectSynchro.get(); }
  CZTUSynchro* GetWindowSynchro() const { return m_windowSynchro.get(); }
  // The reaction to a broadcast of changed objects; true passes it on.
  bool OnObjectsChanged(CZTSynchroChangeSet* changeSet);
  // Clears the views' refreshed-in-this-broadcast mark, at each broadcast.
  void ClearRefreshMarks();
  // Closes the windows of every views object through its hub, once per
  // window; true when none is left (a window may refuse).
  bool CloseWindows();

  // ---- Deletions that wait for the next broadcast -----------------------------------------
  // Queues the objects to delete and those to take out of the root's id
  // table; with the lists detached (a flush or the destructor runs) the
  // objects are deleted at once.
  void AddDeferredDeletions(const std::vector<CZTObject*>& objects,
                            const std::vector<CZTObject*>& unregister);
  // Deletes the queued objects in queue order; the root is not called when
  // nothing waits.
  void FlushDeferredDeletions();
  size_t GetDeferredDeletionCount() const;
  // A window closed while a broadcast walks the windows; it is deleted with
  // the deferred objects (before them).
  void AddDeferredWindowDeletion(CZTGWindow* window);
  size_t GetDeferredWindowDeletionCount() const;

  // ---- Views objects (owned) -----------------------------------------------------------------
  // Object id of a project's views object.
  static constexpr int32_t kProjectViewsObjectID = 995006;
  // Served as properties 301 and 302 (a file's views objects arrive there);
  // removals are refused. Each views object taken is linked below the
  // workspace's node for object changes and unlinked before it is deleted.
  // A views object is held once: one already held is never taken again.
  CZTGViews* GetGlobalViews() const { return m_globalViews.get(); }
  // Taken only while none is set (the first one stays); false otherwise.
  bool SetGlobalViews(CZTGViews* views);
  void AddProjectViews(CZTGViews* views);
  // Inserts at the 1-based position; 0 or count+1 appends; further out is
  // refused.
  bool InsertProjectViews(CZTGViews* views, int32_t position);
  // A list of views objects read from a file: all taken, or none.
  bool PutPropertyValueList(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) override;
  bool PutPropertyValueListMove(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) override;
  // The document's set-up of a project's windows: a views object "Views"
  // (registered, object id 995006) for the project, added to the project
  // views. Null without root or project, or when the object cannot be made.
  CZTGViews* SetupProjectViews(CZTBProject* project);
  // The first project views object of the root's current project (one
  // without project counts as the current project's); null without project.
  CZTGViews* GetCurrentViews() const;

 private:
  void Construct(bool withListFont, bool scaledEditorFont);
  void UnlinkFromRootNode();
  void LinkViews(CZTGViews* views);
  static CZTGViews* ViewsOf(const CZTValue& value);
  bool HoldsViews(const CZTGViews* views) const;
  bool TakeableViews(const CZTValue& value) const;
  bool PutViewsList(uint32_t id, std::vector<CZTValue>& values, int32_t position);
  void DropViews(std::unique_ptr<CZTGViews>& views);
  bool IsComputed(uint32_t propertyID) const;
  bool ReadComputed(uint32_t propertyID, CZTValue& value, int32_t position) const;
  // The write rules of the computed ids; handled is false for other ids.
  bool WriteComputed(uint32_t propertyID, const CZTValue& value, int32_t position, bool& handled);
  bool SetEnumDirect(uint32_t propertyID, int32_t value);
  bool SetBoolDirect(uint32_t propertyID, bool value);
  static void ApplyFontValue(const CZTValue& value, CZTFont& font);

  InternedString m_projectPath;
  CZTObject* m_locale = nullptr;  // not owned
  // Fonts are lent to the values that read them, so they stay owned here.
  std::unique_ptr<CZTFont> m_defaultFont;
  std::unique_ptr<CZTFont> m_listFont;
  std::unique_ptr<CZTFont> m_expressionEditorFont;
  std::vector<std::wstring> m_statusTexts;
  int32_t m_currentObjectID = -1;
  std::unique_ptr<CZTCommandManager> m_commandManager;
  std::unique_ptr<CZTSynchroBatch> m_synchroBatch;
  std::unique_ptr<CZTExpressionCategoryTable> m_expressionCategoryTable;
  std::unique_ptr<ClipContext> m_clipContext;
  std::unique_ptr<CZTGViews> m_globalViews;
  std::vector<std::unique_ptr<CZTGViews>> m_projectViews;
  bool m_propertyWindowVisible = false;
  bool m_objectWindowVisible = false;
  bool m_messageWindowVisible = false;
  bool m_objectBrowserVisible = false;
  bool m_customMenu = false;
  std::vector<int32_t> m_organizerPropertyIds;
  std::unique_ptr<CZTUSynchro> m_objectSynchro;
  std::unique_ptr<CZTUSynchro> m_windowSynchro;
  // The root whose node links this one; the link goes with the workspace.
  CZTRootObject* m_synchroRoot = nullptr;
  // Detached while a flush deletes, so deletions it triggers are not added
  // to the lists being walked.
  std::unique_ptr<std::vector<CZTObject*>> m_deferredDeletions;
  std::unique_ptr<std::vector<CZTObject*>> m_deferredUnregistrations;
  std::vector<CZTGWindow*> m_deferredWindows;  // owned
  mutable std::recursive_mutex m_deferredLock;
  // Sorted by key, so the saved values come out in the same order each time.
  std::map<std::wstring, int32_t> m_styleTabBackgroundColors;
  std::map<std::wstring, int32_t> m_styleTabTextColors;
};

// The workspace of a root child, null when the object is none.
CZTGWorkspace* ToWorkspace(CZTObject* object);
