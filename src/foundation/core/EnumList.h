#pragma once
// An enum whose values are written once, as a list macro of (name, number) rows:
//
//     #define GW_COLOR_KINDS(X) X(None, 0) X(Salebundle, 1)   // one row a line in practice
//     GW_ENUM_WITH_NAMES(ColorKind, int, GW_COLOR_KINDS, ColorKindName)  // in the header
//     GW_ENUM_NAME_FUNCTION(ColorKind, GW_COLOR_KINDS, ColorKindName)  // in the .cpp
//
// An enum without a name function takes its values alone: `enum class E : int { LIST(GW_ENUM_VALUE) };`.
//
// The numbers stay written out: they are what tables and logs know the values by. A row may carry
// more columns after the number (a code, a text key); the enum and the name function skip them.
#include <string>

#define GW_ENUM_VALUE(name, number, ...) name = number,
#define GW_ENUM_NAME_CASE(name, number, ...) \
    case name: return #name;

// Declares `enum class Enum : Base` with the values of LIST, and its name function (below).
#define GW_ENUM_WITH_NAMES(Enum, Base, LIST, NameFunction) \
    enum class Enum : Base { LIST(GW_ENUM_VALUE) };        \
    std::string NameFunction(Enum value);

// Defines `std::string NameFunction(Enum value)`: the enum name of a value, the number as text for
// a value outside the enum.
#define GW_ENUM_NAME_FUNCTION(Enum, LIST, NameFunction) \
    std::string NameFunction(Enum value) {              \
        using enum Enum;                                \
        switch (value) { LIST(GW_ENUM_NAME_CASE) }      \
        return std::to_string(static_cast<int>(value)); \
    }
