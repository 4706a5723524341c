// The name under which the project save command puts aside a file whose save
// failed: "<folder>/<base>-SaveError-NN.<extension>".
#pragma once

#include <string>

// True when a free name was found and placed in `out`; false, with `out`
// untouched, when the file is missing or empty or no free name is left.
bool MakeSaveErrorFileName(const std::wstring& path, std::wstring& out);
