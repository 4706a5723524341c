// Containers that a few object-valued properties offer their values from
// and that only a higher layer can find (an integrated master's items or
// resources, by its instruction type; a window settings object's styles, by
// its organiser's category). CZTPropertyDef::GetReferenceContainer asks the
// finder registered for the property; without one the property offers no
// container.
#pragma once

#include <cstdint>

class CZTObject;

// The container for the holder of the property (context), or null.
using ReferenceContainerFinder = CZTObject* (*)(CZTObject* context);

// Registered at start-up, before definitions are used on several threads;
// a null finder takes the registered one away again.
void RegisterReferenceContainerFinder(uint32_t propertyID, ReferenceContainerFinder finder);
// The registered finder, or null.
ReferenceContainerFinder FindReferenceContainerFinder(uint32_t propertyID);
