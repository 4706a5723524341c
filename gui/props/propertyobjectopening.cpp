#include "gui/props/propertyobjectopening.h"

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/userinterface.h"

namespace {

constexpr int32_t kOpenMessageClass = 10;
constexpr int32_t kOpenEvalResultClass = 143;
constexpr int32_t kOpenAnyClass = 0xFFFF;
constexpr uint32_t kOpenResultTitle = 26024;

IZTPropertyObjectOpener*& Opener() {
  static IZTPropertyObjectOpener* opener = nullptr;
  return opener;
}

void CollectLinkedObjects(CZTObject* object, uint32_t id, int32_t index, std::vector<CZTObject*>& out) {
  std::vector<CZTValue> values;
  object->GetPropertyValues(id, values);
  for (size_t i = 0; i < values.size(); ++i) {
    if (index != -1 && static_cast<int32_t>(i) + 1 != index) continue;
    if (CZTObject* target = values[i].GetObject()) out.push_back(target);
  }
}

enum class ResultWindow { kNone, kPlain, kStyled, kDocked };

struct ResultRow {
  uint32_t count;
  uint32_t text;
  uint32_t list;
  int32_t cls;
  ResultWindow window;
};

constexpr ResultRow kResultRows[] = {
    {1717, 1718, 1718, 16, ResultWindow::kPlain},   {1719, 1720, 1720, 16, ResultWindow::kPlain},
    {1721, 1722, 1722, 16, ResultWindow::kPlain},   {1723, 1724, 1724, 16, ResultWindow::kPlain},
    {1725, 1726, 1726, 16, ResultWindow::kPlain},   {1727, 1728, 1728, 16, ResultWindow::kPlain},
    {1738, 1739, 1739, 16, ResultWindow::kStyled},  {1740, 1741, 1741, 15, ResultWindow::kPlain},
    {1742, 1743, 1743, 15, ResultWindow::kPlain},   {1744, 1745, 1745, 15, ResultWindow::kStyled},
    {1746, 1747, 1747, 15, ResultWindow::kStyled},  {1748, 1749, 1749, 15, ResultWindow::kStyled},
    {1750, 1751, 1751, 15, ResultWindow::kStyled},  {1767, 1768, 1768, 15, ResultWindow::kStyled},
    {1756, 1827, 2584, 15, ResultWindow::kStyled},  {1757, 1828, 2585, 15, ResultWindow::kStyled},
    {1759, 1830, 2586, 15, ResultWindow::kStyled},  {1760, 1831, 2587, 15, ResultWindow::kStyled},
    {1729, 1730, 1730, 16, ResultWindow::kDocked},  {1731, 1732, 1732, 16, ResultWindow::kDocked},
    {1733, 1734, 1734, 16, ResultWindow::kDocked},  {1735, 1837, 1718, 16, ResultWindow::kDocked},
    {1736, 1838, 1720, 16, ResultWindow::kDocked},  {1737, 1839, 1722, 16, ResultWindow::kDocked},
    {1752, 1823, 1720, 16, ResultWindow::kDocked},  {1753, 1824, 2580, 16, ResultWindow::kDocked},
    {1754, 1825, 2581, 16, ResultWindow::kDocked},  {1755, 1826, 0, 14, ResultWindow::kDocked},
    {1832, 1832, 0, 14, ResultWindow::kDocked},     {1763, 1763, 0, 14, ResultWindow::kDocked},
    {1764, 1834, 0, 14, ResultWindow::kDocked},     {1765, 1835, 2582, 14, ResultWindow::kDocked},
    {1766, 1836, 2583, 14, ResultWindow::kDocked},
};

}  // namespace

void SetPropertyObjectOpener(IZTPropertyObjectOpener* opener) { Opener() = opener; }

void OpenSchedEvalResultDetail(CZTObject* result, uint32_t propertyID) {
  if (result == nullptr) return;
  const ResultRow* row = nullptr;
  for (const ResultRow& each : kResultRows)
    if (each.count == propertyID || each.text == propertyID) row = &each;
  if (row == nullptr) return;
  if (row->window == ResultWindow::kDocked) {
    // The docked table-and-chart window is set up from the category's
    // default style, with the measure's columns and sort.
    // Waits for CZTGTableTimeChartProps.
    Logger::Instance().Print(2, L"Opening the detail of evaluation result %u waits for CZTGTableTimeChartProps",
                             propertyID);
    return;
  }
  std::vector<CZTObject*> objects;
  CollectLinkedObjects(result, row->list, -1, objects);
  IZTPropertyObjectOpener* opener = Opener();
  if (objects.empty() || opener == nullptr) return;
  CZTValue name(GetPropertyDisplayName(row->count, 2));
  opener->OpenTitledWindow(objects, row->cls, FormatLangMessage1(kOpenResultTitle, name),
                           row->window == ResultWindow::kStyled);
}

void OpenPropertyObjects(CZTObject* object, uint32_t propertyID, int32_t index) {
  if (object == nullptr) return;
  IZTPropertyObjectOpener* opener = Opener();
  const int32_t cls = object->GetClassNumber();
  if (cls == kOpenMessageClass) {
    if (propertyID != 62 && propertyID != 64) return;
    // Messages with details show them; others open what they name.
    // Waits for CZTMessage::HasDetails.
    Logger::Instance().Print(2, L"Opening a message waits for CZTMessage::HasDetails");
    return;
  }
  if (cls == kOpenEvalResultClass) {
    OpenSchedEvalResultDetail(object, propertyID);
    return;
  }
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* def = root != nullptr ? root->GetPropertyDef(propertyID, true, true) : nullptr;
  // An editable reference is chosen in its row, not opened.
  if (def == nullptr || def->GetValueType() != kValueTypeObject || IsPropertyEditable(object, propertyID, nullptr))
    return;
  std::vector<CZTObject*> objects;
  CollectLinkedObjects(object, propertyID, index, objects);
  if (objects.empty() || opener == nullptr) return;
  opener->OpenWindowForObjects(objects, kOpenAnyClass, zt::GetUserInterface()->IsShiftKeyDown());
}
