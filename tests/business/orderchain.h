// An order making a new item with one operation exploded from a new master
// (a child of the item): the chain that master, cache and assignment
// routines walk from an operation to its item and master.
#pragma once

#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/values/ztvalue.h"

struct OrderChain {
  CZTBOrder* order = nullptr;
  CZTBWork* work = nullptr;
  CZTBItem* item = nullptr;
  CZTObject* master = nullptr;
};

inline OrderChain MakeOrderChain(CZTObject* project, const wchar_t* code) {
  OrderChain chain;
  chain.item = new CZTBItem(code);
  CZTObject::LinkChild(project, chain.item);
  chain.master = new CZTObject(L"BOM", kZTBMaster);
  CZTObject::LinkChild(chain.item, chain.master);
  chain.order = new CZTBOrder(code);
  CZTObject::LinkChild(project, chain.order);
  chain.order->PutPropertyValue(kOrderProp_Item, CZTValue(static_cast<CZTObject*>(chain.item)), 0);
  chain.work = new CZTBWork(code);
  chain.work->SetWorkType(kWorkTypeOperation);
  CZTObject::LinkChild(chain.order, chain.work);
  chain.work->SetMaster(chain.master);
  auto* output = new CZTBOutputWorkInstruction();
  chain.work->AddOutputInstruction(output);
  output->SetItem(chain.item, true);
  return chain;
}
