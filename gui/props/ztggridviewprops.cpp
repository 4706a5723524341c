#include "gui/props/ztggridviewprops.h"

const std::type_info& CZTGGridViewProps::GetRuntimeClass() const { return typeid(CZTGGridViewProps); }

int32_t CZTGGridViewProps::GetClassID() const { return kClassNumber; }
