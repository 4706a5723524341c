// The desktop model's classes the object factory builds (workspace, window
// settings), registered once by the gui layer's install function.
#pragma once

void RegisterGuiObjectClasses();
