// The desktop model's start-up: registers its classes and installs the
// workspace services that the lower layers call upward.
#pragma once

// Once per process; later calls do nothing.
void InstallGuiLayer();
