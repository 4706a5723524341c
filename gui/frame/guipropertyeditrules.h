// The editability rules of the workspace and of window, view, style and
// print settings that IsPropertyEditable (core/objmodel/rights/propertyeditable.h)
// asks.
#pragma once

// Done by the gui layer's start-up.
void InstallGuiPropertyEditRules();
