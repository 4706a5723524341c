// Whether a property of an object may be changed now, and optionally whether
// a particular new value may be stored there. The property window, the
// table windows, import, the automation setters and expression assignments
// ask it before they write; it changes nothing.
//
// The answer starts from the definition's read-only attribute and is then
// kept, narrowed or replaced by the rules of the object's class and of the
// property. The core judges its own objects (definitions, expression
// repositories, rights and display names); the layers above add the rules
// of their classes through IZTPropertyEditRules.
#pragma once

#include <cstdint>
#include <vector>

class CZTObject;
class CZTValue;

// The object may be null: only the definition is judged then. The new value
// may be null: no value check.
bool IsPropertyEditable(const CZTObject* object, uint32_t propertyID, const CZTValue* newValue);

// The code property and its aliases (the code-like ids of the business
// classes and user properties that alias the code).
bool IsCodeOrAliasPropertyID(uint32_t propertyID);

// Rules of one layer above the core for objects of its classes. Each method
// answers whether it decides the case; when it does, answer holds the
// decision.
class IZTPropertyEditRules {
 public:
  virtual ~IZTPropertyEditRules() = default;
  // A property that is no code property; base is the answer so far.
  virtual bool JudgeProperty(const CZTObject* object, uint32_t propertyID, bool base,
                             bool& answer) const = 0;
  // The code of the object.
  virtual bool JudgeCode(const CZTObject* object, bool& answer) const = 0;
  // Whether the object may be deleted as far as this layer's classes are
  // concerned (the code of most objects is editable only where they are).
  virtual bool JudgeDeletable(const CZTObject* object, bool& answer) const = 0;
  // The last word on an edit every rule allowed; false refuses.
  virtual bool AllowsEdit(const CZTObject* object, uint32_t propertyID) const = 0;
  // Whether the object's display text is composed, for this layer's classes.
  virtual bool JudgeComputedDisplayString(const CZTObject* /*object*/, bool& /*answer*/) const { return false; }
  // The class a container of this layer holds.
  virtual bool JudgeContainedClass(const CZTObject* /*container*/, int32_t& /*classNumber*/) const { return false; }
  // Whether a container that holds the class takes children now.
  virtual bool JudgeContainerTakesChildren(const CZTObject* /*container*/, int32_t /*contained*/,
                                           bool& /*answer*/) const {
    return false;
  }
};

// The rules installed so far, in order.
std::vector<IZTPropertyEditRules*> GetPropertyEditRules();

// Rules are asked in the order they were added; the first that decides
// wins. The caller keeps ownership.
void AddPropertyEditRules(IZTPropertyEditRules* rules);
void RemovePropertyEditRules(IZTPropertyEditRules* rules);
