// The editability rules of the business classes (orders, resources,
// operations, masters and override calendars) that IsPropertyEditable
// (core/objmodel/rights/propertyeditable.h) asks.
#pragma once

// Done by the business layer's start-up.
void InstallBusinessPropertyEditRules();
