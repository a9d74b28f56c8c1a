#pragma once
// An enum whose values are written once, as a list macro of (name, number) rows:
//
//     #define GW_COLOR_KINDS(X) X(None, 0) X(Salebundle, 1)   // one row a line in practice
//     enum class ColorKind : int { GW_COLOR_KINDS(GW_ENUM_VALUE) };
//     GW_ENUM_NAME_FUNCTION(ColorKind, GW_COLOR_KINDS, ColorKindName)  // in the .cpp
//
// The numbers stay written out: they are what tables and logs know the values by.
#include <string>

#define GW_ENUM_VALUE(name, number) name = number,
#define GW_ENUM_NAME_CASE(name, number) \
    case name: return #name;

// Defines `std::string NameFunction(Enum value)`: the enum name of a value, the number as text for
// a value outside the enum.
#define GW_ENUM_NAME_FUNCTION(Enum, LIST, NameFunction) \
    std::string NameFunction(Enum value) {              \
        using enum Enum;                                \
        switch (value) { LIST(GW_ENUM_NAME_CASE) }      \
        return std::to_string(static_cast<int>(value)); \
    }
