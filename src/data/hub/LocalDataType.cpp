/*
 * Generates the LocalDataTypeName function from the enumerator list by macro.
 */
#include "data/hub/LocalDataType.h"

#include <string>

GW_ENUM_NAME_FUNCTION(LocalDataType, GW_LOCAL_DATA_TYPES, LocalDataTypeName)
