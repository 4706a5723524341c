// Giving a command its own copies of the evaluation objects it owns through
// object lists: resource evaluations (Command_ResEval) and the dispatching
// rules of the dispatch-order director with their keys. A plain copy of the
// command's values would only share the references.
#pragma once

#include <cstdint>

class CZTSynchroChangeSet;
class IZTPCommand;

inline constexpr uint32_t kResEval_Owner = 778;
inline constexpr uint32_t kOptDispatchingRule_Owner = 1589;
inline constexpr uint32_t kOptDispatchingRule_DispKey = 1590;
inline constexpr uint32_t kOptDispatchingKey_Owner = 1547;
inline constexpr int32_t kClassNumberResEval = 89;
inline constexpr int32_t kClassNumberOptDispatchingRule = 137;
inline constexpr int32_t kClassNumberOptDispatchingKey = 132;

// Each position i of the source's list gets a fresh copy at position i of
// the target's (replacing what is there, else appended), owned by the
// target. The change set and the undo flag go to every edit unchanged.
void CopyResourceEvaluations(IZTPCommand* source, IZTPCommand* target,
                             CZTSynchroChangeSet* changeSet, bool undoable);
// The same for dispatching rules; each copied rule gets copies of the
// source rule's keys, owned by the new rule.
void CopyDispatchingRules(IZTPCommand* source, IZTPCommand* target,
                          CZTSynchroChangeSet* changeSet, bool undoable);
