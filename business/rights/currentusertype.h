// Whether the current user of the active project holds the administrating
// user type (the project's own answer); true without an open project.
#pragma once

class CZTObject;

bool CurrentUserHasUserType();
// The project's custom menu (its child "CustomMenu"); null without one.
CZTObject* GetProjectCustomMenu();
