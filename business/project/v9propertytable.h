// The property definitions that version-9 data was written with.
#pragma once

#include <cstdint>
#include <span>

struct V9PropertyDefEnumerator {
  int32_t number;
  const wchar_t* text;
};

struct V9PropertyDefRow {
  int32_t classNumber;  // the class whose class definition receives it
  uint16_t propertyID;
  int32_t valueType;
  const wchar_t* code;
  int32_t timeSpanUnit;  // -1: none set
  bool colourControl;    // shown with the colour control
  int32_t inverseID;     // -1: none
  int32_t objectPropertyID;  // of a code property: the object property it stands for; -1: none
  int32_t codePropertyID;    // of an object property: its code property; -1: none
  bool readOnly;
  int32_t enumFirst;  // slice of V9PropertyDefEnumerators()
  int32_t enumCount;
  // Class 30 keeps the reverse links of its n-th specification reference
  // (n = 1..4) apart from its own rows (0).
  int32_t specList;
};

std::span<const V9PropertyDefRow> V9PropertyDefRows();
std::span<const V9PropertyDefEnumerator> V9PropertyDefEnumerators();
