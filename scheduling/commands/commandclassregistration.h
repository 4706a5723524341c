// The command classes the object factory builds, registered once by the
// scheduling layer's install function.
#pragma once

void RegisterSchedulingCommandClasses();
