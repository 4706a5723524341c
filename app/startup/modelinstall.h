// Start-up of the model: each layer above the object core installs what the
// layers below it call upward, lowest first. The program, the tests, the
// fuzz targets and the benchmarks call it before anything else.
#pragma once

// Once per process; later calls do nothing.
void InstallModelLayers();
