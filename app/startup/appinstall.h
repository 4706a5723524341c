// The application's start-up for the model: installs what the object core
// asks of the application (the program's name and version, the reopening
// state).
#pragma once

// Once per process; later calls do nothing.
void InstallAppLayer();
