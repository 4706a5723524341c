// The answers the version-9 records of the object core need about the
// active project's resources and works (core/objmodel/v9/v9resourcelookup.h).
#pragma once

// Installs the look-up; done by the business layer's start-up.
void InstallV9ResourceLookup();
