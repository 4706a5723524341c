#include "core/objmodel/definitions/ztvirtualproperty.h"

CZTVirtualProperty::~CZTVirtualProperty() = default;

int32_t CZTVirtualProperty::GetValueCount(CZTObject* /*object*/) { return 1; }
