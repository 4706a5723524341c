#include "gui/props/propertyobjectopening.h"

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

constexpr uint32_t kFixedLinks = 50030;
constexpr uint32_t kFreeLinks = 50031;
constexpr uint32_t kPurchaseOrders = 1717;
constexpr uint32_t kPurchaseOrderList = 1718;

class RecordingOpener : public IZTPropertyObjectOpener {
 public:
  void OpenWindowForObjects(const std::vector<CZTObject*>& objects, int32_t classNumber, bool) override {
    opened = objects;
    openedClass = classNumber;
  }
  void OpenTitledWindow(const std::vector<CZTObject*>& objects, int32_t classNumber, InternedString,
                        bool styled) override {
    opened = objects;
    openedClass = classNumber;
    openedStyled = styled;
  }
  std::vector<CZTObject*> opened;
  int32_t openedClass = -1;
  bool openedStyled = true;
};

class PropertyObjectOpeningTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    WorkspaceFixture::SetUp();
    root->LookupOrCreateClassDef(143, CZTStringPool::Instance().Intern(L"SchedEvalResult"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Fixed", kFixedLinks, kValueTypeObject, true, true);
    root->RegisterPropertyDef(def, L"Free", kFreeLinks, kValueTypeObject, true, false);
    root->RegisterPropertyDef(def, L"NumPurchaseOrders", kPurchaseOrders, kValueTypeInt4, false, true);
    root->RegisterPropertyDef(def, L"PurchaseOrderList", kPurchaseOrderList, kValueTypeObject, true, true);
    for (const wchar_t* code : {L"a", L"b"}) {
      auto* target = new CZTObject(code, kZTOObject);
      CZTObject::LinkChild(project, target);
      targets.push_back(target);
    }
    SetPropertyObjectOpener(&opener);
  }
  void TearDown() override {
    SetPropertyObjectOpener(nullptr);
    WorkspaceFixture::TearDown();
  }
  RecordingOpener opener;
  std::vector<CZTObject*> targets;
};

TEST_F(PropertyObjectOpeningTest, ReadOnlyReferencesOpenTheirObjects) {
  CZTObject holder(L"H", kZTOObject);
  for (CZTObject* target : targets) {
    holder.PutPropertyValue(kFixedLinks, CZTValue(target), 0);
    holder.PutPropertyValue(kFreeLinks, CZTValue(target), 0);
  }
  OpenPropertyObjects(&holder, kFixedLinks, -1);
  EXPECT_EQ(opener.opened, targets);
  EXPECT_EQ(opener.openedClass, 0xFFFF);
  OpenPropertyObjects(&holder, kFixedLinks, 2);
  EXPECT_EQ(opener.opened, std::vector<CZTObject*>{targets[1]});
  // An editable reference is not opened.
  opener.opened.clear();
  OpenPropertyObjects(&holder, kFreeLinks, -1);
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(PropertyObjectOpeningTest, EvaluationCountsOpenTheObjectsCounted) {
  CZTObject result(L"R", 143);
  OpenPropertyObjects(&result, kPurchaseOrders, -1);
  EXPECT_TRUE(opener.opened.empty());  // an empty list opens nothing
  result.PutPropertyValue(kPurchaseOrderList, CZTValue(targets[0]), 0);
  OpenPropertyObjects(&result, kPurchaseOrders, -1);
  EXPECT_EQ(opener.opened, std::vector<CZTObject*>{targets[0]});
  EXPECT_EQ(opener.openedClass, 16);
  EXPECT_FALSE(opener.openedStyled);
}

}  // namespace
