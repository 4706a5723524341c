#include "core/objmodel/objectclassregistration.h"

#include <mutex>

#include "core/objmodel/classtable.h"
#include "core/objmodel/ztchildindex.h"
#include "core/objmodel/ztclassdef.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztmessage.h"
#include "core/objmodel/ztobjectfactory.h"
#include "core/objmodel/ztpropertydef.h"
#include "core/objmodel/vexpressionproperty.h"
#include "core/objmodel/vindirectproperty.h"

void RegisterCoreObjectClasses() {
  CZTObjectFactory::RegisterCodeClass<CZTClassDef>(kZTOClassDef, "CZTClassDef");
  CZTObjectFactory::RegisterCodeClass<CZTPropertyDef>(kZTOPropertyDef, "CZTPropertyDef");
  CZTObjectFactory::RegisterCodeClass<CZTMessage>(kZTOMessage, "CZTMessage");
  CZTObjectFactory::RegisterCodeClass<CZTChildIndex>(kClassNumberChildIndex, "CZTChildIndex");
  CZTObjectFactory::RegisterCodeClass<CZTVIndirectProperty>(CZTVIndirectProperty::kClassNumber,
                                                         "CZTVIndirectProperty");
  CZTObjectFactory::RegisterCodeClass<CZTVExpressionProperty>(CZTVExpressionProperty::kClassNumber,
                                                           "CZTVExpressionProperty");
}

void RegisterObjectClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterCoreObjectClasses();
    RegisterBusinessObjectClasses();
    RegisterExpressionFunctionClasses();
    RegisterSchedulingCommandClasses();
    RegisterGuiObjectClasses();
  });
}
