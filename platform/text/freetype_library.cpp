// SPDX-License-Identifier: MIT
#include "text/freetype_library.h"

#include "system/exceptions.h"

// Wraps FreeType's start and open calls so that a failure leaves as EFontError and a success as an
// owning handle. OpenScalableFace borrows the library, which the caller keeps alive for the face's
// lifetime.
TFtLibraryHandle OpenFreeType()
{
    FT_Library Library = nullptr;
    if (const FT_Error Error = FT_Init_FreeType(&Library); Error != 0)
        throw EFontError("FreeType could not start (error " + std::to_string(Error) + ")");
    return TFtLibraryHandle(Library);
}

TFtFaceHandle OpenScalableFace(FT_Library Library, const std::string& FileName, int Index)
{
    FT_Face Face = nullptr;
    if (const FT_Error Error = FT_New_Face(Library, FileName.c_str(), Index, &Face); Error != 0)
        throw EFontError("FreeType could not open the font file \"" + FileName + "\" (error " + std::to_string(Error) +
                         ")");
    // Owned before the outline check, so the throw below still releases a bitmap-only face.
    TFtFaceHandle Handle(Face);
    if (!FT_IS_SCALABLE(Face)) throw EFontError("The font file \"" + FileName + "\" holds no scalable outlines");
    return Handle;
}
