#include "core/objmodel/objects/objectclassregistration.h"

#include <mutex>

#include "core/objmodel/definitions/classtable.h"
#include "core/objmodel/objects/ztchildindex.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/vexpressionproperty.h"
#include "core/objmodel/definitions/vindirectproperty.h"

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
    RegisterExpressionFunctionClasses();
  });
}
