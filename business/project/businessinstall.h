// The business layer's start-up: registers its classes with the object
// factory and installs what the object core calls upward through
// interfaces, hooks and registries.
#pragma once

// Once per process; later calls do nothing.
void InstallBusinessLayer();
