// Makes an object of the class that a class number stands for, gives it its
// id and registers it. The archive readers recreate every stored object
// through it, so the number-to-class mapping (classtable.h) is a file-format
// contract.
//
// Each subsystem plugs the constructors of its classes into the rows of the
// class table with RegisterClass, from its own registration function (see
// objectclassregistration.h); a row whose class has not been plugged in yet
// gives no object rather than an object of the wrong class.
#pragma once

#include <cstdint>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTObjectFactory {
 public:
  // Constructors as the factory calls them: the code, and the class number
  // asked for (used by the classes whose constructor takes one).
  using TextConstructor = CZTObject* (*)(const wchar_t* code, int32_t classNumber);
  using InternedConstructor = CZTObject* (*)(InternedString code, int32_t classNumber);

  // Makes sure every subsystem's classes are registered (once per process).
  CZTObjectFactory();
  virtual ~CZTObjectFactory() = default;

  // The new object, or null when the class may not or cannot be created.
  CZTObject* CreateObject(const wchar_t* code, int32_t classID, bool assignID, int32_t objectID,
                          bool registerID);
  CZTObject* CreateObjectInterned(InternedString code, int32_t classID, bool assignID,
                                  int32_t objectID, bool registerID);
  bool CanCreate(int32_t classID, int32_t objectID) const;

  // Plugs a class into its row. Refused (false, logged) when the number has
  // no row of its own class (no row, a refused row, a row of CZTObject), when
  // the class name is not the row's, or when other constructors already
  // occupy the row. Registering the same constructors again is harmless.
  // Registration happens at start-up, before any object is created.
  static bool RegisterClass(int32_t classNumber, const char* className, TextConstructor text,
                            InternedConstructor interned);
  // Whether a creation of the number can build its class: true for numbers
  // that take the plain path (CZTObject rows, numbers without row, user
  // classes) and for rows whose class is registered.
  static bool IsClassAvailable(int32_t classNumber);

  // Registration helpers for the two constructor shapes of the model.
  template <class T>
  static bool RegisterCodeClass(int32_t classNumber, const char* className) {
    return RegisterClass(
        classNumber, className,
        [](const wchar_t* code, int32_t) -> CZTObject* { return new T(code); },
        [](InternedString code, int32_t) -> CZTObject* { return new T(code, kInternedCode); });
  }
  template <class T>
  static bool RegisterNumberedClass(int32_t classNumber, const char* className) {
    return RegisterClass(
        classNumber, className,
        [](const wchar_t* code, int32_t number) -> CZTObject* { return new T(code, number); },
        [](InternedString code, int32_t number) -> CZTObject* {
          return new T(code, number, kInternedCode);
        });
  }

 private:
  // InternedString is a pooled const wchar_t*, so the code's form is told
  // by the template argument, not by its type.
  template <bool kInterned>
  CZTObject* Create(const wchar_t* code, int32_t classID, bool assignID, int32_t objectID, bool registerID);
  CZTObject* Finish(CZTObject* object, bool assignID, int32_t objectID, bool registerID);
};
