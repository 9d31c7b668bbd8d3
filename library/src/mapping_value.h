// SPDX-License-Identifier: MIT
#pragma once
// pixland_mapping and the program's usercoords::TUserMapping, one as the other: the same scales
// and the same six offset bytes.

#include "pixland/pixland.h"
#include "usercoords/user_mapping.h"

#include <algorithm>

namespace pixland_library {

inline usercoords::TUserMapping MappingOf(const pixland_mapping& Value)
{
    Real6::TBytes OffsetX, OffsetY;
    std::copy_n(Value.offset_x, 6, OffsetX.begin());
    std::copy_n(Value.offset_y, 6, OffsetY.begin());
    return usercoords::TUserMapping::FromStored(Value.scale_x, Value.scale_y, Real6::FromBytes(OffsetX),
                                                Real6::FromBytes(OffsetY));
}

inline pixland_mapping ValueOf(const usercoords::TUserMapping& Mapping)
{
    pixland_mapping Value;
    Value.scale_x = Mapping.ScaleX();
    Value.scale_y = Mapping.ScaleY();
    std::copy_n(Mapping.OffsetX().Bytes().begin(), 6, Value.offset_x);
    std::copy_n(Mapping.OffsetY().Bytes().begin(), 6, Value.offset_y);
    return Value;
}

} // namespace pixland_library
