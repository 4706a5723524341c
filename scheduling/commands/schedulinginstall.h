// The scheduling layer's start-up: registers its command classes and
// installs what the lower layers call upward.
#pragma once

// Once per process; later calls do nothing.
void InstallSchedulingLayer();
