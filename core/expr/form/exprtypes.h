// The numbers of the expression language: token kinds, time units, token
// flag bits, compile and evaluation result codes, print styles. Compiled
// forms, archives and peers depend on every value: never renumber.
#pragma once

#include <cstdint>

// Token kinds. Stored as a signed byte in tokens and operands; the
// interpreter dispatches on them.
struct TokenKind {
  enum : int8_t {
    NOVALUE = -2,  // operands only
    VALUE = -1,    // operands only
    PLUS = 0,
    MINUS = 1,
    MUL = 2,
    DIV = 3,
    LPAREN = 4,
    RPAREN = 5,
    NUM = 6,
    PROP = 7,
    FUNC = 8,
    UTIME = 9,
    AND = 10,
    OR = 11,
    GT = 12,
    GE = 13,
    LT = 14,
    LE = 15,
    STRING = 16,
    EQ = 17,
    NE = 18,
    POW = 19,
    ASSIGN = 20,
    NOT = 21,
    BITAND = 22,
    BITOR = 23,
    HASH = 24,
    QUOTE = 25,
    COMMA = 26,
    IF = 27,
    NEG = 28,
    DOT = 29,
    LBRACKET = 30,
    RBRACKET = 31,
    FUNCFSTR = 32,
    MOD = 33,
    LPAREN_ALT = 34,  // produced by no text; accepted where `(` is
    COMMA_ALT1 = 35,  // produced by no text; counted as an argument separator
    COMMA_ALT2 = 36,
    DELETE = 37,
    SWITCH = 39,
    BRANCH = 40,
    LINEBREAK = 41,
  };
};

// Whether a kind is an operand kind; every other kind is an operator kind.
inline bool IsOperandKind(int kind) {
  switch (kind) {
    case TokenKind::NUM: case TokenKind::PROP: case TokenKind::FUNC: case TokenKind::UTIME:
    case TokenKind::STRING: case TokenKind::HASH: case TokenKind::QUOTE: case TokenKind::IF:
    case TokenKind::FUNCFSTR:
      return true;
    default:
      return kind >= 37;
  }
}

inline bool IsCallKind(int kind) {
  return kind == TokenKind::FUNC || kind == TokenKind::IF || kind == TokenKind::FUNCFSTR;
}

// Precedence of tokens that have none (operands and brackets).
inline constexpr uint8_t kNoPrecedence = 255;
// Precedence of a name once it is known to be called.
inline constexpr uint8_t kCallPrecedence = 60;

// Time units of number literals (the token's `unit`).
enum TokenUnit : uint8_t {
  kUnitNone = 0,
  kUnitSeconds = 1,   // S
  kUnitMinutes = 2,   // M
  kUnitHours = 3,     // H
  kUnitDays = 4,      // D
  kUnitWeeks = 5,     // W
  kUnitMonths = 6,    // MONTH
  kUnitSP = 15,
  kUnitMP = 25,
  kUnitHP = 35,
  kUnitP = 50,
  kUnitPS = 51,
  kUnitPM = 52,
  kUnitPH = 53,
  kUnitPP = 55,
  kUnitInvalid = 255,
};

// Token `rootFlags`.
inline constexpr uint8_t kRootME = 0x01;
inline constexpr uint8_t kRootOTHER = 0x02;
inline constexpr uint8_t kRootFromContext = 0x04;
inline constexpr uint8_t kRootEnumStored = 0x08;
inline constexpr uint8_t kRootPROJECT = 0x10;
inline constexpr uint8_t kRootIdentifier = 0x20;
inline constexpr uint8_t kRootPrefixLess = 0x40;
inline constexpr uint8_t kRootHOLDER = 0x80;

// Token `pathFlags`.
inline constexpr uint8_t kPathAlternativeName = 0x01;
inline constexpr uint8_t kPathFirstAlternative = 0x02;
inline constexpr uint8_t kPathTARGET = 0x04;
inline constexpr uint8_t kPathINPUT = 0x08;
inline constexpr uint8_t kPathWORKSPACE = 0x10;
inline constexpr uint8_t kPathBranchValue = 0x20;

// Compiled-form `m_flags` and, mirrored, the handle's flags.
inline constexpr uint8_t kFormRebuild = 0x01;
inline constexpr uint8_t kFormBusy = 0x02;
inline constexpr uint8_t kFormOperatorFree = 0x04;
inline constexpr uint8_t kFormEvaluateNested = 0x08;
inline constexpr uint8_t kFormPairwise = 0x10;
inline constexpr uint8_t kFormNewFlags = 0x0C;
// Handle only: the form is a complete form.
inline constexpr uint8_t kHandleCompleteForm = 0x20;

// Layout span kinds.
inline constexpr uint8_t kLayoutComment = 1;
inline constexpr uint8_t kLayoutWhitespace = 2;

// Class numbers that fix no class, and the classes of two roots.
inline constexpr int32_t kNoClass = 0xFFFF;
inline constexpr int32_t kWorkspaceClass = 40;
inline constexpr int32_t kProjectClass = 6;
inline constexpr uint16_t kNoToken = 0xFFFF;
inline constexpr uint16_t kNoProperty = 0xFFFF;

// Times a failed time literal stands for.
inline constexpr int32_t kExprLatestTime = 2147310847;
inline constexpr int32_t kExprEarliestTime = 172800;

// Result codes. 0 success; negative stops; positive leaves no value.
enum ExprResult : int32_t {
  kExprOk = 0,
  kExprEmptyText = 1,                 // compile: the text was empty
  kExprContextObjectNull = 3,
  kExprAssignmentRefused = 10,
  kExprBusy = 21,                     // evaluation refused: already running
  kExprTimeLiteralFailed = 245,       // time-literal reader, recorded as -11

  kExprErrNotOneValue = -3,           // evaluation left several values or no value
  kExprErrUndefinedInClass = -4,
  kExprErrMissingOperand = -5,
  kExprErrAfterDot = -6,
  kExprErrNoObjectsBeforeDot = -9,
  kExprErrTimeLiteral = -11,
  kExprErrUnbalanced = -14,
  kExprErrUnknownFunction = -16,
  kExprErrArgumentCount = -19,
  kExprErrCallAfterDot = -21,
  kExprErrNotInstruction = -22,
  kExprErrNoForm = -23,
  kExprErrLoneDot = -25,
  kExprErrUnknownProperty = -26,
  kExprErrOperandOperator = -28,
  kExprErrBadOperatorPair = -29,
  kExprErrUnclosedTime = -30,
  kExprErrUnclosedString = -31,
  kExprErrTwoOperands = -36,
  kExprErrAssignOperands = -35,       // assignment with fewer than two operands
  kExprErrTextCut = -38,              // a text of 8000 UTF-16 units or more was cut
  kExprErrNoEnumerator = -39,
  kExprErrUnclosedComment = -40,
  kExprErrBackslash = -41,
  kExprErrLineBreakInString = -42,
  kExprErrNoToken = -43,
  // Ours: a text with more tokens or layout text than 16-bit indices and
  // offsets address is refused instead of wrapping.
  kExprErrTooLong = -44,
  kExprErrBadTokenKind = -99,
  // Ours: an evaluation entry reached while no interpreter is linked in;
  // answers no value rather than a made-up one.
  kExprErrNoInterpreter = -100,
  // Ours: instructions whose routines belong to parts of the language not
  // linked in yet answer these instead of a made-up value.
  kExprErrNoFunctionCalls = -101,     // calls of built-in functions
  kExprErrNoListComparison = -102,    // comparisons with multi-valued properties
  kExprErrNoPropertyWrites = -103,    // the write of an assignment
  kExprErrNoFormatOperator = -104,    // the Format operator
};

// Print styles.
enum ExpressionTextStyle : int32_t {
  kExprTextShortNames = 0,
  kExprTextDisplayStrings = 1,
  kExprTextShortNamesInContext = 2,
  kExprTextCodes = 3,
  kExprTextDisplayNames = 4,
  kExprTextDisplayNamesAsWritten = 5,
};

// Size of the text buffers that expressions are printed into.
inline constexpr int32_t kExprTextBufferChars = 16000;
