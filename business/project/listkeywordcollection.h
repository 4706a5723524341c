// The business answers to the expression language's list keywords: the
// operations, pegs and instructions named by the class keywords, and the
// project's root specs and spec-change tables.
#pragma once

// Installs both; called once from InstallBusinessLayer.
void InstallListKeywordCollection();
