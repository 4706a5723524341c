// The application's multi-thread flag. Shared structures (string pool, id
// table, object locks) take their locks only while it is set, so the
// single-threaded common case pays nothing.
#pragma once

// False until the application settings turn it on.
bool IsMultiThreadMode();
void SetMultiThreadMode(bool on);
