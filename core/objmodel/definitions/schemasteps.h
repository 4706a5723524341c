// Steps of the root's schema set-up that register definitions of the
// business and GUI classes: the layer that owns them installs them at
// start-up. A step not installed registers nothing.
#pragma once

class CZTRootObject;

enum class SchemaStep {
  kBasicFeatures,  // among the basic definitions
  kGuiSettings,    // after the last basic definitions
};

using SchemaStepRoutine = void (*)(CZTRootObject* root);

void InstallSchemaStep(SchemaStep step, SchemaStepRoutine routine);
void RunSchemaStep(SchemaStep step, CZTRootObject* root);
