/*
 * Gives printable names for two enums, with "Unknown" for other values.
 */
#include "data/table/DataTypes.h"

const char* PrefabDataTypeName(PrefabDataType type) {
    // The value is the index, so the order must follow the enum: Golem = 5 picks kNames[5].
    static const char* const kNames[] = {"None", "EnemyNormal", "Archer", "Barrack", "Mage",
                                         "Golem", "ElfBarrack", "Hero", "Item"};
    int v = static_cast<int>(type);
    return v >= 0 && v < 9 ? kNames[v] : "Unknown";
}

const char* ColorTypeName(ColorType type) {
    switch (type) {
    case ColorType::None: return "None";
    case ColorType::Salebundle: return "Salebundle";
    }
    return "Unknown";
}
