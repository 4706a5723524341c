// The integration layer's start-up: installs the plug-in and add-in services
// that the lower layers call upward.
#pragma once

// Once per process; later calls do nothing.
void InstallIntegrationLayer();
