// The business classes the object factory builds, registered once by the
// business layer's install function.
#pragma once

void RegisterBusinessObjectClasses();
