// Whether reading a file that a newer version wrote may skip the warning
// about it: the application answers (a developer reopening a document of
// their own); without one installed the warning always shows.
#pragma once

using QuietNewerFileReopenCheck = bool (*)();
// Null removes the check.
void SetQuietNewerFileReopenCheck(QuietNewerFileReopenCheck check);
bool IsQuietNewerFileReopen();
