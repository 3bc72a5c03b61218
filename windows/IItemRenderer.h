#pragma once

namespace game {

// An item component that a DataGroup fills with one entry of its list.
template <class TDataType>
class IItemRenderer {
public:
    virtual ~IItemRenderer() = default;
    virtual void SetData(const TDataType& data, int index) = 0;
};

}  // namespace game
