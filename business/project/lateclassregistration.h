// Registration of the result and data classes, the repositories, the spec
// the sales plan and the master and purchase use instructions with the
// object factory.
#pragma once

void RegisterLateObjectClasses();
