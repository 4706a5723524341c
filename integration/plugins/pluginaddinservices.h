// The add-in services the object model calls (core/objmodel/addins), answered
// from the application's add-in state and the plug-in argument helpers.
#pragma once

// Installs the services for the process; called by the integration layer's
// install function.
void InstallPlugInAddInServices();
