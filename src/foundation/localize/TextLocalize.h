#pragma once
// A marker component that object templates may carry on text objects; it has no fields and no
// behaviour, and nothing reads it. Register() makes the type known to the template loader.
#include "engine/core/Component.h"
#include "engine/core/Resources.h"

class TextLocalize : public engine::Component {
public:
    static constexpr const char* TYPE_NAME = "TextLocalize";
    static void Register() { engine::ComponentRegistry::Register<TextLocalize>(TYPE_NAME); }
};
