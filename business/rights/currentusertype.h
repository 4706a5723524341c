// Whether the current user holds the administrating user type: the login
// user's UserType is Yes (1). A project without a login user (not connected
// to the data server) counts as administrated by its user.
#pragma once

class CZTObject;

bool CurrentUserHasUserType();
// The project's custom menu (its child "CustomMenu"); null without one.
CZTObject* GetProjectCustomMenu();
