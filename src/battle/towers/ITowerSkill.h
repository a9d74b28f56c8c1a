#pragma once
// The behaviour of a tower skill that lives beside the tower as a component of its own: the tower
// raises the slot's level and then tells the component.
class ITowerSkill {
public:
    virtual ~ITowerSkill() = default;
    virtual void OnUpgrade() = 0;
};
